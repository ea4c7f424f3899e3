"""Drives the real game under a private Xvfb, as a person would.

A case is a few lines:

    from harness import Game
    with Game() as g:
        g.start()
        g.wait_for_window()
        img = g.screenshot()
        g.key("Escape")
        assert g.wait_exit() == 0
"""
import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

SUPPORT = os.environ.get("MUB_TEST_SUPPORT", os.path.join(os.path.dirname(__file__), "..", "support"))
GAME_DIR = os.environ.get("MUB_GAME_DIR", "")
GAME_EXE = os.environ.get("MUB_GAME_EXE", "")


class Image:
    """An RGB screenshot with pixel access."""

    def __init__(self, width, height, data, path=None):
        self.width, self.height, self.data, self.path = width, height, data, path

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, colour, box=None, tolerance=0):
        """Pixels of the colour within box (x1, y1, x2, y2), both ends included."""
        x1, y1, x2, y2 = box or (0, 0, self.width - 1, self.height - 1)
        n = 0
        for y in range(y1, y2 + 1):
            row = (y * self.width) * 3
            for x in range(x1, x2 + 1):
                i = row + x * 3
                if all(abs(self.data[i + k] - colour[k]) <= tolerance for k in range(3)):
                    n += 1
        return n

    def colours(self, box=None):
        x1, y1, x2, y2 = box or (0, 0, self.width - 1, self.height - 1)
        seen = {}
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                p = self.pixel(x, y)
                seen[p] = seen.get(p, 0) + 1
        return seen


def read_ppm(path):
    with open(path, "rb") as f:
        raw = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while raw[pos:pos + 1].isspace():
            pos += 1
        if raw[pos:pos + 1] == b"#":
            while raw[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not raw[pos:pos + 1].isspace():
            pos += 1
        fields.append(raw[start:pos])
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit P6 file: %s" % path)
    w, h = int(fields[1]), int(fields[2])
    return Image(w, h, raw[pos:pos + w * h * 3], path)


class Game:
    """The game in a scratch working folder under its own X server."""

    def __init__(self, with_pymdat=True, with_base=True, keep=False, screen="1280x1024x24", sound="null",
                 frame_step=False):
        """sound: "null" a silent sound card; "capture" a silent card whose
        mix is also written to sound.raw in the scratch folder (see
        sound_level); "none" an ALSA set-up without a usable device.
        frame_step: the game stops after each frame it shows until
        run_free(); next_frame() goes on to the next one (see
        tests/support/framestep)."""
        self.scratch = tempfile.mkdtemp(prefix="mube2e.")
        self.keep = keep or bool(os.environ.get("MUB_KEEP_SCRATCH"))
        self.screen = screen
        self.xvfb = None
        self.proc = None
        self.shots = 0
        self.origin = (0, 0)   # the window's top left on the X screen
        self.size = None
        if with_pymdat:
            shutil.copy(os.path.join(GAME_DIR, "PYM.dat"), self.scratch)
        if with_base and os.path.isdir(os.path.join(GAME_DIR, "base")):
            shutil.copytree(os.path.join(GAME_DIR, "base"), os.path.join(self.scratch, "base"))
        self.env = dict(os.environ)
        self.env["PATH"] = os.path.join(SUPPORT, "bin") + os.pathsep + self.env.get("PATH", "")
        self.env["ALSA_CONFIG_PATH"] = os.path.join(SUPPORT, "asound.conf")
        self.sound_path = os.path.join(self.scratch, "sound.raw")
        if sound == "capture":
            self.env["ALSA_CONFIG_PATH"] = self._alsa_conf(
                'pcm.!default { type file slave.pcm "nullsink" file "%s" format "raw" }\n'
                'pcm.nullsink { type null }\n' % self.sound_path)
        elif sound == "none":
            self.env["ALSA_CONFIG_PATH"] = self._alsa_conf(
                'pcm.!default { type hw card 31 }\nctl.!default { type hw card 31 }\n')
        self.env["MUB_XMESSAGE_LOG"] = os.path.join(self.scratch, "xmessage.log")
        # intercept_tls_get_addr=0: see run-with-display.
        self.env["LSAN_OPTIONS"] = ("suppressions=%s:print_suppressions=0:intercept_tls_get_addr=0"
                                    % os.path.join(SUPPORT, "lsan.supp"))
        self.frame_go = None
        if frame_step:
            self.frame_go = os.path.join(self.scratch, "frames.go")
            self.env["MUB_FRAME_STEP"] = self.frame_go
            self.env["LD_PRELOAD"] = os.environ["MUB_FRAME_STEP_LIB"]
            # The sanitizer's runtime then no longer comes first.
            self.env["ASAN_OPTIONS"] = "verify_asan_link_order=0:" + self.env.get("ASAN_OPTIONS", "")

    def _alsa_conf(self, text):
        path = os.path.join(self.scratch, "asound.conf")
        with open(path, "w") as f:
            f.write(text)
        return path

    # -- the sound card's output ---------------------------------------------
    # The captured mix is unsigned 16-bit stereo at the card's rate: silence
    # is 32768 in every sample.
    def sound_bytes(self):
        """How much the card has played so far; mark a moment with it."""
        try:
            return os.path.getsize(self.sound_path)
        except OSError:
            return 0

    def sound_samples(self, start=0, end=None):
        """The captured samples (both channels, interleaved) as offsets from
        silence, from byte start to byte end (the file's end when None)."""
        try:
            with open(self.sound_path, "rb") as f:
                f.seek(start)
                raw = f.read() if end is None else f.read(max(0, end - start))
        except OSError:
            return []
        raw = raw[:len(raw) // 2 * 2]
        return [v - 32768 for v in struct.unpack("<%dH" % (len(raw) // 2), raw)]

    def sound_level(self, start=0, end=None):
        """The loudest captured sample between two marks, 0 for silence."""
        return max((abs(v) for v in self.sound_samples(start, end)), default=0)

    SOUND_RATE = 44100 * 4   # bytes a second of captured sound

    def listen(self, seconds, timeout=30):
        """The loudest sample in the next `seconds` of sound the card plays.
        Measured by the capture's length, not the clock: a busy machine
        writes the mix late."""
        start = self.sound_bytes()
        end = start + int(self.SOUND_RATE * seconds) // 4 * 4
        if not self.wait_until(lambda: self.sound_bytes() >= end, timeout=timeout, step=0.05):
            raise AssertionError("the sound card played less than %.1f s of sound within %d s"
                                 % (seconds, timeout))
        return self.sound_level(start, end)

    # -- the X server -------------------------------------------------------
    def _start_display(self):
        # The server picks a free display itself and writes its number to the
        # pipe, so cases running side by side never share one.
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
        os.close(w)
        number = b""
        end = time.time() + 30
        while time.time() < end and not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        if not number.strip():
            self.xvfb.kill()
            self.xvfb.wait()
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":%d" % int(number.strip())

    def __enter__(self):
        self._start_display()
        return self

    def __exit__(self, *exc):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        if self.proc and self.proc.stdout:
            self.proc.stdout.close()
        if exc[0] is not None:
            print("scratch folder:", self.scratch, file=sys.stderr)
            self.dump_output()
        elif not self.keep:
            shutil.rmtree(self.scratch, ignore_errors=True)
        return False

    # -- the program --------------------------------------------------------
    def start(self, *args):
        self.out_path = os.path.join(self.scratch, "game.out")
        out = open(self.out_path, "wb")
        self.proc = subprocess.Popen([GAME_EXE] + list(args), cwd=self.scratch, env=self.env,
                                     stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        out.close()
        return self

    def output(self):
        with open(self.out_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def dump_output(self):
        try:
            print("---- game output ----\n" + self.output(), file=sys.stderr)
        except OSError:
            pass

    def wait_exit(self, timeout=60):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.send_signal(signal.SIGABRT)
            self.proc.wait()
            raise AssertionError("the game did not exit within %d s" % timeout)

    def running(self):
        return self.proc.poll() is None

    # -- frame by frame (frame_step=True) ------------------------------------
    def stopped(self):
        """True while the game is stopped after a frame."""
        try:
            with open("/proc/%d/stat" % self.proc.pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "T"
        except OSError:
            return False

    def wait_frame(self, timeout=60):
        """Waits until the game has shown its next frame and stopped."""
        end = time.time() + timeout
        while time.time() < end:
            if self.stopped():
                return True
            if not self.running():
                raise AssertionError("the game ended early with %s" % self.proc.returncode)
            time.sleep(0.02)
        raise AssertionError("the game showed no new frame within %d s" % timeout)

    def next_frame(self):
        os.kill(self.proc.pid, signal.SIGCONT)
        end = time.time() + 5
        while self.stopped() and time.time() < end:
            time.sleep(0.01)

    def run_free(self):
        """Lets the game run on without stopping. A frame that looked for the
        file just before it was made may still stop once: go on past it."""
        open(self.frame_go, "w").close()
        end = time.time() + 2
        while time.time() < end:
            if self.stopped():
                os.kill(self.proc.pid, signal.SIGCONT)
            time.sleep(0.05)

    def xdo(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True)

    def wait_for_window(self, timeout=60):
        """Waits until the game's window is mapped and has drawn."""
        end = time.time() + timeout
        while time.time() < end:
            if not self.running():
                raise AssertionError("the game ended early with %s" % self.proc.returncode)
            r = self.xdo("search", "--onlyvisible", "--pid", str(self.proc.pid), "")
            ids = r.stdout.split()
            if ids:
                # The program's own window has a name; a nameless one of the
                # size of the whole screen may come with it.
                named = [w for w in ids if self.xdo("getwindowname", w).stdout.strip()]
                if not named:
                    time.sleep(0.2)
                    continue
                self.window = named[-1]
                geo = self.xdo("getwindowgeometry", "--shell", self.window).stdout
                vals = dict(l.split("=", 1) for l in geo.split() if "=" in l)
                self.origin = (int(vals.get("X", 0)), int(vals.get("Y", 0)))
                self.size = (int(vals.get("WIDTH", 0)), int(vals.get("HEIGHT", 0)))
                time.sleep(0.5)
                return self.window
            time.sleep(0.2)
        raise AssertionError("no game window within %d s" % timeout)

    def close_window(self):
        """Clicks the window's close button, as a window manager passes it on."""
        subprocess.run([os.environ["MUB_CLOSE_WINDOW"], self.window], env=self.env, check=True)

    def key(self, *keys, delay_ms=60):
        for k in keys:
            self.xdo("keydown", k)
            time.sleep(delay_ms / 1000.0)
            self.xdo("keyup", k)
            time.sleep(delay_ms / 1000.0)

    def hold(self, key, seconds):
        self.xdo("keydown", key)
        time.sleep(seconds)
        self.xdo("keyup", key)

    def type(self, text):
        self.xdo("type", "--delay", "80", text)

    def move(self, x, y):
        """Moves the pointer to (x, y) in the game's screen coordinates."""
        self.xdo("mousemove", str(x + self.origin[0]), str(y + self.origin[1]))
        time.sleep(0.15)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdo("mousedown", str(button))
        time.sleep(0.1)
        self.xdo("mouseup", str(button))
        time.sleep(0.15)

    def screenshot(self, name=None):
        """The X screen as a person sees it, after the last flip, cut to the
        game's window so that pixel (0, 0) is the game's top left."""
        self.shots += 1
        name = name or "shot%02d" % self.shots
        ppm = os.path.join(self.scratch, name + ".ppm")
        cmd = ["import", "-window", "root", "-depth", "8"]
        if self.size:
            cmd += ["-crop", "%dx%d+%d+%d" % (self.size + self.origin), "+repage"]
        subprocess.run(cmd + ["ppm:" + ppm], env=self.env, check=True, capture_output=True)
        return read_ppm(ppm)

    def save_png(self, img, path):
        subprocess.run(["convert", img.path, path], check=True)

    def file(self, name):
        return os.path.join(self.scratch, name)

    def read(self, name, mode="r"):
        with open(self.file(name), mode) as f:
            return f.read()

    def log_lines(self):
        """The texts of the dated message log, without their time stamps
        ("dd/mm/yyyy - hh:mm:ss: text")."""
        texts = []
        for path in sorted(glob.glob(self.file("MessageLog *.txt"))):
            with open(path, errors="replace") as f:
                texts += [line.rstrip("\n").split(": ", 1)[-1] for line in f]
        return texts

    def console(self, *lines):
        """Opens the in-game console, enters each line, closes it again."""
        self.key("grave")
        time.sleep(0.5)
        for line in lines:
            self.type(line)
            self.key("Return")
        self.key("Escape")
        time.sleep(0.5)

    def messages(self):
        """What the program showed through allegro_message, one entry a call."""
        p = self.file("xmessage.log")
        if not os.path.exists(p):
            return []
        with open(p) as f:
            text = f.read()
        return [m.strip("\n") for m in text.split("--end--\n") if m.strip()]

    def wait_until(self, predicate, timeout=20, step=0.2):
        end = time.time() + timeout
        while time.time() < end:
            v = predicate()
            if v:
                return v
            time.sleep(step)
        return predicate()


def check(cond, msg):
    if not cond:
        raise AssertionError(msg)

# Starts and stops a private Xvfb on a free display number.
mub_start_display() {
  local n
  for n in $(seq 90 250); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    MUB_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      if [ -e "/tmp/.X11-unix/X$n" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$MUB_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$MUB_XVFB_PID" 2>/dev/null
    wait "$MUB_XVFB_PID" 2>/dev/null
  done
  return 1
}
mub_stop_display() {
  [ -n "${MUB_XVFB_PID:-}" ] || return 0
  kill "$MUB_XVFB_PID" 2>/dev/null
  wait "$MUB_XVFB_PID" 2>/dev/null
  MUB_XVFB_PID=""
}

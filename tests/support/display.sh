# Starts and stops a private Xvfb. The server picks a free display number
# itself (-displayfd), so tests running side by side never share one.
mub_start_display() {
  local fifo
  fifo=$(mktemp -u /tmp/mubxvfb.XXXXXX)
  mkfifo "$fifo" || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  MUB_XVFB_PID=$!
  local n=""
  read -r -t 30 n < "$fifo"
  rm -f "$fifo"
  if [ -z "$n" ]; then
    kill "$MUB_XVFB_PID" 2>/dev/null
    wait "$MUB_XVFB_PID" 2>/dev/null
    return 1
  fi
  export DISPLAY=":$n"
  return 0
}
mub_stop_display() {
  [ -n "${MUB_XVFB_PID:-}" ] || return 0
  kill "$MUB_XVFB_PID" 2>/dev/null
  wait "$MUB_XVFB_PID" 2>/dev/null
  MUB_XVFB_PID=""
}

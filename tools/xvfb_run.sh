#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, like `xvfb-run -a`, without xvfb-run's two races when
# displays start in parallel: two runs choosing one display number (the loser's command meets the
# winner's server and its cookie), and a readiness signal that arrives before xvfb-run waits for it (it
# then waits until the server exits, for ever). Xvfb chooses a free number itself and writes it once it
# accepts connections (-displayfd).
# usage: bash tools/xvfb_run.sh [-s 'Xvfb arguments'] command [arguments...]
# The exit status is the command's; the server is stopped when the command ends or the run is stopped.
# The command finds the server's process id in XVFB_PID (tools/stall_server.sh stalls it).
set -uo pipefail
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = -s ]; then
  [ $# -ge 2 ] || { echo "xvfb_run.sh: -s needs the Xvfb arguments" >&2; exit 2; }
  server_args=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: xvfb_run.sh [-s 'Xvfb arguments'] command [arguments...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "xvfb_run.sh: Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-run.XXXXXX")
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

# shellcheck disable=SC2086 # the server's arguments are words, as xvfb-run takes them
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$work/display" 2>"$work/log" &
server=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
number=$(tr -dc 0-9 <"$work/display")
if [ -z "$number" ]; then
  echo "xvfb_run.sh: Xvfb did not start: $(tail -n 1 "$work/log")" >&2
  exit 2
fi
XVFB_PID="$server" DISPLAY=":$number" "$@"

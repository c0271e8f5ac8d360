#!/usr/bin/env bash
# Runs a command while its X server keeps falling behind, as on a busy machine: the server (XVFB_PID, set by
# tools/xvfb_run.sh) is stopped for 40 ms every 70 to 120 ms until the command ends.
# usage: bash tools/xvfb_run.sh bash tools/stall_server.sh command [arguments...]
set -uo pipefail
[ -n "${XVFB_PID:-}" ] || { echo "stall_server.sh: XVFB_PID is not set (run it under tools/xvfb_run.sh)" >&2; exit 2; }
[ $# -ge 1 ] || { echo "usage: stall_server.sh command [arguments...]" >&2; exit 2; }
(
  while kill -0 "$XVFB_PID" 2>/dev/null; do
    sleep "0.0$((RANDOM % 6 + 3))"
    kill -STOP "$XVFB_PID" 2>/dev/null
    sleep 0.04
    kill -CONT "$XVFB_PID" 2>/dev/null
  done
) &
staller=$!
"$@"
status=$?
kill "$staller" 2>/dev/null
wait "$staller" 2>/dev/null
kill -CONT "$XVFB_PID" 2>/dev/null
exit "$status"

#!/usr/bin/env bash
# start-xvfb.sh [PIDFILE]: starts a virtual display of its own on a free display number, never
# one that another server already holds, and prints the DISPLAY to use once it answers. The
# server's process id goes to PIDFILE: whoever started it stops it.
set -euo pipefail
number_file=$(mktemp)
trap 'rm -f "$number_file"' EXIT
# -displayfd: the server takes the first free display number and writes it once it listens.
# -noreset: without it the server resets whenever its last client leaves, and a test that
# connects during the reset finds no display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" \
    >/dev/null 2>&1 </dev/null &
pid=$!
[ -z "${1:-}" ] || echo "$pid" >"$1"
for _ in $(seq 200); do
    [ -s "$number_file" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
display=":$(tr -d '\n' <"$number_file")"
if [ "$display" = ":" ] || ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    echo "start-xvfb.sh: Xvfb did not start" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
fi
echo "$display"

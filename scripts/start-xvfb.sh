#!/usr/bin/env bash
# Starts a virtual display (unless one answers already) and prints the DISPLAY to use.
set -euo pipefail
display="${1:-:99}"
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    # -noreset: without it the server resets whenever its last client leaves, and a test that
    # connects during the reset finds no display.
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    for _ in $(seq 100); do
        xdpyinfo -display "$display" >/dev/null 2>&1 && break
        sleep 0.1
    done
fi
xdpyinfo -display "$display" >/dev/null
echo "$display"

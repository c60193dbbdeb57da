#!/usr/bin/env bash
# Starts a system-mode PulseAudio whose default source is the monitor of a null sink, so that
# whatever `paplay` plays is what the default input hears. Idempotent.
set -euo pipefail
if pactl info >/dev/null 2>&1; then exit 0; fi

conf=$(mktemp /tmp/tapswipe-pulse.XXXXXX.pa)
cat >"$conf" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=vsink rate=44100 channels=1 format=float32le
set-default-sink vsink
set-default-source vsink.monitor
PA
# In system mode the server drops to the "pulse" user before it reads the file.
chmod 644 "$conf"
pulseaudio --system --daemonize=no --exit-idle-time=-1 --disallow-exit --realtime=false \
    -n -F "$conf" >/tmp/tapswipe-pulse.log 2>&1 &
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null

# An idle null sink sleeps in long blocks; a low-latency reader keeps it awake.
pacat --record -d vsink.monitor --latency-msec=10 --raw >/dev/null 2>&1 &
sox -q -n -r 44100 -c 1 /tmp/tapswipe-blip.wav trim 0 0.01
for _ in $(seq 50); do
    start=$(date +%s%N)
    paplay /tmp/tapswipe-blip.wav
    [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 300 ] && break
done

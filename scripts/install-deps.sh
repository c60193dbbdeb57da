#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmarks need. Idempotent.
set -euo pipefail

runtime=(
    build-essential cmake ninja-build pkg-config
    libglfw3-dev libglew-dev libgl1-mesa-dev libfreetype-dev libfreeimage-dev liburiparser-dev
    librtaudio-dev libasound2-dev libpulse-dev libpugixml-dev libtinyxml-dev libboost-filesystem-dev
    libgtk-3-dev fonts-dejavu-core
)
testing=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev libfftw3-dev clang libclang-rt-14-dev
    python3 xvfb xauth x11-utils x11-apps xdotool imagemagick pulseaudio pulseaudio-utils sox
    pipewire pipewire-pulse wireplumber dbus-daemon
    g++-aarch64-linux-gnu qemu-user debootstrap git stress-ng strace
    # A JACK server; its client library replaces JACK 1's, so its headers come along to keep
    # librtaudio-dev installed.
    jackd2 libjack-jackd2-dev
)

packages=("${runtime[@]}")
[ "${1:-}" = "--with-tests" ] && packages+=("${testing[@]}")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

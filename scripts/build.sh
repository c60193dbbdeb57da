#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures and builds the whole project, tests and benchmarks
# included, in DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$1"
shift
cmake -S "$root" -B "$dir" -G Ninja -DTAPSWIPE_WERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"

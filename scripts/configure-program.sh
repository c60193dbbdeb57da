#!/usr/bin/env bash
# configure-program.sh DIR [cmake options...]: configures the program alone in DIR, without the
# tests and benchmarks, so that it needs only the runtime packages of install-deps.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$1"
shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null

#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh
scripts/configure-program.sh build
cmake --build build -j "$(nproc)" --target tapSwipe
exec build/apps/tapSwipe/bin/tapSwipe

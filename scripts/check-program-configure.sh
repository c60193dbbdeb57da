#!/usr/bin/env bash
# Configures the program's build the way the run command does, with the test-only packages
# (GoogleTest, Google Benchmark, FFTW, Python) hidden from CMake: a user who installed only the
# runtime packages must get past configure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# pkg-config sees every module of its usual search path except FFTW's.
mkdir "$scratch/pkgconfig"
IFS=: read -ra pc_dirs <<<"$(pkg-config --variable pc_path pkg-config)"
for d in "${pc_dirs[@]}"; do
    for pc in "$d"/*.pc; do
        [ -e "$pc" ] || continue
        case $(basename "$pc") in fftw3*) continue ;; esac
        [ -e "$scratch/pkgconfig/$(basename "$pc")" ] || ln -s "$pc" "$scratch/pkgconfig/"
    done
done

echo "== configure of the program with the test-only packages hidden"
if ! PKG_CONFIG_LIBDIR="$scratch/pkgconfig" PKG_CONFIG_PATH="" "$root/scripts/configure-program.sh" \
    "$scratch/build" --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON; then
    echo "FAILED: the program's build needs a package that only the tests should need" >&2
    exit 1
fi
echo "ok"

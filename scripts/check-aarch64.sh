#!/usr/bin/env bash
# check-aarch64.sh DIR: builds the analysis code (the FFT routines, the prepared transform, the
# analyser class) and its tests for aarch64 with Debian's cross compiler, statically, and runs
# the tests under qemu-user: the code must build and give the same bits without x86's vector
# instructions. GoogleTest is built from the sources that Debian's googletest package installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$1"
mkdir -p "$dir"
cxx=(aarch64-linux-gnu-g++ -std=c++17 -O2 -Wall -Wextra -Werror -ffp-contract=off)
gtest=/usr/src/googletest/googletest
gmock=/usr/src/googletest/googlemock
src="$root/addons/ofxSoundProbe/src"

if [ ! -f "$dir/gtest-all.o" ]; then
    aarch64-linux-gnu-g++ -std=c++17 -O2 -I"$gtest/include" -I"$gtest" \
        -c "$gtest/src/gtest-all.cc" -o "$dir/gtest-all.o"
    aarch64-linux-gnu-g++ -std=c++17 -O2 -I"$gtest/include" \
        -c "$gtest/src/gtest_main.cc" -o "$dir/gtest_main.o"
fi

objects=("$dir/gtest-all.o" "$dir/gtest_main.o")
for f in "$src"/FFTRoutines.cpp "$src"/RealFFT*.cpp "$src"/FFT.cpp "$root"/tests/fft/*.cpp; do
    object="$dir/$(basename "$f" .cpp).o"
    "${cxx[@]}" -I"$src" -I"$gtest/include" -I"$gmock/include" -c "$f" -o "$object"
    objects+=("$object")
done
# Static, so that qemu needs no aarch64 libraries; the only warning is glibc's about the
# resolver, which these tests never use.
"${cxx[@]}" -static -pthread "${objects[@]}" -o "$dir/fft_tests" 2>"$dir/link.log" ||
    { cat "$dir/link.log"; exit 1; }
echo "== aarch64 (qemu-user): FFT routines, prepared transform and analyser tests"
# The lookup-table test needs a process whose table is not built yet.
qemu-aarch64 "$dir/fft_tests" --gtest_brief=1 --gtest_filter='-FFTTable.*'
qemu-aarch64 "$dir/fft_tests" --gtest_brief=1 --gtest_filter='FFTTable.*'

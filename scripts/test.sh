#!/usr/bin/env bash
# Installs what the tests need, builds, and runs the whole suite: every tier in a normal build,
# the unit and recorded-drawing tiers and the end-to-end runs of the whole program under
# AddressSanitizer + UndefinedBehaviorSanitizer, the threaded tests under ThreadSanitizer, each
# file reader's fuzzer for a bounded time, and the run command on a pristine Debian 12 root.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh --with-tests

# Whatever this command starts it stops, however it ends: after every tier, on a failure, or when
# it is interrupted. Each service leaves its process id in the state folder.
state=$(mktemp -d /tmp/tapswipe-test.XXXXXX)
stop_services() {
    local pidfile pid
    for pidfile in "$state"/*.pid; do
        [ -e "$pidfile" ] || continue
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
    done
    # A test ended in the middle may leave a small file system mounted in its folder.
    findmnt -rn -o TARGET | { grep "^$state/" || true; } | tac | xargs -r -n 1 umount -l
    rm -rf --one-file-system "$state"
}
trap stop_services EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Temporary files too: a test that an interrupt ends leaves its folders here.
export TMPDIR=$state/tmp
mkdir "$TMPDIR"

DISPLAY=$(scripts/start-xvfb.sh "$state/xvfb.pid")
export DISPLAY
export GSETTINGS_BACKEND=memory
# Tests that use sound start sound servers of their own; nothing reaches a server that the shell
# happens to know (a desktop's).
export PULSE_SERVER=unix:$state/no-sound-server

status=0
# Everything here is meant to run: a test that is skipped or not run fails the whole command, so
# a missing display, font or privilege cannot hide a tier.
run_ctest() {
    local dir=$1
    shift
    echo "== ctest in $dir $*"
    local log
    log=$(mktemp)
    ctest --test-dir "$dir" --output-on-failure --timeout 300 "$@" 2>&1 | tee "$log" || status=1
    if grep -q -e '\*\*\*Skipped' -e '\*\*\*Not Run' -e 'The following tests did not run' "$log"; then
        echo "== ctest in $dir: tests were skipped or not run; everything must run here"
        status=1
    fi
    rm -f "$log"
}

scripts/check-program-configure.sh || status=1
# Modules depend on each other one way only.
python3 scripts/module-deps.py || status=1

scripts/build.sh build
run_ctest build -j "$(nproc)" -LE 'gl|e2e'
# Tests that open windows, inject input or use the virtual microphone run one at a time.
run_ctest build -j 1 -L 'gl|e2e'

# The portable FFT kernels, which processors without SSE2 run, are tested here too; the analysis
# code and its tests are built for aarch64 and run under qemu-user.
cmake -S . -B build-portable -G Ninja -DTAPSWIPE_WERROR=ON -DTAPSWIPE_PORTABLE_FFT=ON >/dev/null
cmake --build build-portable -j "$(nproc)" --target fft_routines_test fft_analyser_test \
    real_fft_plan_test fft_table_threads_test fft_precision_test
run_ctest build-portable -j "$(nproc)" -R '^(FFT|RealFFT)'
scripts/check-aarch64.sh build-aarch64 || status=1

scripts/build.sh build-asan -DTAPSWIPE_SANITIZE=address,undefined -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest build-asan -j "$(nproc)" -L 'unit|render|threaded' -LE 'gl|e2e'
# The whole program under the sanitizers, through every end-to-end run: a memory fault anywhere in
# a run fails it. Leaks are not counted here, as the GL, GTK and audio libraries keep memory to
# the end of the process.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest build-asan -j 1 -L e2e

scripts/build.sh build-tsan -DTAPSWIPE_SANITIZE=thread -DCMAKE_BUILD_TYPE=Debug
TSAN_OPTIONS=halt_on_error=1 run_ctest build-tsan -j "$(nproc)" -L threaded

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAPSWIPE_WERROR=ON -DTAPSWIPE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_panel_settings fuzz_position_file
run_ctest build-fuzz -j "$(nproc)" -L fuzz

# The README's run command on a pristine Debian 12, as a new user meets it.
scripts/check-fresh-root.sh || status=1

exit $status

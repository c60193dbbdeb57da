#!/usr/bin/env bash
# check-fresh-root.sh [FIRST_DISPLAY]: tries the README's run command the way a new user meets it.
# In a copy of a pristine Debian 12 minbase root, a clone of this checkout's committed HEAD runs
# exactly `bash scripts/run.sh` with a clean environment and a virtual display: it must install
# the packages, build and start the program, a window must appear, and SIGINT must end the
# program with status 0. The pristine root is made once with debootstrap from this machine's own
# apt sources and kept in /var/cache/tapswipe; every run works on a fresh copy of it.
# The display is the first free one from FIRST_DISPLAY (default :200) upwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
first_display=${1:-:200}
cache=/var/cache/tapswipe
pristine=$cache/bookworm-minbase
host_sources=/etc/apt/sources.list.d/debian.sources
install_deadline_s=1800
exit_deadline_s=30

skip() {
    echo "!! ===================================================================="
    echo "!! SKIPPED: the fresh-root check of the run command cannot run here:"
    echo "!! $1"
    echo "!! ===================================================================="
    exit 0
}
fail() {
    echo "FAILED: $1" >&2
    exit 1
}
seconds_since() { echo $(($(date +%s) - $1)); }

# Unmounts everything below a folder, the last mounted first.
unmount_below() {
    local target
    findmnt -rn -o TARGET | { grep -E "^$1/" || true; } | tac | while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target"
    done
}
remove_root_dir() {
    unmount_below "$1"
    # --one-file-system: never reach through a mount that is somehow still there.
    rm -rf --one-file-system "$1"
}

echo "== fresh-root check of the run command"
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || skip "it needs root or password-less sudo (debootstrap, mount, chroot)"
    exec sudo -n "$0" "$@"
fi
for tool in debootstrap chroot git Xvfb xdotool xdpyinfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh --with-tests)"
done
probe=$(mktemp -d)
if ! mount -t tmpfs tmpfs "$probe" 2>/dev/null; then
    rmdir "$probe"
    skip "mounting is not allowed on this machine (a container without CAP_SYS_ADMIN?)"
fi
umount "$probe"
rmdir "$probe"
chroot / true 2>/dev/null || skip "chroot is not allowed on this machine"

# The pristine root, made once. It gets its final name only when complete.
mkdir -p "$cache"
exec 9>"$cache/bookworm-minbase.lock"
flock 9
if [ ! -d "$pristine" ]; then
    mirror=http://deb.debian.org/debian
    [ -f "$host_sources" ] && mirror=$(awk '/^URIs:/ { print $2; exit }' "$host_sources")
    echo "-- making the pristine root with debootstrap from $mirror (once per machine)"
    started=$(date +%s)
    remove_root_dir "$pristine.new"
    if ! debootstrap --variant=minbase bookworm "$pristine.new" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        tail -20 "$cache/debootstrap.log"
        remove_root_dir "$pristine.new"
        fail "debootstrap did not make the root (log above)"
    fi
    mv "$pristine.new" "$pristine"
    echo "-- pristine root made in $(seconds_since "$started") s"
else
    echo "-- pristine root from the cache: $pristine"
fi
flock -u 9
exec 9>&-

work=$(mktemp -d /var/tmp/tapswipe-fresh-root.XXXXXX)
rootfs=$work/root
xvfb_pid=
program_pid=
cleanup() {
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL -- "-$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    remove_root_dir "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

started=$(date +%s)
cp -a "$pristine" "$rootfs"
# The machine's own sources, so that the root's suites match the packages this machine has.
if [ -f "$host_sources" ]; then
    rm -f "$rootfs/etc/apt/sources.list"
    cp "$host_sources" "$rootfs/etc/apt/sources.list.d/"
fi
cp -L /etc/resolv.conf "$rootfs/etc/resolv.conf"
commit=$(git -C "$root" rev-parse HEAD)
git clone -q --no-hardlinks --no-checkout "$root" "$rootfs/root/tap-swipe"
git -C "$rootfs/root/tap-swipe" checkout -q --detach "$commit"
[ -z "$(git -C "$root" status --porcelain)" ] ||
    echo "-- note: uncommitted changes in $root are not part of this check"
mount -t proc proc "$rootfs/proc"
mount --bind /sys "$rootfs/sys"
mount --bind /dev "$rootfs/dev"
mount --bind /dev/pts "$rootfs/dev/pts"
mount -t tmpfs tmpfs "$rootfs/dev/shm"
echo "-- root copied, commit $commit cloned into /root/tap-swipe in $(seconds_since "$started") s"

# A display of our own: abstract X sockets are shared with the root, so the program inside
# reaches it with nothing bind-mounted.
display_number=${first_display#:}
while :; do
    if ! xdpyinfo -display ":$display_number" >/dev/null 2>&1 && [ ! -e "/tmp/.X$display_number-lock" ]; then
        Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            xdpyinfo -display ":$display_number" >/dev/null 2>&1 && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        xdpyinfo -display ":$display_number" >/dev/null 2>&1 && break
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
    display_number=$((display_number + 1))
    [ "$display_number" -lt $((${first_display#:} + 100)) ] || fail "no free display number found"
done
display=":$display_number"

# What a user has: a terminal in the clone, a desktop's DISPLAY, nothing else set up. setsid
# gives the run its own process group, so that a cleanup ends apt, the build and the program.
log=$work/run.log
echo "-- bash scripts/run.sh in the root, display $display (output in $log while it runs)"
started=$(date +%s)
setsid env -i HOME=/root LANG=C.UTF-8 TERM=xterm DISPLAY="$display" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    chroot "$rootfs" /bin/bash -c 'cd /root/tap-swipe && exec bash scripts/run.sh' \
    </dev/null >"$log" 2>&1 &
program_pid=$!

# run.sh ends by exec-ing the program, so the program keeps this process id.
window=
while [ -z "$window" ]; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" && status=0 || status=$?
        tail -40 "$log"
        fail "run.sh ended with status $status before a window appeared (output above)"
    fi
    if [ "$(seconds_since "$started")" -gt "$install_deadline_s" ]; then
        tail -40 "$log"
        fail "no window within $install_deadline_s s (output above)"
    fi
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1) || true
    [ -n "$window" ] || sleep 1
done
echo "-- a window appeared $(seconds_since "$started") s after run.sh started:"
DISPLAY=$display xdotool getwindowgeometry "$window" | sed 's/^/   /'
build_steps=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -1 | tr -d '[]' | cut -d/ -f2) || true
echo "-- run.sh installed $(grep -c '^Setting up ' "$log") packages, then built the program in ${build_steps:-?} steps"
echo "-- the program's last lines of output:"
tail -5 "$log" | sed 's/^/   /'

kill -INT "$program_pid"
for _ in $(seq $((exit_deadline_s * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program still runs $exit_deadline_s s after SIGINT"
wait "$program_pid" && status=0 || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "after SIGINT the program ended with status $status, not 0"
echo "-- SIGINT ended the program with status 0"
echo "ok"

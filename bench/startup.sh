#!/usr/bin/env bash
# Start-up times of the built program, on a fresh temporary profile (offscreen by default).
#   bench/startup.sh [RUNS]
# 1. "tilevista /P" (the refused preview): hyperfine, wall time of the whole process.
# 2. A normal start to its event loop: a first "tilevista /L" is started, and as soon as it
#    holds the instance lock a second "tilevista /L" forwards its command line to it; the
#    second returns when the first one's event loop answers. The time from the first start to
#    that answer bounds the time to the event loop from above.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
bin=build/bin/tilevista
[ -x "$bin" ] || { echo "build first: scripts/build" >&2; exit 1; }

profile=$(mktemp -d /tmp/tv-bench-XXXXXX)
trap 'rm -rf "$profile"' EXIT
export XDG_CONFIG_HOME=$profile/config XDG_DATA_HOME=$profile/data XDG_RUNTIME_DIR=$profile/run
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
lock=$XDG_RUNTIME_DIR/tilevista-TilevistaDesktopClientWindow.lock

echo "== tilevista /P"
hyperfine --warmup 3 --runs "$runs" --shell=none "$bin /P" 2>&1 | grep -E "Time|Range"

echo "== tilevista /L to its event loop (ms)"
"$bin" /L & pid=$!; sleep 1; kill -TERM $pid; wait $pid  # warm-up: first start makes the profile
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$bin" /L 2>/dev/null & pid=$!
    until [ -e "$lock" ]; do sleep 0.001; done
    "$bin" /L
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    kill -TERM $pid; wait $pid
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "min %d  median %d  max %d  (n=%d)\n", a[1], a[int((NR+1)/2)], a[NR], NR}'

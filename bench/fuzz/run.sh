#!/usr/bin/env bash
# Builds every fuzz_* target with clang's libFuzzer and runs each for a bounded time.
# Usage: bench/fuzz/run.sh [seconds per target, default 60]
# Exits non-zero when a target fails to build or crashes; crash inputs stay in build-fuzz/crashes.
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  -DTILEVISTA_FUZZ=ON -DTILEVISTA_TESTS=OFF -DTILEVISTA_BENCH=OFF

# Every executable the build puts into bin/ under a fuzz_ name.
targets=$(ninja -C "$build" -t targets all |
  sed -n 's#^bin/\(fuzz_[^:]*\): CXX_EXECUTABLE_LINKER.*#\1#p' | sort -u)
if [ -z "$targets" ]; then
  echo "no fuzz_* targets found" >&2
  exit 1
fi
# shellcheck disable=SC2086 # one target name per word
ninja -C "$build" $targets

# Undefined behaviour ends the run like a crash instead of scrolling past.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
failed=()
for target in $targets; do
  corpus="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  # Hand-written inputs that show a target the shape of what it reads.
  seeds=""
  [ -d "$root/bench/fuzz/seeds/$target" ] && seeds="$root/bench/fuzz/seeds/$target"
  echo "=== $target: ${seconds}s"
  # shellcheck disable=SC2086 # no seeds: no extra word
  if ! "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" $seeds; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "crashed: ${failed[*]} (inputs in $build/crashes/)" >&2
  exit 1
fi
echo "all fuzz targets ran ${seconds}s without a crash"

#!/usr/bin/env bash
# Runs fuzz targets side by side until each has reached the bar: 10 million
# executions or one hour of its own CPU time, whichever comes first. CPU time,
# not wall time, is what counts, so the runs may share a busy machine at the
# lowest priority and still end with the same amount of fuzzing done.
#   scripts/fuzz-bar.sh [target...]        all of tests/fuzz by default
# Environment: CARVELA_FUZZ_RUNS (10000000), CARVELA_FUZZ_CPU_SECONDS (3600),
# CARVELA_FUZZ_PARALLEL (how many at once; the number of cores), and
# CARVELA_FUZZ_ARGS for extra libFuzzer options.
# Corpora, crash inputs and logs go where scripts/fuzz.sh keeps them
# (build/fuzz/{corpus,artifacts,logs}); the table at the end lists each
# target's executions, CPU seconds, wall seconds and new crash inputs, and the
# script exits 1 if any target found one.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${CARVELA_FUZZ_RUNS:-10000000}
cpu_limit=${CARVELA_FUZZ_CPU_SECONDS:-3600}
parallel=${CARVELA_FUZZ_PARALLEL:-$(nproc)}
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
ticks=$(getconf CLK_TCK)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# The CPU seconds a process has used so far, from /proc.
cpu_seconds() {
  local fields
  fields=$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null) || return 1
  # After the command name: field 12 is utime, 13 stime (counted from state).
  awk -v t="$ticks" '{ printf "%d", ($12 + $13) / t }' <<<"$fields"
}

# One target: run until the execution count, or interrupt it once its CPU time
# reaches the limit (libFuzzer prints its final stats on an interrupt).
run_one() {
  local target=$1 corpus=$build/corpus/$1 artifacts=$build/artifacts/$1 log=$build/logs/$1.long.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  local before start timer pid="" used=0 rc=0
  before=$(find "$artifacts" -type f | wc -l)
  start=$SECONDS
  # time(1) reports the CPU time of the whole run once it ends.
  # shellcheck disable=SC2086  # the extra options are split on purpose
  /usr/bin/time -o "$results/$target.cpu" -f '%U %S' nice -n 19 "$build/fuzzers/fuzz_$target" -runs="$runs" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    ${CARVELA_FUZZ_ARGS:-} "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 &
  timer=$!
  while kill -0 "$timer" 2>/dev/null; do
    # Not there yet while time(1) starts it: look again on the next turn.
    [ -n "$pid" ] || pid=$(pgrep -P "$timer" | head -1 || true)
    [ -n "$pid" ] && { used=$(cpu_seconds "$pid") || break; }
    if [ "$used" -ge "$cpu_limit" ]; then
      kill -INT "$pid" 2>/dev/null || true
      break
    fi
    sleep 5
  done
  wait "$timer" || rc=$?
  [ -s "$results/$target.cpu" ] && used=$(awk 'END { printf "%d", $(NF-1) + $NF }' "$results/$target.cpu")
  local executions crashes
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(( $(find "$artifacts" -type f | wc -l) - before ))
  # An interrupt at the CPU limit is the planned end, not a failure.
  if grep -q 'libFuzzer: run interrupted' "$log" && [ "$crashes" -eq 0 ]; then rc=0; fi
  printf '%s %s %s %s %s\n' "$target" "${executions:-?}" "$used" "$((SECONDS - start))" "$crashes" \
    >"$results/$target"
  echo "$rc" >"$results/$target.rc"
  echo "== fuzz_$target: ${executions:-?} executions, ${used} CPU s, $((SECONDS - start)) s, $crashes crash inputs"
}

for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 5; done
  run_one "$target" &
done
wait

status=0
printf '\n%-16s %12s %8s %8s %8s\n' target executions cpu_s wall_s crashes
for target in "${targets[@]}"; do
  read -r name executions used wall crashes <"$results/$target"
  printf '%-16s %12s %8s %8s %8s\n' "$name" "$executions" "$used" "$wall" "$crashes"
  [ "$(cat "$results/$target.rc")" = 0 ] || status=1
done
exit $status

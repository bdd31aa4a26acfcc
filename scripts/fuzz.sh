#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the core library) and runs each in turn.
#   scripts/fuzz.sh [seconds-per-target] [target...]
# Targets are named without their fuzz_ prefix (xml_document, money, ...);
# all of tests/fuzz by default; 60 seconds each unless given.
# Each run reads the checked-in seeds in tests/fuzz/corpus/<target> and grows
# its own corpus in build/fuzz/corpus/<target>. An input that crashes, leaks,
# hangs or breaks a property is kept in build/fuzz/artifacts/<target>/, its
# report in build/fuzz/logs/<target>.log, and the script exits 1.
# Extra libFuzzer options: CARVELA_FUZZ_ARGS="-max_len=65536 ...".
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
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
echo "== fuzz: configure and build ${targets[*]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${CARVELA_FUZZ_JOBS:-$(nproc)}" \
  --target "${targets[@]/#/fuzz_}" >/dev/null

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
rows=()
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  log=$build/logs/$target.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  before=$(find "$artifacts" -type f | wc -l)
  echo "== fuzz_$target: ${seconds}s"
  rc=0
  # shellcheck disable=SC2086  # the extra options are split on purpose
  "$build/fuzzers/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    ${CARVELA_FUZZ_ARGS:-} "$corpus" "tests/fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(( $(find "$artifacts" -type f | wc -l) - before ))
  if [ "$rc" -ne 0 ]; then
    status=1
    grep -E '^(==[0-9]+== ?ERROR|SUMMARY|property broken|terminate called|ASSERT|.*runtime error)' "$log" | head -5 || true
    echo "   report: $log; input: $(ls -t "$artifacts" | head -1)"
  fi
  rows+=("$(printf '%-16s %12s %8s %8s' "$target" "${executions:-?}" "$crashes" "$rc")")
done

printf '\n%-16s %12s %8s %8s\n' target executions crashes exit
printf '%s\n' "${rows[@]}"
exit $status

#!/usr/bin/env bash
# run.sh <fuzz build dir> <seconds> [target...]: runs every fuzz target (or
# the ones named) at once for the given time from its seed corpus, at the
# lowest priority. New inputs go to a scratch folder, never to the seeds.
# Fails when any target reports a finding; prints the executions per target.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$build"/Tools/Fuzz/fuzz-*; do targets+=("$(basename "$f" | sed 's/^fuzz-//')"); done
fi
work="$build/fuzz-work"
rm -rf "$work"
mkdir -p "$work"
root=$(cd "$(dirname "$0")/../.." && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/Tools/Scripts/lsan.supp}
declare -A pids
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/new" "$work/$t/artifacts"
  seeds="$build/fuzz-seeds/$t"
  [ -d "$seeds" ] || seeds=""
  nice -n 19 "$build/Tools/Fuzz/fuzz-$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/$t/artifacts/" "$work/$t/new" $seeds \
    >"$work/$t/log" 2>&1 &
  pids[$t]=$!
done
failed=()
for t in "${targets[@]}"; do
  if ! wait "${pids[$t]}"; then failed+=("$t"); fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -1)
  printf '%-18s %12s executions\n' "$t" "${runs:-?}"
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "== fuzz-$t found a fault (inputs in $work/$t/artifacts):"
    grep -m1 -A30 -E '^==[0-9]+==|runtime error|deadly signal|Timeout|out-of-memory' "$work/$t/log" || tail -30 "$work/$t/log"
  done
  exit 1
fi

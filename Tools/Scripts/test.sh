#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the release build, the
# address+undefined sanitizer build (each also with every test program run
# whole, shuffled and repeated), the thread-sanitizer run of the threaded
# components, the layer check, the map check (ARCHITECTURE.md, and the
# library graph docs/libraries.txt against the build), the checks of the
# simulation libraries for fused multiply-adds and C library maths calls,
# ./run.sh --check, and a short run of every fuzz target (clang's libFuzzer,
# address+undefined).
#
# The stages form two lanes: the builds one after another, at a lower
# priority, and each tree's tests as soon as that tree is built, so the tests
# of one tree run while the next builds and the whole runs, which mostly wait
# on real-time matches, run beside the next tree's ctest. Each stage's output
# is printed whole when it ends, with its wall and CPU seconds; a table of
# the stages closes the log. Logs are kept under build/ci-logs.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/Tools/Scripts/lsan.supp
export TSAN_OPTIONS=suppressions=$root/Tools/Scripts/tsan.supp
# A whole run's longest program plays real-time matches for some four
# minutes; beside a build and another tree's ctest it is given room.
export RUN_WHOLE_TIMEOUT=${RUN_WHOLE_TIMEOUT:-600}
logs=$root/build/ci-logs
rm -rf "$logs"
mkdir -p "$logs"
began=$(date +%s)
stages=()
# The machine's lowest available memory over the run, for a CI log that
# shows tests killed or starved.
(
  low=
  while sleep 5; do
    a=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo)
    if [ -z "$low" ] || [ "$a" -lt "$low" ]; then
      low=$a
      echo "$low $(($(date +%s) - began))" >"$logs/memory.low"
    fi
  done
) &
sampler=$!

# stage NAME "NEEDS" "AFTER" COMMAND...: runs COMMAND in the background once
# every stage of NEEDS has passed (else it is skipped) and every stage of
# AFTER has ended. Its output goes to ci-logs/NAME.log; NAME.time gets its
# start, its end and its CPU seconds, and NAME.rc its exit code, last.
stage() {
  local name=$1 needs=$2 after=$3
  shift 3
  stages+=("$name")
  (
    local dep rc=0
    for dep in $needs $after; do
      while [ ! -e "$logs/$dep.rc" ]; do sleep 1; done
    done
    for dep in $needs; do
      if [ "$(cat "$logs/$dep.rc")" != 0 ]; then
        echo "skipped: $dep did not pass" >"$logs/$name.log"
        echo "$(date +%s) $(date +%s) 0" >"$logs/$name.time"
        echo skipped >"$logs/$name.rc"
        exit 0
      fi
    done
    local start
    start=$(date +%s)
    (set -e; "$@") >"$logs/$name.log" 2>&1 </dev/null &
    wait $! || rc=$?
    # The CPU seconds of the stage's processes: this shell's children's
    # (times itself, not in a subshell of its own, which would count none).
    local cpu
    times >"$logs/$name.times"
    cpu=$(awk 'NR == 2 {
      n = split($0, f, /[ms ]+/); s = 0
      for (i = 1; i + 1 <= n; i += 2) if (f[i] != "") s += f[i] * 60 + f[i + 1]
      printf "%.0f", s }' "$logs/$name.times")
    echo "$start $(date +%s) $cpu" >"$logs/$name.time"
    echo "$rc" >"$logs/$name.rc"
  ) &
}

build() { nice -n 10 "$root/Tools/Scripts/build.sh" "$1"; }
# Under the sanitizers a front-end run holds some 2 GB, and the whole runs
# of the tree before go on beside: the sanitizer trees' ctest takes a job
# per 2.5 GB of memory at most, so the kernel never has to kill one.
memory_jobs=$(awk '/^MemTotal:/ { j = int($2 / 2621440); print (j < 1 ? 1 : j) }' /proc/meminfo)
tests() {
  local n=$jobs
  local again=()
  if [ "$1" != release ] && [ "$memory_jobs" -lt "$n" ]; then n=$memory_jobs; fi
  # The front-end and match runs keep pace with the real clock beside
  # another tree's build or runs: a case that fails is run once more, and the
  # log's end names every case that failed a try.
  again=(--repeat until-pass:2)
  ctest --test-dir "$root/build/$1" --output-on-failure -j"$n" "${again[@]}" "${@:2}"
}
# The whole runs likewise make a failed run once more, named at the end.
whole() { RUN_WHOLE_AGAIN=1 "$root/Tools/Scripts/run_whole.sh" "$root/build/$1"; }

stage setup "" "" "$root/Tools/Scripts/setup.sh"
stage build-release setup "" "$root/Tools/Scripts/build.sh" release
stage layer-check build-release "" "$root/Tools/Scripts/check_layers.sh" "$root/build/release"
# Both checks run cmake's graph export in the release tree: one at a time.
stage map-check build-release layer-check "$root/Tools/Scripts/check_map.sh" "$root/build/release"
stage fma-libm-check build-release "" "$root/Tools/Scripts/check_fma.sh" "$root/build/release/simulation-libs.txt"
# The README's command on the built tree: the services and the log-in screen
# under Xvfb through the harness (some twenty seconds, beside the tests).
stage run-check build-release "" env ZENTRO_RUN_BUILT=1 "$root/run.sh" --check
stage build-asan setup build-release build asan
stage build-tsan setup build-asan build tsan
stage build-fuzz setup build-tsan build fuzz
# A tree's whole runs follow its ctest: some cases write fixed files of the
# tree, and the ctest costs order the whole runs longest first.
stage tests-release build-release "" tests release
stage whole-release build-release tests-release whole release
stage tests-asan build-asan tests-release tests asan
stage whole-asan build-asan "tests-asan whole-release" whole asan
stage tests-tsan build-tsan tests-asan tests tsan -L threads --no-tests=ignore
# The fuzz targets run alone at the end, so their five seconds get the
# processors.
stage fuzz build-fuzz "tests-tsan whole-asan" "$root/Tools/Fuzz/run.sh" "$root/build/fuzz" 5

# Each stage's output as it ends.
printed=()
while [ ${#printed[@]} -lt ${#stages[@]} ]; do
  for name in "${stages[@]}"; do
    [[ " ${printed[*]} " == *" $name "* ]] && continue
    [ -e "$logs/$name.rc" ] || continue
    read -r start end cpu <"$logs/$name.time"
    rc=$(cat "$logs/$name.rc")
    verdict=passed
    [ "$rc" = 0 ] || verdict="FAILED (exit $rc)"
    [ "$rc" = skipped ] && verdict=skipped
    echo "== $name"
    cat "$logs/$name.log"
    echo "== $name: $verdict, $((end - start)) s wall, $cpu s CPU, from $((start - began)) s to $((end - began)) s"
    printed+=("$name")
  done
  sleep 2
done
kill "$sampler" 2>/dev/null || true
wait

echo "== stages (seconds from the start; CPU: the stage's processes)"
printf '%-16s %8s %8s %8s %8s  %s\n' stage start end wall cpu verdict
passed=0
failed=0
for name in "${stages[@]}"; do
  read -r start end cpu <"$logs/$name.time"
  rc=$(cat "$logs/$name.rc")
  if [ "$rc" = 0 ]; then
    verdict=passed
    passed=$((passed + 1))
  else
    verdict=$([ "$rc" = skipped ] && echo skipped || echo "FAILED ($rc)")
    failed=$((failed + 1))
  fi
  printf '%-16s %8d %8d %8d %8d  %s\n' "$name" $((start - began)) $((end - began)) $((end - start)) "$cpu" "$verdict"
done
# A CI log is read from its end: the failed stages' failing tests and cases
# come last, short, so they are seen without the files. A search that finds
# nothing, or a list cut short, must not end the script before its verdict.
set +e +o pipefail
for name in "${stages[@]}"; do
  rc=$(cat "$logs/$name.rc")
  [ "$rc" = 0 ] || [ "$rc" = skipped ] || {
    echo "== failures of $name"
    {
      sed -n '/^The following tests FAILED:/,/^Errors while running/p' "$logs/$name.log"
      grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+|: Failure$|^(FAIL|TIMEOUT|CRASH)\b|^[^ ].*: (FAIL|TIMEOUT)' "$logs/$name.log" | sort | uniq -c | sort -rn | head -40
    } | head -80
  }
done
read -r low at <"$logs/memory.low" 2>/dev/null || low=
echo "machine: $jobs processors, $(awk '/^MemTotal:/ { print int($2 / 1048576 + 0.5) }' /proc/meminfo) GB${low:+, lowest available $low MB at $at s}"
kills=$(dmesg 2>/dev/null | grep -ci 'killed process' || true)
[ "${kills:-0}" = 0 ] || echo "the kernel killed $kills processes for memory"
for name in "${stages[@]}"; do
  case $name in whole-*) grep -F 'passed on a second run' "$logs/$name.log" | sed "s/^/$name: /" | head -20 ;; esac
  case $name in tests-*) ;; *) continue ;; esac
  grep -E '^ *([0-9]+/[0-9]+ )?Test +#[0-9]+: ' "$logs/$name.log" | grep -F '***' |
    sed -E 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+) .*(\*\*\*[A-Za-z]+).*/\2 (\3)/' |
    sort | uniq -c | sed "s/^/$name: failed a try: /" | head -40
done
echo "total: $(($(date +%s) - began)) s wall"
echo "stages: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

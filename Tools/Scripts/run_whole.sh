#!/usr/bin/env bash
# run_whole.sh <build-dir> [extra gtest args]
# Runs every GoogleTest program of a build tree as one process with all its
# cases, once shuffled and once repeated twice, so state one case leaves
# behind for the next shows up (ctest gives every case a fresh process).
# Each program runs from its ctest working directory with ctest's
# environment; programs labelled own-process are left out. A program
# labelled modes-apart has its shuffled and its repeated run at once, each
# from a fresh folder of its own under the logs; one whose cases ctest runs
# alone runs one at a time here, beside the last two of the others' runs,
# shuffled only. The runs start longest
# first, by the costs of the tree's last ctest run where it has them, else
# by the costs the tests name. A run may take three times its cost, and at
# least RUN_WHOLE_TIMEOUT seconds. Set RUN_WHOLE_SEED to
# repeat a shuffle, RUN_WHOLE_JOBS (default: the processors) and
# RUN_WHOLE_TIMEOUT (seconds per run) to change the defaults. Logs are kept
# under <build-dir>/whole-logs.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <build-dir> [extra gtest args]" >&2; exit 2; }
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
shift
export RUN_WHOLE_EXTRA
RUN_WHOLE_EXTRA=$(printf '%q ' "$@")
export RUN_WHOLE_SEED=${RUN_WHOLE_SEED:-$((RANDOM % 99999 + 1))}
export RUN_WHOLE_TIMEOUT=${RUN_WHOLE_TIMEOUT:-300}
jobs=${RUN_WHOLE_JOBS:-$(nproc)}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/Tools/Scripts/lsan.supp}
export RUN_WHOLE_LOGS=$build/whole-logs
rm -rf "$RUN_WHOLE_LOGS"
mkdir -p "$RUN_WHOLE_LOGS"

# One line per run, its fields apart by the unit separator (tabs would
# merge empty ones): name, executable, working directory (empty: a fresh
# one), the environment ctest sets for it (if any) and the modes it runs,
# and the seconds one pass of its cases cost, from ctest's own test list,
# longest first.
list=$RUN_WHOLE_LOGS/runs.tsv
ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
costs = {}
try:
    for line in open(sys.argv[1]):
        if line.startswith("---"):
            break
        parts = line.split()
        if len(parts) == 3:
            costs[parts[0]] = float(parts[2])
except OSError:
    pass
seen = {}
for t in json.load(sys.stdin).get("tests", []):
    cmd = t.get("command") or []
    if not any(a.startswith("--gtest_filter=") for a in cmd[1:]):
        continue
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    labels = props.get("LABELS") or []
    # A program labelled own-process runs the client start-up, which a
    # process takes once: ctest gives each of its cases a process.
    if "own-process" in labels:
        continue
    env = props.get("ENVIRONMENT", [])
    # The leak-checker retry that wraps GL programs: these runs retry alike.
    if cmd[0].endswith("/lsan_tracer_retry.sh"):
        cmd = cmd[1:]
    entry = seen.setdefault(cmd[0], [props.get("WORKING_DIRECTORY", "."), ";".join(env), "modes-apart" in labels, 0.0,
                                     bool(props.get("RUN_SERIAL"))])
    # A case costs what it took in the last ctest run, else the cost its
    # test names, else a second.
    entry[3] += costs.get(t["name"], float(props.get("COST", 1.0)))
runs = []
for exe, (work, env, apart, rank, serial) in seen.items():
    name = exe.rsplit("/", 1)[-1]
    cost = str(int(rank + 1))
    alone = "serial" if serial else ""
    # One run alone costs its whole time on the clock: a shuffled pass only.
    if serial:
        runs.append((rank, [name, exe, work, env, "shuffle", cost, alone]))
    elif apart:
        runs.append((rank, [name, exe, "", env, "shuffle", cost, alone]))
        runs.append((2 * rank, [name, exe, "", env, "repeat", cost, alone]))
    else:
        runs.append((3 * rank, [name, exe, work, env, "shuffle repeat", cost, alone]))
for _, fields in sorted(runs, key=lambda r: (-r[0], r[1][0], r[1][4])):
    print("\x1f".join(fields))
' "$build/Testing/Temporary/CTestCostData.txt" >"$list"
programs=$(cut -d$'\x1f' -f1 "$list" | sort -u | wc -l)

echo "== whole runs of $programs programs in $build, $jobs at once (shuffle seed $RUN_WHOLE_SEED)"

run_one() {
  local name exe work env modes cost alone
  IFS=$'\x1f' read -r name exe work env modes cost alone <<<"$1"
  local -a extra envs=()
  eval "extra=($RUN_WHOLE_EXTRA)"
  [ -n "$env" ] && IFS=';' read -r -a envs <<<"$env"
  local start=$SECONDS
  local mode rc log verdict
  local -a said=() noted=()
  for mode in $modes; do
    verdict=PASS
    local dir=$work detail=""
    if [ -z "$dir" ]; then
      dir=$RUN_WHOLE_LOGS/work/$name.$mode
      mkdir -p "$dir"
    fi
    log=$RUN_WHOLE_LOGS/$name.$mode.log
    local -a args
    local limit
    if [ $mode = shuffle ]; then
      args=(--gtest_shuffle --gtest_random_seed="$RUN_WHOLE_SEED")
      limit=$((3 * cost))
    else
      args=(--gtest_repeat=2)
      limit=$((6 * cost))
    fi
    [ "$limit" -ge "$RUN_WHOLE_TIMEOUT" ] || limit=$RUN_WHOLE_TIMEOUT
    local attempt
    for attempt in 1 2; do
      rc=0
      local -a again=()
      [ $attempt -eq 2 ] && again=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
      (cd "$dir" && exec env "${envs[@]}" "${again[@]}" timeout -k 10 "$limit" \
        "$exe" "${args[@]}" "${extra[@]}") >"$log" 2>&1 </dev/null || rc=$?
      # The leak checker itself can crash while it stops the threads of a GL
      # program at its exit; that is no finding of the program's: run it again
      # without the leak checker (its per-case ctest runs keep it).
      [ $rc -ne 0 ] && grep -q '^Tracer caught signal' "$log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
        ! grep -q '^\[  FAILED  \]' "$log" || break
      cp "$log" "$log.tracer-crash"
    done
    # RUN_WHOLE_AGAIN=1 (the test script's: runs that keep pace with the
    # real clock beside other trees' work): a failed run is made once more,
    # and one that then passes is named with what its first run said.
    if [ $rc -ne 0 ] && [ "${RUN_WHOLE_AGAIN:-0}" = 1 ]; then
      local first=$rc firstCases
      cp "$log" "$log.first"
      firstCases=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | head -5 | paste -sd' ')
      rc=0
      (cd "$dir" && exec env "${envs[@]}" timeout -k 10 "$limit" \
        "$exe" "${args[@]}" "${extra[@]}") >"$log" 2>&1 </dev/null || rc=$?
      [ $rc -eq 0 ] && noted+=("$mode: passed on a second run (the first: exit $first${firstCases:+, $firstCases})")
    fi
    if [ $rc -ne 0 ]; then
      verdict=FAIL
      local why="exit $rc"
      case $rc in 124 | 137) why="timed out after ${limit}s" ;; esac
      # The failed cases, or the case it died or hung in.
      local failed
      failed=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\.[^ ,]*\).*/\1/p' "$log" | sort -u | head -5 | paste -sd' ')
      [ -z "$failed" ] && failed=$(sed -n 's/^\[ RUN      \] /in /p' "$log" | tail -1)
      said+=("$mode: $why${failed:+ ($failed)}")
    fi
    echo "$verdict" >"$RUN_WHOLE_LOGS/$name.$mode.result"
  done
  verdict=PASS
  [ ${#said[@]} -eq 0 ] || verdict=FAIL
  local what=$name
  [ "$modes" = "shuffle repeat" ] || what="$name ($modes)"
  echo "$verdict $what $((SECONDS - start))s${said[*]:+ ${said[*]}}${noted[*]:+ ${noted[*]}}"
}
export -f run_one

# Programs whose cases ctest runs alone (they keep pace with the real clock)
# run alone here too, one at a time, once no more than two of the others'
# runs are left: the longest come first, so the last of them would otherwise
# hold the machine nearly idle for as long as the alone ones take.
grep -v $'\x1fserial$' "$list" | xargs -d '\n' -r -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} &
others=$!
runs=$(grep -v $'\x1fserial$' "$list" | cut -d$'\x1f' -f5 | wc -w)
while kill -0 "$others" 2>/dev/null &&
  [ $((runs - $(find "$RUN_WHOLE_LOGS" -maxdepth 1 -name '*.result' | wc -l))) -gt 2 ]; do
  sleep 2
done
grep $'\x1fserial$' "$list" | xargs -d '\n' -r -P 1 -I{} bash -c 'run_one "$1"' _ {} || true
wait "$others" || true

# The end of each failed run's output, for a CI log read without the files.
for log in "$RUN_WHOLE_LOGS"/*.log; do
  [ -e "$log" ] || continue
  run=$(basename "$log" .log)
  grep -qx FAIL "$RUN_WHOLE_LOGS/$run.result" 2>/dev/null || continue
  grep -q '^\[  PASSED  \]' "$log" && ! grep -q '^\[  FAILED  \]' "$log" && continue
  echo "--- $run ($log)"
  grep -A6 -E 'Failure$|ERROR: (Address|Leak)Sanitizer|runtime error' "$log" | head -n 40 | grep . ||
    tail -n 15 "$log"
done

# A program passes when each of its runs did.
failed=$(while IFS=$'\x1f' read -r name _ _ _ modes _; do
  for mode in $modes; do
    grep -qx PASS "$RUN_WHOLE_LOGS/$name.$mode.result" 2>/dev/null || { echo "$name"; break; }
  done
done <"$list" | sort -u | wc -l)
passed=$((programs - failed))
echo "logs in $RUN_WHOLE_LOGS; repeat a shuffle with RUN_WHOLE_SEED=$RUN_WHOLE_SEED"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

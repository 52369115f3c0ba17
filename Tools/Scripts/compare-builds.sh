#!/usr/bin/env bash
# compare-builds.sh BASE NEW [FIRST] [LAST]: plays the seeds FIRST..LAST
# (default 1..20) with both zentro-match programs, plain, with a rollback every
# 7 frames, with power-ups and with a forced draw, and fails unless every
# --trace --summary output is byte-identical; then checks that replays and
# integrity files recorded by BASE play back and compare equal in NEW.
set -uo pipefail
base=${1:?usage: compare-builds.sh BASE NEW [FIRST] [LAST]}
new=${2:?usage: compare-builds.sh BASE NEW [FIRST] [LAST]}
first=${3:-1}
last=${4:-20}
jobs=${JOBS:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
variants=(plain rollback7 powerups forcedraw)
options() {
  case $1 in
    plain) ;;
    rollback7) echo --rollback-every 7 ;;
    powerups) echo --powerups ;;
    forcedraw) echo --force-draw ;;
  esac
}
export -f options
run() { # program tag variant seed
  # shellcheck disable=SC2046
  "$1" --seed "$4" --trace --summary $(options "$3") >"$WORK/$2.$3.$4" 2>/dev/null
  echo $? >>"$WORK/$2.$3.$4"
}
export -f run
export WORK=$work
for seed in $(seq "$first" "$last"); do
  for v in "${variants[@]}"; do
    echo "$base base $v $seed"
    echo "$new new $v $seed"
  done
done | xargs -P "$jobs" -L 1 bash -c 'run "$0" "$1" "$2" "$3"'
fail=0
count=0
for seed in $(seq "$first" "$last"); do
  for v in "${variants[@]}"; do
    count=$((count + 1))
    if ! cmp -s "$work/base.$v.$seed" "$work/new.$v.$seed"; then
      echo "DIFFERS: seed $seed $v"; diff "$work/base.$v.$seed" "$work/new.$v.$seed" | head -5
      fail=1
    elif [ "$(wc -l <"$work/new.$v.$seed")" -lt 10 ]; then
      echo "TOO SHORT: seed $seed $v"; fail=1
    fi
  done
done
echo "traces: $count compared, $([ $fail -eq 0 ] && echo identical || echo DIFFERENT)"
# Files recorded by the base build, played and compared by the new one.
files=0
for seed in "$first" "$last"; do
  "$base" --seed "$seed" --game-length 1 --save-replay "$work/r$seed.rep" --integrity "$work/i$seed.int" >/dev/null 2>&1
  "$new" --seed "$seed" --game-length 1 --integrity "$work/n$seed.int" >/dev/null 2>&1
  if ! "$new" --play-replay "$work/r$seed.rep" --integrity "$work/i$seed.int" >"$work/p$seed.out" 2>&1; then
    echo "REPLAY FAILS: seed $seed"; tail -3 "$work/p$seed.out"; fail=1
  fi
  if ! "$new" --compare-integrity "$work/i$seed.int" "$work/n$seed.int" >"$work/c$seed.out" 2>&1; then
    echo "INTEGRITY DIFFERS: seed $seed"; tail -3 "$work/c$seed.out"; fail=1
  fi
  files=$((files + 1))
done
echo "files: $files replays and integrity files of the base build, $([ $fail -eq 0 ] && echo equal || echo FAILED)"
exit $fail

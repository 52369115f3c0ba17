#!/usr/bin/env bash
# match-table.sh [PROGRAM] [FIRST] [LAST] [extra zentro-match options...]:
# plays the seeds FIRST..LAST (default 1..20) and prints, per seed and team,
# goals, shots, passes received and possession from the trace's closing
# figures, then the totals and averages.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/release/Tools/ZentroMatch/zentro-match}
first=${2:-1}
last=${3:-20}
shift $(( $# < 3 ? $# : 3 ))
printf '%4s | %5s %5s %6s %7s | %5s %5s %6s %7s\n' seed goals shots passes poss goals shots passes poss
printf '%4s | %-26s | %-26s\n' "" "team 0" "team 1"
for seed in $(seq "$first" "$last"); do
  "$program" --seed "$seed" --trace "$@" 2>/dev/null |
    sed -n 's/^team \([01]\) figures: goals \([0-9]*\), shots \([0-9]*\), passes received \([0-9]*\), possession \([0-9.]*\)%$/\1 \2 \3 \4 \5/p' |
    awk -v seed="$seed" '{ g[$1]=$2; s[$1]=$3; p[$1]=$4; o[$1]=$5 }
      END { printf "%4d | %5d %5d %6d %6.1f%% | %5d %5d %6d %6.1f%%\n", seed, g[0], s[0], p[0], o[0], g[1], s[1], p[1], o[1] }'
done | awk '
  { print; n++; for (i = 3; i <= 11; i++) t[i] += $i + 0 }
  END {
    if (n == 0) exit
    printf "%4s | %5d %5d %6d %6.1f%% | %5d %5d %6d %6.1f%%\n", "sum", t[3], t[4], t[5], t[6]/n, t[8], t[9], t[10], t[11]/n
    printf "%4s | %5.2f %5.2f %6.2f %6.1f%% | %5.2f %5.2f %6.2f %6.1f%%\n", "avg", t[3]/n, t[4]/n, t[5]/n, t[6]/n, t[8]/n, t[9]/n, t[10]/n, t[11]/n
  }'

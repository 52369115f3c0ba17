#!/usr/bin/env bash
# play-figures.sh [PROGRAM] [FIRST] [LAST] [extra zentro-match options...]:
# plays the seeds FIRST..LAST (default 1..20) and prints from each trace the
# shots, shots on target (saved or scored), keeper saves, goals, fouls and
# restarts (corners, throw-ins, goal kicks, free kicks), then the totals with
# the share of shots scored, the share of shots on target saved, how often the
# ball left play per minute of the halves, the goals scored within 10 s of the
# scorer's own kick-off (with the kicks between) and the median time from a
# throw-in's award to its kick.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${1:-$root/build/release/Tools/ZentroMatch/zentro-match}
first=${2:-1}
last=${3:-20}
shift $(( $# < 3 ? $# : 3 ))
for seed in $(seq "$first" "$last"); do
  echo "seed $seed"
  "$program" --seed "$seed" --trace "$@" 2>/dev/null
done | awk '
  function flush() {
    if (seed == "") return
    printf "%4s | %5d %6d %5d %5d %5d | %7d %8d %9d %9d | %8.2f\n", seed, shots, ontarget, saves, goals, fouls,
           corners, throwins, goalkicks, freekicks, minutes
    T["shots"] += shots; T["ontarget"] += ontarget; T["saves"] += saves; T["goals"] += goals; T["fouls"] += fouls
    T["corners"] += corners; T["throwins"] += throwins; T["goalkicks"] += goalkicks; T["freekicks"] += freekicks
    T["minutes"] += minutes; n++
    if (saves == 0) nosave = nosave " " seed
    if (throwins == 0) nothrow++
  }
  BEGIN {
    printf "%4s | %5s %6s %5s %5s %5s | %7s %8s %9s %9s | %8s\n", "seed", "shots", "target", "saves", "goals",
           "fouls", "corners", "throw-ins", "goal kicks", "free kicks", "minutes"
  }
  $1 == "seed" { flush(); seed = $2; shots = ontarget = saves = goals = fouls = 0
                 corners = throwins = goalkicks = freekicks = 0; minutes = 0; lastshot = -1; kickoff = -1
                 throwin = -1; next }
  { frame = $2; sub(":", "", frame); frame += 0 }
  / (FirstHalf|SecondHalf|ExtraTimeFirstHalf|ExtraTimeSecondHalf) / { halfstart = frame }
  / (HalfTime|FullTime|ExtraTimeHalfTime|ExtraTimeFullTime) / { minutes += (frame - halfstart) / 3000 }
  / kicks \(type / {
    split($3, who, "."); lastkicker = who[1]
    lastshot = ($0 ~ / shot, /) ? who[1] : -1
    if (lastshot >= 0) shots++
    to = $8; sub(",", "", to)
    seq = seq " " $3 ">" ($7 == "shot," ? "shot" : to)
    if (throwin >= 0 && $0 ~ /set piece/) { waits[++nwaits] = (frame - throwin) / 50; throwin = -1 }
    next
  }
  / saves the shot of / { saves++; ontarget++; lastshot = -1; next }
  / foul by / { fouls++; next }
  / goal for team / {
    goals++
    team = $6; sub(",", "", team)
    if (lastshot == team) ontarget++
    if (kickoff >= 0 && kickoffteam == team && frame - kickoff <= 500) {
      quick++; quickseq[quick] = sprintf("seed %s frame %d:%s", seed, frame, seq)
    }
    kickoff = -1; lastshot = -1; next
  }
  / kick-off to team / { seq = "" }
  / kick-off taken by team / { kickoff = frame; kickoffteam = $7; next }
  / (corner|throw-in|goal kick|free kick) to team / {
    kickoff = -1; lastshot = -1
    if ($0 ~ / corner to /) corners++
    if ($0 ~ / throw-in to /) { throwins++; throwin = frame }
    if ($0 ~ / goal kick to /) goalkicks++
    if ($0 ~ / free kick to /) freekicks++
  }
  END {
    flush()
    printf "%4s | %5d %6d %5d %5d %5d | %7d %8d %9d %9d | %8.2f\n", "sum", T["shots"], T["ontarget"], T["saves"],
           T["goals"], T["fouls"], T["corners"], T["throwins"], T["goalkicks"], T["freekicks"], T["minutes"]
    printf "goals a match %.2f; shots scored %.0f%%; on target saved %.0f%%; no save in seeds:%s\n",
           T["goals"] / n, T["shots"] ? 100 * T["goals"] / T["shots"] : 0,
           T["ontarget"] ? 100 * T["saves"] / T["ontarget"] : 0, nosave == "" ? " none" : nosave
    out = T["corners"] + T["throwins"] + T["goalkicks"]
    printf "ball out of play %.2f a minute; matches without a throw-in %d\n", T["minutes"] ? out / T["minutes"] : 0, nothrow
    printf "goals within 10 s of the scorer'"'"'s own kick-off: %d of %d\n", quick, T["goals"]
    for (i = 1; i <= quick; i++) print "  " quickseq[i]
    if (nwaits > 0) {
      for (i = 1; i <= nwaits; i++) for (j = i + 1; j <= nwaits; j++) if (waits[j] < waits[i]) { w = waits[i]; waits[i] = waits[j]; waits[j] = w }
      median = nwaits % 2 ? waits[(nwaits + 1) / 2] : (waits[nwaits / 2] + waits[nwaits / 2 + 1]) / 2
      printf "throw-ins kicked %d, median %.1f s from award to kick\n", nwaits, median
    }
  }'

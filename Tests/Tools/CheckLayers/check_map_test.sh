#!/usr/bin/env bash
# The map check passes on the project, and fails, naming the file, on a copy
# of its map and stand-in markers with a planted fault: a marked file missing
# from the stand-in table, a table row naming an unmarked file, a module
# folder missing from the folder table, and an overlong line.
set -euo pipefail
script=$1
root=$2
"$script" --root "$root" >/dev/null || { echo "the project itself fails the map check"; "$script" --root "$root"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
clean=$tmp/clean
mkdir -p "$clean/Source/Team" "$clean/Source/Ball/Ball" "$clean/Tools/Run"
printf 'zentro_library(Team SOURCES Team.cpp)\n' > "$clean/Source/Team/CMakeLists.txt"
printf 'zentro_library(Ball SOURCES Ball.cpp)\n' > "$clean/Source/Ball/Ball/CMakeLists.txt"
printf '// STAND-IN: the least team.\n' > "$clean/Source/Team/Team.h"
printf '#pragma once\n' > "$clean/Source/Ball/Ball/Ball.h"
printf '// STAND-IN: the people.\n' > "$clean/Tools/Run/People.h"
cat > "$clean/ARCHITECTURE.md" <<'MD'
# Map

## Layers and folders

| layer | folder | libraries | what it is |
| --- | --- | --- | --- |
| game 1 | `Ball/Ball` | `Ball` | the ball |
| game 1 | `Team` | `Team` | teams |

## Stand-ins

| file | stands in for | retired by |
| --- | --- | --- |
| `Source/Team/Team.h`, `Tools/Run/People.h` | the team and the people | their modules |
MD
out=$("$script" --root "$clean") || { echo "the clean copy was refused:"; echo "$out"; exit 1; }
cases=(
  'unlisted marker|Source/Ball/Ball/Ball.h|// STAND-IN: the least ball.\n|Source/Ball/Ball/Ball.h: carries a STAND-IN marker but is not in the stand-in table'
  'unmarked row|Tools/Run/People.h|// the people\n|ARCHITECTURE.md: the stand-in table names Tools/Run/People.h, which carries no STAND-IN marker'
  'unlisted folder|Source/Ball/BallSeam/CMakeLists.txt|zentro_library(BallSeam SOURCES BallSeam.cpp)\n|ARCHITECTURE.md: folder Source/Ball/BallSeam is not in the folder table'
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file text finding <<<"$c"
  tree=$tmp/case
  rm -rf "$tree"; cp -r "$clean" "$tree"
  mkdir -p "$(dirname "$tree/$file")"; printf "$text" > "$tree/$file"
  if out=$("$script" --root "$tree"); then echo "$name: the planted fault passed"; exit 1; fi
  echo "$out" | grep -qxF "$finding" || { echo "$name: no finding \"$finding\" in:"; echo "$out"; exit 1; }
done
tree=$tmp/case
rm -rf "$tree"; cp -r "$clean" "$tree"
printf '%0401d\n' 0 >> "$tree/ARCHITECTURE.md"
out=$("$script" --root "$tree") && { echo "an overlong line passed"; exit 1; }
echo "$out" | grep -q '^ARCHITECTURE.md:15: 401 characters, more than 400$' || { echo "no finding for the overlong line:"; echo "$out"; exit 1; }
echo "map check test passed"

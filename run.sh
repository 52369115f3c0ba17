#!/usr/bin/env bash
# Sets up the machine, builds the release tree and runs the client's main job:
# a whole headless match (zentro-match; pass its options to change the seed,
# the game length or the frames to run).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/Tools/Scripts/setup.sh"
"$root/Tools/Scripts/build.sh" release
# The program works in its own folder: it reads and writes its files there.
mkdir -p "$root/build/run"
cd "$root/build/run"
[ $# -gt 0 ] || set -- --seed 1 --trace
exec "$root/build/release/Tools/ZentroMatch/zentro-match" "$@"

#!/usr/bin/env bash
# Sets up the machine, builds the release tree and runs the client's main job.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/Tools/Scripts/setup.sh"
"$root/Tools/Scripts/build.sh" release
# The program works in its own folder: it reads and writes its files there.
mkdir -p "$root/build/run"
cd "$root/build/run"
exec "$root/build/release/Tools/ZentroSmoke/zentro-smoke" "$@"

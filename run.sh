#!/usr/bin/env bash
# Sets up the machine, builds the release tree and runs the client's main job.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/Tools/Scripts/setup.sh"
"$root/Tools/Scripts/build.sh" release
exec "$root/build/release/Tools/ZentroSmoke/zentro-smoke" "$@"

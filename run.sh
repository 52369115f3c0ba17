#!/usr/bin/env bash
# Sets up the machine, builds the release tree, then runs the client:
#   ./run.sh                  the test services on 127.0.0.1 and the client in
#                             its window against them; the services end with it
#   ./run.sh --second-client  one more client (its own home, runtime folder and
#                             tree copy) against the services already running
#   ./run.sh --match [ARGS]   the headless match (zentro-match; default
#                             --seed 1 --trace; --match --help lists its options)
#   ./run.sh --check          the log-in screen under Xvfb through the harness
#                             for 300 frames: the services' first line, "screen 1"
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY) ./run.sh says so and
# plays the headless match. ZENTRO_RUN_BUILT=1 skips the set-up and the build.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=${ZENTRO_BUILD_DIR:-$root/build/release}
run=${ZENTRO_RUN_DIR:-$root/build/run}

usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
}

mode=client
case "${1:-}" in
  "") ;;
  --second-client | --check)
    mode=${1#--}
    shift
    [ $# -eq 0 ] || { echo "run.sh: $mode takes no arguments" >&2; exit 2; }
    ;;
  --match) mode=match; shift ;;
  --help | -h) usage; exit 0 ;;
  *) echo "run.sh: unknown option $1 (the match's options follow --match)" >&2; usage >&2; exit 2 ;;
esac

if [ "${ZENTRO_RUN_BUILT:-}" != 1 ]; then
  "$root/Tools/Scripts/setup.sh"
  "$root/Tools/Scripts/build.sh" release
fi

if [ "$mode" = client ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the headless match instead."
  mode=match
fi
mkdir -p "$run"

if [ "$mode" = match ]; then
  # The program works in its own folder: it reads and writes its files there.
  cd "$run"
  [ $# -gt 0 ] || set -- --seed 1 --trace
  exec "$build/Tools/ZentroMatch/zentro-match" "$@"
fi

services_pid=""
xvfb_pid=""
scratch=""
cleanup() {
  if [ -n "$services_pid" ]; then
    kill "$services_pid" 2>/dev/null || true
    wait "$services_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -z "$scratch" ] || rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_for FILE PATTERN PID: until a line of FILE matches, while PID lives
# (ten seconds at most).
wait_for() {
  local i
  for i in $(seq 200); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# start_services FOLDER: the demo world's services and our dedicated server
# (so practice games play) on free ports, their output in
# FOLDER/services.log; sets master, chat and update to the ports.
start_services() {
  local log=$1/services.log
  "$build/Tools/TestServices/zentro-testservices" \
    --fixture "$root/Tools/TestServices/Fixtures/demo.txt" \
    --sealed "$root/Tools/TestServices/Fixtures/services.key" \
    --master-port 0 --chat-port 0 --update-port 0 --ds-port 0 </dev/null >"$log" 2>&1 &
  services_pid=$!
  if ! wait_for "$log" '^update ' "$services_pid"; then
    echo "run.sh: the test services did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  local first
  first=$(sed -n 1p "$log")
  master=$(sed -n 's/^master [0-9.]*:\([0-9]*\) chat .*/\1/p' <<<"$first")
  chat=$(sed -n 's/.* chat [0-9.]*:\([0-9]*\)$/\1/p' <<<"$first")
  update=$(sed -n 's/^update [0-9.]*:\([0-9]*\)$/\1/p' "$log")
}

# copy_tree FOLDER: a fresh copy of the build's game tree pointed at the
# services.
copy_tree() {
  rm -rf "$1"
  mkdir -p "$(dirname "$1")"
  cp -r "$build/GameTree" "$1"
  python3 "$root/Tools/Scripts/set_game_settings.py" "$1" \
    "MasterServerPort=$master" "ChatServerPort=$chat" "AutoPatcherHostName=127.0.0.1:$update"
}

case "$mode" in
  check)
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/zentro-run-check-XXXXXX")
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    if ! wait_for "$scratch/display" '^[0-9]' "$xvfb_pid"; then
      echo "run.sh: Xvfb did not start" >&2
      exit 1
    fi
    start_services "$scratch"
    copy_tree "$scratch/tree"
    rc=0
    DISPLAY=":$(head -n 1 "$scratch/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
      "$build/zentro-frontend" --backend gl --frames 300 --tree "$scratch/tree" --home "$scratch/home" \
      >"$scratch/frontend.log" 2>"$scratch/frontend.err" || rc=$?
    sed -n 1p "$scratch/services.log"
    if [ "$rc" -ne 0 ] || ! grep -qE '^[0-9]+ screen 1( |$)' "$scratch/frontend.log"; then
      echo "run.sh: the log-in screen did not show (exit $rc):" >&2
      tail -n 40 "$scratch/frontend.log" >&2
      exit 1
    fi
    echo "screen 1"
    ;;
  client)
    start_services "$run"
    echo "$services_pid $master $chat $update" >"$run/services.ports"
    sed -n 1p "$run/services.log"
    echo "demo accounts: see README.md; the services' log: $run/services.log"
    copy_tree "$run/client/tree"
    rc=0
    (cd "$run/client/tree" && "$build/zentro") || rc=$?
    rm -f "$run/services.ports"
    exit "$rc"
    ;;
  second-client)
    pid="" master="" chat="" update=""
    [ -r "$run/services.ports" ] && read -r pid master chat update <"$run/services.ports"
    if [ -z "$pid" ] || ! grep -q zentro-testservices "/proc/$pid/cmdline" 2>/dev/null; then
      echo "run.sh: no test services running: start ./run.sh first" >&2
      exit 1
    fi
    home=$run/second/home
    mkdir -p "$home/run" "$home/.local/share"
    chmod 700 "$home/run"
    copy_tree "$run/second/tree"
    cd "$run/second/tree"
    HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/.local/share exec "$build/zentro"
    ;;
esac

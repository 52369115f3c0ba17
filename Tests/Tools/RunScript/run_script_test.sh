#!/usr/bin/env bash
# run.sh on a built tree (its set-up and build skipped): --check prints the
# services' first line and "screen 1"; with neither DISPLAY nor
# WAYLAND_DISPLAY it prints its one line, then exactly what --match prints;
# --second-client without running services, and an unknown option, fail.
set -euo pipefail
root=$1
build=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zentro-run-script-test-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
export ZENTRO_RUN_BUILT=1 ZENTRO_BUILD_DIR=$build ZENTRO_RUN_DIR=$tmp/run
fail() { echo "$1"; shift; printf '%s\n' "$@"; exit 1; }

out=$("$root/run.sh" --check 2>&1) || fail "--check failed:" "$out"
[ "$(wc -l <<<"$out")" -eq 2 ] || fail "--check printed more than its two lines:" "$out"
grep -qxE 'master 127\.0\.0\.1:[0-9]+ chat 127\.0\.0\.1:[0-9]+' <<<"$(sed -n 1p <<<"$out")" ||
  fail "--check's first line is not the services':" "$out"
[ "$(sed -n 2p <<<"$out")" = "screen 1" ] || fail "--check's second line is not \"screen 1\":" "$out"

headless=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/run.sh" 2>/dev/null) || fail "the run without a display failed:" "$headless"
match=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/run.sh" --match 2>/dev/null) || fail "--match failed:" "$match"
[ "$(sed -n 1p <<<"$headless")" = \
  "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): playing the headless match instead." ] ||
  fail "the run without a display did not say so first:" "$headless"
[ "$(sed 1d <<<"$headless")" = "$match" ] || fail "the run without a display did not play --match's match:" "$headless"
grep -q b3b42316 <<<"$match" || fail "--match is not the match of --seed 1 --trace:" "$match"
[ ! -e "$tmp/run/services.log" ] || fail "the run without a display started the services"

if out=$(DISPLAY=:0 "$root/run.sh" --second-client 2>&1); then fail "--second-client ran without services:" "$out"; fi
grep -q "no test services running" <<<"$out" || fail "--second-client without services did not say why:" "$out"
if out=$("$root/run.sh" --seed 2 2>&1); then fail "an unknown option was taken:" "$out"; fi
echo "run.sh: --check, the run without a display, --second-client without services, an unknown option: passed"

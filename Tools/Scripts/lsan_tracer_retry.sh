#!/usr/bin/env bash
# lsan_tracer_retry.sh <program> [args...]: runs a GL test program of the
# address-sanitizer tree. The leak checker itself can crash while it stops
# the GL driver's threads at the program's exit; that is no finding of the
# program's, so when that happens and no case failed, the program runs once
# more without the leak checker. Any other outcome is the program's own.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$@" >"$out" 2>"$err"
rc=$?
if [ $rc -ne 0 ] && grep -q '^Tracer caught signal' "$err" &&
  grep -q 'LeakSanitizer has encountered a fatal error' "$err" && ! grep -q '^\[  FAILED  \]' "$out"; then
  echo "lsan_tracer_retry: the leak checker crashed at exit; running again without it" >&2
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$@"
  exit $?
fi
cat "$out"
cat "$err" >&2
exit $rc

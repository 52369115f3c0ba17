#!/usr/bin/env bash
# build.sh <kind>: configures and builds one build tree under build/<kind>.
# Kinds: release, asan (address+undefined sanitizers), tsan (thread sanitizer),
# fuzz (clang: the libFuzzer targets of Tools/Fuzz under address+undefined).
set -euo pipefail
kind=${1:-release}
root=$(cd "$(dirname "$0")/../.." && pwd)
case "$kind" in
  release) extra=(-DCMAKE_BUILD_TYPE=Release -DZENTRO_BENCH=ON -DZENTRO_LINE_TABLES=ON) ;;
  asan)    extra=(-DCMAKE_BUILD_TYPE=Release -DZENTRO_SANITIZE=address) ;;
  tsan)    extra=(-DCMAKE_BUILD_TYPE=Release -DZENTRO_SANITIZE=thread) ;;
  fuzz)    extra=(-DCMAKE_BUILD_TYPE=Release -DZENTRO_SANITIZE=address -DZENTRO_FUZZ=ON) ;;
  *) echo "unknown build kind '$kind'" >&2; exit 2 ;;
esac
if [ "$kind" = fuzz ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/$kind" -G Ninja "${extra[@]}" >/dev/null
  cmake --build "$root/build/$kind" -j"$(nproc)" --target fuzz-all
  exit 0
fi
cmake -S "$root" -B "$root/build/$kind" -G Ninja "${extra[@]}" >/dev/null
if [ "$kind" = tsan ]; then
  # The thread-sanitizer run takes only the tests labelled threads.
  cmake --build "$root/build/$kind" -j"$(nproc)" --target tests-threads
  exit 0
fi
cmake --build "$root/build/$kind" -j"$(nproc)"

#!/usr/bin/env bash
# Sets up the machine, then builds and runs every test: the release build, the
# address+undefined sanitizer build (each also with every test program run
# whole, shuffled and repeated), the thread-sanitizer run of the threaded
# components, the layer check, the map check (ARCHITECTURE.md, and the
# library graph docs/libraries.txt against the build), the checks of the
# simulation libraries for fused multiply-adds and C library maths calls, and
# a short run of every fuzz target (clang's libFuzzer, address+undefined).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/Tools/Scripts/setup.sh"
jobs=$(nproc)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/Tools/Scripts/lsan.supp
export TSAN_OPTIONS=suppressions=$root/Tools/Scripts/tsan.supp
for kind in release asan tsan; do
  echo "== build $kind"
  "$root/Tools/Scripts/build.sh" "$kind"
done
echo "== layer check"
"$root/Tools/Scripts/check_layers.sh" "$root/build/release"
echo "== map check (ARCHITECTURE.md, stand-ins, the library graph)"
"$root/Tools/Scripts/check_map.sh" "$root/build/release"
echo "== fma and libm check"
"$root/Tools/Scripts/check_fma.sh" "$root/build/release/simulation-libs.txt"
echo "== tests (release)"
ctest --test-dir "$root/build/release" --output-on-failure -j"$jobs"
echo "== tests run whole (release)"
"$root/Tools/Scripts/run_whole.sh" "$root/build/release"
echo "== tests (address+undefined sanitizers)"
ctest --test-dir "$root/build/asan" --output-on-failure -j"$jobs"
echo "== tests run whole (address+undefined sanitizers)"
"$root/Tools/Scripts/run_whole.sh" "$root/build/asan"
echo "== tests (thread sanitizer, threaded components)"
ctest --test-dir "$root/build/tsan" --output-on-failure -j"$jobs" -L threads --no-tests=ignore
echo "== fuzz targets (5 seconds each, all at once)"
"$root/Tools/Scripts/build.sh" fuzz
"$root/Tools/Fuzz/run.sh" "$root/build/fuzz" 5

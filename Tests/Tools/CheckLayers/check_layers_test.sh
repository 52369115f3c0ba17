#!/usr/bin/env bash
# The layer check passes on the project and fails, naming file and line, on
# a tree with a planted upward include (and on an include of Tests/).
set -euo pipefail
script=$1
root=$2
"$script" --root "$root" >/dev/null || { echo "the project itself fails the layer check"; "$script" --root "$root"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/Tools/Scripts" "$tmp/Source/Platform/Clock" "$tmp/Source/QvSystem/QvMaths" "$tmp/Source/Game/Game"
cp "$root/Tools/Scripts/layers.txt" "$tmp/Tools/Scripts/"
printf '#pragma once\n' > "$tmp/Source/QvSystem/QvMaths/QvMaths.h"
printf '#include "Platform/Clock/Clock.h"\n' > "$tmp/Source/QvSystem/QvMaths/Down.cpp"
printf '#pragma once\n' > "$tmp/Source/Platform/Clock/Clock.h"
"$script" --root "$tmp" >/dev/null || { echo "a downward include was refused"; exit 1; }
printf '// the clock\n#include <cstdint>\n#include "QvSystem/QvMaths/QvMaths.h"\n' > "$tmp/Source/Platform/Clock/Clock.cpp"
printf '#include "Tests/TestSupport/Helper.h"\n' > "$tmp/Source/Game/Game/Game.cpp"
if out=$("$script" --root "$tmp"); then echo "planted upward includes passed"; exit 1; fi
echo "$out" | grep -q '^Source/Platform/Clock/Clock.cpp:3: platform includes "QvSystem/QvMaths/QvMaths.h" of the later layer engine$' \
  || { echo "no finding for the upward include:"; echo "$out"; exit 1; }
echo "$out" | grep -q '^Source/Game/Game/Game.cpp:1: includes "Tests/TestSupport/Helper.h" of Tests/$' \
  || { echo "no finding for the include of Tests/:"; echo "$out"; exit 1; }
echo "layer check test passed"

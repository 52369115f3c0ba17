#!/usr/bin/env bash
# The layer check passes on the project and on a small clean tree, and fails,
# naming the files, on each fault planted in a copy of that tree: an include
# that runs up a layer, an include of Tests/, an include that runs up a
# sub-layer, a CMakeLists.txt that names a source outside its folder, and a
# cycle in the include graph between folders.
set -euo pipefail
script=$1
root=$2
"$script" --root "$root" >/dev/null || { echo "the project itself fails the layer check"; "$script" --root "$root"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The clean tree: two layers, and a game layer of three sub-layers; the match
# keeps a sub-folder without a CMakeLists.txt of its own, which is part of it;
# nothing includes the controls, so an include of them closes no cycle.
clean=$tmp/clean
put() { mkdir -p "$(dirname "$clean/$1")"; printf "$2" > "$clean/$1"; }
put Tools/Scripts/layers.txt 'platform  Platform\nengine    QvSystem\ngame      Ball/Ball Team\ngame      Player Control\ngame      Game/Game\n'
put Source/Platform/Clock/CMakeLists.txt 'zentro_library(PlatformClock SOURCES Clock.cpp)\n'
put Source/Platform/Clock/Clock.h '#pragma once\n'
put Source/QvSystem/QvMaths/CMakeLists.txt '# not ../Other.cpp\nzentro_library(QvMaths SOURCES QvMaths.cpp)\n'
put Source/QvSystem/QvMaths/QvMaths.h '#pragma once\n'
put Source/QvSystem/QvMaths/QvMaths.cpp '#include "QvMaths.h"\n'
put Source/Ball/Ball/CMakeLists.txt 'zentro_library(Ball SOURCES Ball.cpp)\n'
put Source/Ball/Ball/Ball.h '#pragma once\n'
put Source/Ball/Ball/Ball.cpp '#include "Ball/Ball/Ball.h"\n#include "QvSystem/QvMaths/QvMaths.h"\n'
put Source/Team/CMakeLists.txt 'zentro_library(Team SOURCES Team.cpp)\n'
put Source/Team/Team.h '#pragma once\n#include "Ball/Ball/Ball.h"\n'
put Source/Team/Team.cpp '#include "Team/Team.h"\n'
put Source/Player/CMakeLists.txt 'zentro_library(Player SOURCES Player.cpp)\n'
put Source/Player/Player.h '#pragma once\n#include "Team/Team.h"\n'
put Source/Player/Player.cpp '#include "Player/Player.h"\n#include "Ball/Ball/Ball.h"\n'
put Source/Control/CMakeLists.txt 'zentro_library(Control SOURCES Control.cpp)\n'
put Source/Control/Control.h '#pragma once\n'
put Source/Game/Game/CMakeLists.txt 'zentro_library(Game SOURCES Game.cpp Sub/Part.cpp ${CMAKE_CURRENT_BINARY_DIR}/Made.cpp)\n'
put Source/Game/Game/Game.h '#pragma once\n#include "Player/Player.h"\n'
put Source/Game/Game/Game.cpp '#include "Game/Game/Game.h"\n#include "Game/Game/Sub/Part.h"\n'
put Source/Game/Game/Sub/Part.h '#pragma once\n'
put Source/Game/Game/Sub/Part.cpp '#include "Game/Game/Game.h"\n'
out=$("$script" --root "$clean") || { echo "the clean tree was refused:"; echo "$out"; exit 1; }

# One case a line: the name, a file of the copy and what is written there (it
# replaces the file), and the one finding the check must report for it.
cases=(
  'upward include|Source/Platform/Clock/Clock.cpp|// the clock\n#include <cstdint>\n#include "QvSystem/QvMaths/QvMaths.h"\n|Source/Platform/Clock/Clock.cpp:3: platform includes "QvSystem/QvMaths/QvMaths.h" of the later layer engine'
  'include of Tests|Source/Game/Game/Game.cpp|#include "Tests/TestSupport/Helper.h"\n|Source/Game/Game/Game.cpp:1: includes "Tests/TestSupport/Helper.h" of Tests/'
  'sub-layer|Source/Ball/Ball/Ball.cpp|#include "Ball/Ball/Ball.h"\n#include "Control/Control.h"\n|Source/Ball/Ball/Ball.cpp:2: Ball/Ball (game 1) includes "Control/Control.h" of Control, a later sub-layer (game 2)'
  'source outside|Source/Player/CMakeLists.txt|zentro_library(Player\n  SOURCES Player.cpp ../Team/Team.cpp)\n|Source/Player/CMakeLists.txt:2: names "../Team/Team.cpp", outside Source/Player'
  'include cycle|Source/Ball/Ball/Ball.h|#pragma once\n#include "Team/Team.h"\n|include cycle: Ball/Ball -> Team -> Ball/Ball (Source/Ball/Ball/Ball.h:2 includes "Team/Team.h"; Source/Team/Team.h:2 includes "Ball/Ball/Ball.h")'
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file text finding <<<"$c"
  tree=$tmp/case
  rm -rf "$tree"; cp -r "$clean" "$tree"
  printf "$text" > "$tree/$file"
  if out=$("$script" --root "$tree"); then echo "$name: the planted fault passed"; exit 1; fi
  echo "$out" | grep -qxF "$finding" || { echo "$name: no finding \"$finding\" in:"; echo "$out"; exit 1; }
  echo "$out" | grep -qx 'layer check: FAILED, 1 finding(s)' || { echo "$name: more than the one finding:"; echo "$out"; exit 1; }
done
echo "layer check test passed"

#!/bin/sh
# The tray size is one number (TripleGame::kSlots in games/tripletile/rules/TileRules.hpp). This builds
# a copy of the tree with only that number changed and runs the game's rules and whole-app tests there,
# to show that the game, its tray on screen, its solver and the tests' expectations all follow it.
#
#   tools/tripletile_gen/tray_size_check.sh [SLOTS [CMAKE_ARGS...]]     (default: 8 slots)
#
# CMAKE_ARGS configure the copy's build (default: a Release build, with ccache when there is one).
# TRAY_CHECK_DIR: where the copy and its build go (default: a new temporary folder, removed after).
# JOBS: build jobs (default 3).
#
# Left out: the checks that re-measure the shipped levels against the shares their manifest records
# (TileShippedLevels.ASampleReMeasuresAsItShipped and the data tests). Those shares were proven for the
# shipped tray; a new tray ships with levels remade and proven again by tripletile_gen.
set -eu

slots=${1:-8}
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
src=$(git -C "$here" rev-parse --show-toplevel)
work=${TRAY_CHECK_DIR:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
copy="$work/src"
mkdir -p "$copy"

# The tracked files as they are now in the working tree.
(cd "$src" && git ls-files -z | tar --null -T - -cf -) | tar xf - -C "$copy"

rules="$copy/games/tripletile/rules/TileRules.hpp"
sed -i "s/static constexpr int kSlots = [0-9]*;/static constexpr int kSlots = $slots;/" "$rules"
if ! grep -q "static constexpr int kSlots = $slots;" "$rules"; then
  echo "tray_size_check: the tray constant was not found in $rules" >&2
  exit 2
fi
changed=$(diff -r "$src/games" "$copy/games" | grep -c '^>' || true)
echo "tray_size_check: kSlots = $slots, $changed line changed in the copy"

if [ $# -eq 0 ]; then
  set -- -DCMAKE_BUILD_TYPE=Release
  if command -v ccache >/dev/null 2>&1; then
    set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
  fi
fi
cmake -S "$copy" -B "$copy/build/traycheck" -G Ninja "$@" >"$work/configure.log"
cmake --build "$copy/build/traycheck" -j "${JOBS:-3}" --target tripletile_rules_tests tripletile_game_tests

cd "$copy/build/traycheck"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
./tests/games/tripletile/tripletile_rules_tests --gtest_brief=1 \
  --gtest_filter='-TileShippedLevels.ASampleReMeasuresAsItShipped'
./tests/games/tripletile/game/tripletile_game_tests --gtest_brief=1
echo "tray_size_check: the Triple Tile tests pass with a tray of $slots slots"

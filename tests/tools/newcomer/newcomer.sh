#!/bin/sh
# A game added as CONTRIBUTING.md says, with nothing outside its folder touched, is visited by the walks
# every game joins. The test tree's own game (tests/testgames/seamgame: a declaration, a template, rules
# and its part of the move-path walk) stands for the newcomer: no file outside its folder names it, the
# build lists it, the move-path walk has an instance of its own for it (run as the ctest entry
# SeamGame/MovePath/0.*) and, given the frame bench, the bench has its rows (among the test games'
# rows: the program the bench measures is built without test games).
# Usage: newcomer.sh SOURCE_ROOT MOVE_PATH_TESTS [BENCH_FRAMES]
root=${1:?usage: newcomer.sh SOURCE_ROOT MOVE_PATH_TESTS}
walk=${2:?usage: newcomer.sh SOURCE_ROOT MOVE_PATH_TESTS}
folder=tests/testgames/seamgame
failed=0
# Its names: the folder (the library, the namespace) and what it builds (its lamps and their rules).
outside=$(cd "$root" && grep -rIlE 'seamgame|SeamLamp|LampRow' engine hub games app tools tests bench fuzz cmake scripts \
            CMakeLists.txt 2>/dev/null | grep -v "^$folder/" | grep -v '^tests/tools/newcomer/')
if [ -n "$outside" ]; then
  echo "files outside $folder name the game:"
  echo "$outside"
  failed=1
fi
if ! "$walk" --gtest_list_tests | grep -q '^SeamGame/MovePath/'; then
  echo "the move-path walk has no instance for the game added in $folder"
  failed=1
fi
bench=${3:-}
if [ -n "$bench" ] && ! "$bench" --list-test-games | grep -q '^Seam Test'; then
  echo "the frame bench has no rows for the game added in $folder"
  failed=1
fi
[ $failed -eq 0 ] && echo "the game of $folder is its folder alone and the move-path walk${bench:+ and the frame bench} visit it"
exit $failed

#!/bin/sh
# The check for hand lists of the games (scripts/check-game-lists.sh) on small trees of its own: ten
# games, each with its declaration, and a file outside games/ naming some of them. Ten named by id or
# by folder path fails naming the file; nine, or ten inside games/, passes.
# Usage: game_lists_trees.sh SOURCE_ROOT
src=${1:?usage: game_lists_trees.sh SOURCE_ROOT}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

tree() {
  t=$work/$1
  mkdir -p "$t/scripts" "$t/tests/walk" "$t/bench"
  cp "$src/scripts/check-game-lists.sh" "$t/scripts/"
  for i in 0 1 2 3 4 5 6 7 8 9; do
    mkdir -p "$t/games/game$i"
    printf 'QUORVALE_GAME(game%s) {\n  static const Quorvale::GameDeclaration d{\n      .id = "Tile%s",\n  };\n  return d;\n}\n' \
      "$i" "$i" >"$t/games/game$i/Game$i.cpp"
  done
  echo "$t"
}
# ids FIRST LAST: the quoted hub ids of games FIRST to LAST, one a line, as a hand list holds them.
ids() {
  for i in $(seq "$1" "$2"); do printf '    {"Tile%s", %s},\n' "$i" "$i"; done
}
expect() {  # NAME pass|fail [FILE]
  out=$(sh "$work/$1/scripts/check-game-lists.sh" "$work/$1" 2>&1)
  rc=$?
  if [ "$2" = pass ] && [ $rc -ne 0 ]; then
    echo "tree $1 should pass: $out"
    failed=1
  elif [ "$2" = fail ] && { [ $rc -ne 1 ] || ! echo "$out" | grep -q "$3"; }; then
    echo "tree $1 should fail naming $3 (rc $rc): $out"
    failed=1
  fi
}

t=$(tree ten_ids)
ids 0 9 >"$t/tests/walk/Walk.cpp"
expect ten_ids fail tests/walk/Walk.cpp

t=$(tree ten_paths)
for i in 0 1 2 3 4 5 6 7 8 9; do printf '#include "games/game%s/Game.hpp"\n' "$i"; done >"$t/bench/Bench.cpp"
expect ten_paths fail bench/Bench.cpp

t=$(tree nine)
ids 0 8 >"$t/tests/walk/Walk.cpp"
expect nine pass

t=$(tree inside_games)
ids 0 9 >"$t/games/game0/AllOfThem.cpp"
# An id that only contains another's is not that game ("Tile1" in "Tile10").
printf '"Tile10" "Tile11" "game1" "games/game" "Tile"\n' >"$t/tests/walk/Near.cpp"
expect inside_games pass

[ $failed -eq 0 ] && echo "the hand-list check fails on each list and passes the rest"
exit $failed

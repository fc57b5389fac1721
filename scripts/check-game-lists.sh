#!/bin/sh
# No hand list of the games outside games/: a file of code or build outside the game folders that names
# ten or more games (by their folder, as a path "games/<folder>/", or by their hub id in quotes, "<id>",
# as their declarations give it) is a list that a new game would be missing from. The list of the games
# is the one the build makes from their declarations (hub_game_list); a walk, a test or a bench that
# visits every game takes each game's part from the game's own folder (hub_test_part).
# Prints each such file with the games it names and exits 1; exits 0 when there is none.
# Usage: scripts/check-game-lists.sh [ROOT]   (ROOT holds games/; the project's root by default)
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
[ -d games ] || { echo "no games/ below $root"; exit 2; }
limit=10
# One line a game: its folder and its hub id (none for a folder without a declaration).
games=$(for d in games/*/; do
  f=$(basename "$d")
  id=$(grep -rhoE '^[[:space:]]*\.id = "[^"]+"' "$d" --include='*.cpp' --include='*.hpp' 2>/dev/null | head -1 |
       sed -E 's/.*"([^"]+)".*/\1/')
  echo "$f ${id:-}"
done)
dirs=
for d in engine hub app tools tests bench fuzz cmake scripts; do
  [ -d "$d" ] && dirs="$dirs $d"
done
# shellcheck disable=SC2086
{ [ -n "$dirs" ] && find $dirs -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' -o -name '*.cmake' \
       -o -name 'CMakeLists.txt' -o -name '*.sh' -o -name '*.py' \) ! -path 'scripts/check-game-lists.sh'
  [ -f CMakeLists.txt ] && echo CMakeLists.txt; } |
awk -v games="$games" -v limit="$limit" '
BEGIN {
  n = split(games, lines, "\n")
  for (i = 1; i <= n; i++) {
    split(lines[i], w, " ")
    folder[i] = w[1]
    id[i] = w[2]
  }
}
{
  file = $0
  seen = 0
  names = ""
  delete hit
  while ((getline line < file) > 0)
    for (i = 1; i <= n; i++) {
      if (hit[i]) continue
      if (index(line, "games/" folder[i] "/") || (id[i] != "" && index(line, "\"" id[i] "\""))) {
        hit[i] = 1
        seen++
        names = names " " folder[i]
      }
    }
  close(file)
  if (seen >= limit) {
    print "a hand list of " seen " games: " file " (" substr(names, 2) ")"
    bad = 1
  }
}
END { exit bad }
'
status=$?
[ $status -eq 0 ] && echo "no hand list of the games outside games/"
exit $status

#!/bin/sh
# The layer and format checks on small trees of their own: a copy of the scripts and a few files. Each
# tree with a hole must fail naming the file that makes it; the good tree must pass.
# Usage: bad_trees.sh SOURCE_ROOT
src=${1:?usage: bad_trees.sh SOURCE_ROOT}
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failed=0

# A tree in which every layer includes only what it may.
good_tree() {
  t=$1
  mkdir -p "$t/scripts" "$t/engine/core" "$t/engine/render" "$t/engine/ui" "$t/hub/services" "$t/hub/menu" "$t/games/alpha/parts" \
           "$t/games/beta" "$t/app"
  cp "$src/scripts/check-layers.sh" "$src/scripts/check-format.sh" "$t/scripts/"
  cp "$src/.clang-format" "$t/"
  printf '#pragma once\nint Core();\n' >"$t/engine/core/Core.hpp"
  printf '#pragma once\n#include "engine/core/Core.hpp"\nint Draw();\n' >"$t/engine/render/Draw.hpp"
  printf '#pragma once\n#include "../render/Draw.hpp"\n#include "engine/core/Core.hpp"\nint Panel();\n' \
    >"$t/engine/ui/Panel.hpp"
  printf '#pragma once\n#include "engine/core/Core.hpp"\nint Service();\n' >"$t/hub/services/Service.hpp"
  printf '#include "hub/services/Service.hpp"\n\n#include <string>\n\nint Service() { return Core(); }\n' \
    >"$t/hub/services/Service.cpp"
  printf '#pragma once\nint Alpha();\n' >"$t/games/alpha/Alpha.hpp"
  printf '#include "Alpha.hpp"\n\n#include "hub/services/Service.hpp"\n\nint Alpha() { return Service(); }\n' \
    >"$t/games/alpha/Alpha.cpp"
  printf '#pragma once\n#include "../Alpha.hpp"\n' >"$t/games/alpha/parts/Part.hpp"
  printf '#pragma once\nint Beta();\n' >"$t/games/beta/Beta.hpp"
  printf '#pragma once\n#include "games/alpha/Alpha.hpp"\n#include "games/beta/Beta.hpp"\nint Menu();\n' \
    >"$t/hub/menu/Menu.hpp"
  printf '#include "hub/menu/Menu.hpp"\n\nint main() { return Menu(); }\n' >"$t/app/main.cpp"
}

# expect NAME SCRIPT fail|pass [FILE]: runs the tree's own copy of SCRIPT on the tree work/NAME.
expect() {
  name=$1 script=$2 want=$3 file=$4
  out=$(sh "$work/$name/scripts/$script" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL $name: $script should pass, exit $rc:"
    echo "$out" | sed 's/^/    /'
    failed=1
  elif [ "$want" = fail ] && { [ $rc -ne 1 ] || ! echo "$out" | grep -qF "$file"; }; then
    echo "FAIL $name: $script should fail naming $file, exit $rc:"
    echo "$out" | sed 's/^/    /'
    failed=1
  else
    echo "ok   $name: $script ${want}ed${file:+ naming $file}"
  fi
}

# layer_case NAME FILE LINE: the good tree with LINE added to FILE.
layer_case() {
  good_tree "$work/$1"
  printf '%s\n' "$3" >>"$work/$1/$2"
  expect "$1" check-layers.sh fail "$2"
}

good_tree "$work/good"
expect good check-layers.sh pass
layer_case game_up_into_menu games/alpha/Alpha.cpp '#include "../../hub/menu/Menu.hpp"'
layer_case game_deeper_up_into_menu games/alpha/parts/Part.hpp '#include "../../../hub/menu/Menu.hpp"'
layer_case game_into_other_game games/alpha/Alpha.cpp '#include "../beta/Beta.hpp"'
layer_case game_through_services games/alpha/Alpha.cpp '#include "hub/services/../menu/Menu.hpp"'
layer_case game_into_app games/alpha/Alpha.hpp '#include <app/main.cpp>'
layer_case services_dotdot_into_menu hub/services/Service.cpp '#include "hub/services/../menu/Menu.hpp"'
layer_case services_into_game hub/services/Service.hpp '#include "games/alpha/Alpha.hpp"'
layer_case engine_into_hub engine/core/Core.hpp '#include "hub/services/Service.hpp"'
layer_case engine_into_game engine/core/Core.hpp '  #  include "../../games/beta/Beta.hpp"'
layer_case menu_into_app hub/menu/Menu.hpp '#include "app/main.cpp"'
# The engine's floors: core below render below ui, and a folder that has no floor yet.
layer_case engine_core_into_ui engine/core/Core.hpp '#include "engine/ui/Panel.hpp"'
layer_case engine_render_into_ui engine/render/Draw.hpp '#include "../ui/Panel.hpp"'
layer_case engine_core_into_render engine/core/Core.hpp '#include "engine/render/../render/Draw.hpp"'
good_tree "$work/engine_folder_without_floor"
mkdir -p "$work/engine_folder_without_floor/engine/newfolder"
printf '#include "engine/core/Core.hpp"\n' >"$work/engine_folder_without_floor/engine/newfolder/New.cpp"
expect engine_folder_without_floor check-layers.sh fail engine/newfolder/New.cpp

# The format check in a git work tree: what git tracks, and a newcomer's file not yet added.
if command -v clang-format >/dev/null 2>&1 && command -v git >/dev/null 2>&1; then
  git_tree() {
    good_tree "$work/$1"
    (cd "$work/$1" && git init -q . && printf 'ignored/\n' >.gitignore && git add -A) || exit 2
  }
  git_tree format_good
  mkdir -p "$work/format_good/ignored"
  printf 'int  ignored( ){return 0;}\n' >"$work/format_good/ignored/Ignored.cpp"
  expect format_good check-format.sh pass
  git_tree format_untracked
  printf 'int  newcomer( ){return 0;}\n' >"$work/format_untracked/games/beta/Newcomer.cpp"
  expect format_untracked check-format.sh fail games/beta/Newcomer.cpp
  git_tree format_tracked
  printf 'int  tracked( ){return 0;}\n' >>"$work/format_tracked/app/main.cpp"
  expect format_tracked check-format.sh fail app/main.cpp
else
  echo "FAIL clang-format or git is not installed: the format check cannot be tried"
  failed=1
fi
exit $failed

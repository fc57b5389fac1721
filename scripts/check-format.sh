#!/bin/sh
# Every C++ source is in the project's clang-format layout (.clang-format at the root). Names each file
# that is not and exits 1; exits 0 on a clean tree. Fix with: clang-format -i FILE...
# Usage: scripts/check-format.sh [ROOT]   (the sources of ROOT that git tracks or would track: new files
# not yet added count, ignored ones do not; the project's root by default; every source below ROOT when
# it is not a git work tree)
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (Debian: apt-get install clang-format)"
  exit 2
fi
list() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.hpp' '*.h' '*.cc'
  else
    find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) -print0
  fi
}
bad=$(list | xargs -0 -r -n 40 -P 4 clang-format --dry-run --Werror 2>&1 |
      sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "not in the project's clang-format layout (run clang-format -i on them):"
  echo "$bad" | sed 's|^\./||; s|^|  |'
  exit 1
fi
echo "format holds: every source is clang-formatted"

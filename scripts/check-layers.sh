#!/bin/sh
# Games reach the hub through hub/services only: no file under games/ includes hub/menu/ or another
# game's headers. Prints each offending line and exits 1; exits 0 on a clean tree.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT holds games/; the project's root by default)
root=${1:-$(dirname "$0")/..}
status=0
for dir in "$root"/games/*/; do
  [ -d "$dir" ] || continue
  game=$(basename "$dir")
  hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](hub/menu/|games/)' "$dir" \
           --include='*.cpp' --include='*.hpp' --include='*.h' --include='*.cc' |
         grep -vE "[<\"]games/$game/" )
  if [ -n "$hits" ]; then
    echo "$hits" | sed "s|^$root/||; s|^|against the layers: |"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layers hold: no game includes hub/menu or another game"
exit $status

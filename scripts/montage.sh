#!/usr/bin/env bash
# Remakes docs/montage.png, the README's picture of the hub and its games: each game entered from the
# hub's tile in a headless hub of its own, shot once its first level shows, the shots laid out by
# tools/montage. Run it again when the art changes.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target hub montage >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -z "${MONTAGE_KEEP:-}" ] || trap - EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# tile, then the script lines that bring its first level into view (a first-run guide closed)
shots=(
  "hub|"
  "Sortball|tap OK"
  "Pin|"
  "Unblock|"
  "NumberConnect|"
  "Onestroke|"
  "TRZ|"
  "RollBall|"
  "Jewel|"
  "Tesselot|"
  "Light|"
  "Monkey|wait 4"
  "SD|wait 4"
  "Bullet|"
  "Paint|"
)
pids=()
for entry in "${shots[@]}"; do
  tile=${entry%%|*}
  extra=${entry#*|}
  {
    echo "wait 5"
    [ "$tile" = hub ] || { echo "tap Games/$tile"; echo "wait 5"; }
    [ -z "$extra" ] || tr ';' '\n' <<<"$extra"
    echo "wait 1"
    echo "screenshot $work/$tile.png"
  } >"$work/$tile.txt"
  "$build/app/hub" --headless --seed 1 --data-dir "$work/data-$tile" --script "$work/$tile.txt" \
    >"$work/$tile.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    tile=${shots[$i]%%|*}
    echo "montage: the shot of $tile failed:" >&2
    cat "$work/$tile.log" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
files=()
for entry in "${shots[@]}"; do files+=("$work/${entry%%|*}.png"); done
mkdir -p docs
"$build/tools/montage/montage" docs/montage.png 5 160 "${files[@]}"
echo "wrote docs/montage.png"

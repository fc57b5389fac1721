#!/bin/sh
# The layers reach only downwards: engine <- hub/services <- games/* <- hub/menu <- app.
#   engine       includes nothing of hub/, games/ or app/;
#   hub/services includes nothing of hub/menu, games/ or app/;
#   a game       includes nothing of hub/ but hub/services, nothing of app/ and no other game;
#   hub/menu     includes nothing of app/.
# The engine's own folders stand on floors, each including only the floors below it (and itself):
#   1 json   2 core   3 input, audio, physics   4 data (templates read from files, physics fields)
#   5 render (the world's drawing)   6 ui (the interface, drawn with render)
#   7 anim, tween, frame (the frame's drawing: world, then interface)   8 fx, device   9 app (the shell).
# What two floors share lives on the lower one (RectPlacement: a rectangle's anchors in engine/core, the
# interface's RectTransform carrying them). A new engine folder takes a floor here; until then the
# check names it.
# Each include is resolved before it is judged, as the compiler finds it (a quoted one beside its file
# first, then from the root) and with "." and ".." taken out, so "../../hub/menu/X.hpp" and
# "hub/services/../menu/X.hpp" are seen for what they are. An include found nowhere is judged by every
# place it could mean. Prints each offending line and exits 1; exits 0 on a clean tree.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT holds engine/, hub/, games/, app/; the project's root by default)
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
dirs=
for d in engine hub games app; do
  [ -d "$d" ] && dirs="$dirs $d"
done
[ -n "$dirs" ] || { echo "no engine/, hub/, games/ or app/ below $root"; exit 2; }
# shellcheck disable=SC2086
find $dirs -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) \
     -exec grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' {} + |
awk '
BEGIN {
  n = split("json:1 core:2 input:3 audio:3 physics:3 data:4 render:5 ui:6 anim:7 tween:7 frame:7 fx:8 device:8 app:9", fl, " ")
  for (i = 1; i <= n; i++) {
    split(fl[i], kv, ":")
    floor[kv[1]] = kv[2]
  }
}
# The path with empty parts, "." and ".." taken out; "" when it climbs above the root.
function norm(p,   n, parts, out, i, k, s) {
  n = split(p, parts, "/")
  k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") {
      if (k == 0) return ""
      k--
      continue
    }
    out[++k] = parts[i]
  }
  s = ""
  for (i = 1; i <= k; i++) s = s (i > 1 ? "/" : "") out[i]
  return s
}
function exists(p,   line, r) {
  if (p == "") return 0
  r = (getline line < p)
  close(p)
  return r >= 0
}
# engine/FOLDER, services, menu, hub (the rest of hub/), game:NAME, app; "" for anything else.
function layer(p,   n, parts) {
  n = split(p, parts, "/")
  if (n < 2) return ""
  if (parts[1] == "engine") return n > 2 ? "engine/" parts[2] : "engine/"
  if (parts[1] == "app") return parts[1]
  if (parts[1] == "hub") return n > 2 && (parts[2] == "services" || parts[2] == "menu") ? parts[2] : "hub"
  if (parts[1] == "games") return n > 2 ? "game:" parts[2] : ""
  return ""
}
# Why engine folder `from` may not include engine folder `to`; "" when it may.
function engineAgainst(from, to,   f, t) {
  f = substr(from, 8)
  t = substr(to, 8)
  if (!(f in floor)) return "engine/" f " stands on no floor: give it one in scripts/check-layers.sh"
  if (!(t in floor)) return "engine/" t " stands on no floor: give it one in scripts/check-layers.sh"
  if (floor[t] >= floor[f])
    return "engine/" f " (floor " floor[f] ") includes only the floors below it; engine/" t " is floor " floor[t]
  return ""
}
# Why `from` may not include `to`; "" when it may.
function against(from, to) {
  if (to == "" || to == from) return ""
  if (from ~ /^engine\// && to !~ /^engine\//) return "the engine includes nothing above it"
  if (from ~ /^engine\//) return engineAgainst(from, to)
  if (from == "services" && to !~ /^engine\//) return "hub/services includes only the engine"
  if (from ~ /^game:/) {
    if (to ~ /^game:/) return "a game includes no other game"
    if (to !~ /^engine\// && to != "services") return "a game reaches the hub through hub/services only"
  }
  if (from == "menu" && to == "app") return "hub/menu includes nothing of app/"
  return ""
}
{
  # path:line:text
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2)
  lineno = rest; sub(/:.*/, "", lineno)
  text = substr(rest, length(lineno) + 2)
  if (!match(text, /[<"][^<>"]*[>"]/)) next
  inc = substr(text, RSTART + 1, RLENGTH - 2)
  if (inc == "" || substr(inc, 1, 1) == "/") next
  here = file; sub(/\/[^\/]*$/, "", here)
  beside = substr(text, RSTART, 1) == "\"" ? norm(here "/" inc) : ""
  fromroot = norm(inc)
  n = 0
  if (exists(beside)) cand[++n] = beside
  else if (exists(fromroot)) cand[++n] = fromroot
  else {
    if (beside != "") cand[++n] = beside
    if (fromroot != "") cand[++n] = fromroot
  }
  from = layer(file)
  for (i = 1; i <= n; i++) {
    why = against(from, layer(cand[i]))
    if (why != "") {
      print "against the layers: " file ":" lineno ": " text " (" cand[i] ": " why ")"
      bad = 1
      break
    }
  }
}
END { exit bad }
'
status=$?
[ $status -eq 0 ] && echo "layers hold: engine <- hub/services <- games <- hub/menu <- app, and the engine's floors"
exit $status

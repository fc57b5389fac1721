#pragma once
// Looks at what is on screen now and names the layout slips a player would see: a text drawn past its
// rectangle or cut by its mask, a button off the frame, under the banner or a bar, too small for a
// finger or overlapping another, a picture drawn over a text inside a button, a popup whose content runs
// into its title or buttons or leaves a wide empty band, something of the screen behind shown over a
// popup, a picture that says the opposite of its name, and board cells under the bars.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace Quorvale::Layout {

// What a screen is made of, beyond what the inspector finds by itself.
struct ScreenSpec {
  std::string name;                 // "dotpath/levels"
  std::vector<std::string> bars;    // objects (names or path suffixes) that cover the board's edges
  std::vector<std::string> cells;   // name prefixes of the board's cells
  std::vector<std::string> popups;  // popups (their roots) whose content is checked
  std::vector<std::string> hidden;  // what must not show here, by name or "tag:T" (the next piece on an end dialog)
  // Cells that are no objects of their own (a picture's pixels): names and screen rectangles.
  std::function<std::vector<std::pair<std::string, engine::Rect>>()> moreCells;
};

// An overlap that is meant: on screens whose name starts with `screen`, objects named `a` and `b`
// (either way round; "*" for any) are not reported for the rule `rule`.
struct Intended {
  const char* screen;
  const char* rule;
  const char* a;
  const char* b;
  const char* reason;
};

// The one table of overlaps that are meant, each with its reason.
const std::vector<Intended>& IntendedOverlaps();

// The slips on screen now, one line each, naming the screen and the objects.
std::vector<std::string> Inspect(const ScreenSpec& spec);

}  // namespace Quorvale::Layout

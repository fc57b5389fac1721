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
#include "hub/services/GameTour.hpp"

namespace Quorvale::Layout {

// What a screen is made of: a game declares it with its route (hub/services/GameTour.hpp).
using ScreenSpec = Tour::Screen;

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

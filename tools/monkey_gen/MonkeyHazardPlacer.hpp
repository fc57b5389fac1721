#pragma once
// Where the generator puts each hazard and moving obstacle: the timed ones across the intended rope
// (so the send rhythm matters), the standing ones on a shorter way the intended rope avoids (so the
// obvious drag is punished), beams shielded by the obstacles the intended rope hides behind.
#include <vector>

#include "tools/monkey_gen/MonkeyArchetypes.hpp"

namespace Quorvale::Monkey {

// One hazard of kind k (not the saws, pegs or trapped monkeys); false when nothing fits.
bool PlaceHazard(Kind k, Layout& l, Rng& r, const std::vector<P2>& intended, const std::vector<P2>& guard);
// The periods of every timed hazard and moving obstacle of the layout, seconds.
std::vector<float> HazardPeriods(const Layout& l);

}  // namespace Quorvale::Monkey

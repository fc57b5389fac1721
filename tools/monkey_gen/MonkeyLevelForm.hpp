#pragma once
// What a player sees of a monkey level, for telling levels apart and for counting the hazards they
// meet. LevelForm is the level's canonical form for the shared repeat check
// (tools/common/LevelRepeats.hpp): the post, the rope's end, the target, the blocks, pegs, saws,
// trapped monkeys and hazards in their places to a unit (a tenth of the screen's width), turns to
// 30 degrees, sizes to half a unit, the whole scene mirrored left to right or not (gravity pulls straight down, so the
// mirrored level plays the same). Timings, speeds and spin directions do not count (a player meets
// the same board with a faster saw as the level met before), nor do the backdrop, the bars' lengths
// or the monkey counts; a hole and a black hole are one (the same to the rules).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

inline constexpr float kFormStep = 1.f;
inline constexpr float kFormSizeStep = 0.5f;
inline constexpr float kFormTurnStep = 30.f;

// `shift` moves every step's edges by that share of a step. Two levels whose pieces lie within the
// tolerance of each other can still round apart where an edge falls between them; of the grids
// shifted by 0 and by a half, at most one has an edge between two values closer than half a step,
// so the check compares the levels in both (kFormShifts).
std::string LevelForm(const Layout& layout, float shift = 0);
inline constexpr float kFormShifts[] = {0.f, 0.5f};

// The hazard kinds in a level, by the key EachHazardKind gives each (holes and black holes apart).
std::set<std::string> HazardKindsIn(const Layout& layout);
// The same with holes and black holes as one kind ("holes"): the kinds a player tells apart.
std::set<std::string> HazardKindsMet(const Layout& layout);
// Every hazard kind the game registers, by key.
std::vector<std::string> EveryHazardKind();

// Pairs of kinds met together in one level, "a+b" with a before b.
std::set<std::string> KindPairs(const std::set<std::string>& kinds);

// Hazards per band of levels: how many levels hold each kind, the levels that mix two kinds or
// more, and the pairs of kinds met together in one of its levels (holes as one kind).
struct HazardBand {
  int first = 0, last = 0;
  std::map<std::string, int> levelsWith;  // kind key -> levels holding it
  int mixing = 0;                         // levels with two kinds or more (holes as one)
  std::set<std::string> pairs;            // pairs met in the band
};
// `kinds[n - 1]` are level n's kinds (HazardKindsIn); bands of `size` levels from level 1.
std::vector<HazardBand> HazardBands(const std::vector<std::set<std::string>>& kinds, int size);

}  // namespace Quorvale::Monkey

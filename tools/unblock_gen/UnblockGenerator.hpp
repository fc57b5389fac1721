#pragma once
// Finds levels by walking whole state components: a random layout is explored completely, every
// state gets its exact distance to a win, and the walk keeps mutating the deepest state found so
// far (moving one car elsewhere, swapping a car for another) to reach components with deep
// states, which random layouts alone almost never have.
#include <cstdint>
#include <vector>

#include "games/unblock/rules/UnblockComponent.hpp"
#include "games/unblock/rules/Unblock_CarMap.hpp"
#include "tools/unblock_gen/UnblockLayoutKey.hpp"
#include "tools/unblock_gen/UnblockRandom.hpp"

namespace Quorvale::Unblock::Gen {

// A component met by a walk, with one state drawn at random from each layer of interest.
struct UnblockComponentFind {
  int32_t cars = 0;
  int32_t depth = 0;                       // the component's largest distance
  int32_t firstDistance = 0;               // distance of byDistance[0]
  UnblockLayoutKey key;                    // the smallest layout key of the component
  std::vector<Unblock_CarMap> byDistance;  // minMoves = the state's exact distance
};

struct UnblockWalkSettings {
  int32_t steps = 200;        // mutations per walk
  size_t maxStates = 400000;  // larger components are skipped
  int32_t minDistance = 15;   // candidates below this are not kept
  int32_t maxDistance = 50;   // nor above this
};

class UnblockGenerator {
 public:
  // A walk from one random layout of `cars` cars. Every component it meets that reaches
  // minDistance is reported once, with a random state for each distance from minDistance to its
  // depth (capped at maxDistance).
  std::vector<UnblockComponentFind> Walk(uint64_t seed, int32_t cars, const UnblockWalkSettings& settings);

  // A random legal layout: the main car on its row, no other horizontal car on that row.
  static bool RandomLayout(UnblockRandom& rng, int32_t cars, Unblock_CarMap& out);
  // The layout with one car replaced by a random one (or the main car moved), same car count.
  static bool Mutate(UnblockRandom& rng, const Unblock_CarMap& from, Unblock_CarMap& out);

  // Explores the component of a layout; false when too big.
  bool Explore(const Unblock_CarMap& layout, size_t maxStates);
  const UnblockComponent& component() const { return component_; }

 private:
  UnblockComponent component_;
};

}  // namespace Quorvale::Unblock::Gen

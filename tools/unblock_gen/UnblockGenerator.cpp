/*
 * Searches for sliding-car boards by a seeded random walk: a random layout is changed a little at
 * each step, its cars are put in a fixed order, and the states reachable from it are explored.
 * Walk drives this and keeps sample positions at each wanted distance for every component it has
 * not yet reported. The results of an exploration stay in component_ until the next one replaces
 * them, so they must be read before that. One generator feeds all choices, so adding or moving a
 * draw changes everything after it.
 */
#include "tools/unblock_gen/UnblockGenerator.hpp"

#include <algorithm>
#include <set>

#include "games/unblock/rules/UnblockCarShape.hpp"
#include "games/unblock/rules/UnblockStateSpace.hpp"

namespace Quorvale::Unblock::Gen {

namespace {

constexpr int32_t kSide = 6;

// One bit per cell, numbered 6 * y + x: column 4 of row 2 is bit 16. The 36 cells fit in 64 bits,
// and the car must lie wholly on the board.
uint64_t CellsOf(const Unblock_CarPosition& piece) {
  uint64_t bits = 0;
  for (const UnblockPoint& c : UnblockCarShape::Cells(piece)) {
    bits |= uint64_t{1} << (6 * c.y + c.x);
  }
  return bits;
}

uint64_t Occupied(const Unblock_CarMap& map) {
  uint64_t bits = 0;
  for (const Unblock_CarPosition& p : map.pieces) bits |= CellsOf(p);
  return bits;
}

// Tries a few random places for one blocking car that fit in the free cells.
bool AddRandomCar(UnblockRandom& rng, Unblock_CarMap& map, uint64_t& occupied) {
  // After 64 misses it gives up even if a free place remains; map and occupied are then unchanged.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const bool horizontal = rng.Chance(0.5);
    const bool longCar = rng.Chance(0.28);
    const int32_t type = horizontal ? (longCar ? 4 : 2) : (longCar ? 5 : 3);
    const int32_t length = UnblockCarShape::LengthOf(type);
    Unblock_CarPosition piece;
    piece.pType = type;
    if (horizontal) {
      // A horizontal car on the exit row would only wall the main car in or behind.
      piece.y = rng.Range(0, kSide - 2);
      // Drawing from five rows and stepping over the main row reaches the other five evenly,
      // without a redraw.
      if (piece.y >= UnblockCarShape::kMainRow) ++piece.y;
      piece.x = rng.Range(0, kSide - length);
    } else {
      piece.x = rng.Range(0, kSide - 1);
      piece.y = rng.Range(0, kSide - length);
    }
    const uint64_t cells = CellsOf(piece);
    if ((cells & occupied) != 0) continue;
    occupied |= cells;
    map.pieces.push_back(piece);
    return true;
  }
  return false;
}

// Horizontal cars by row, then vertical cars by column, each line in order along it.
void SortByLine(Unblock_CarMap& map) {
  std::sort(map.pieces.begin(), map.pieces.end(), [](const Unblock_CarPosition& a, const Unblock_CarPosition& b) {
    const auto order = [](const Unblock_CarPosition& p) {
      const bool vertical = UnblockCarShape::AxisOf(p.pType) == UnblockAxis::VERTICLE;
      // Horizontal keys end at 55 and vertical ones start at 100, so the groups never mix. Cars
      // that do not overlap have different keys, which makes the order unique.
      return vertical ? 100 + 10 * p.x + p.y : 10 * p.y + p.x;
    };
    return order(a) < order(b);
  });
}

}  // namespace

// The count includes the main car. When a car finds no place the whole board is dropped and begun
// again; on false, out holds an unfinished board.
bool UnblockGenerator::RandomLayout(UnblockRandom& rng, int32_t cars, Unblock_CarMap& out) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    out = Unblock_CarMap{};
    const Unblock_CarPosition main(1, rng.Range(0, UnblockCarShape::kExitColumn - 1), UnblockCarShape::kMainRow,
                                   UnblockCarShape::kMainType);
    out.pieces.push_back(main);
    uint64_t occupied = CellsOf(main);
    while (static_cast<int32_t>(out.pieces.size()) < cars && AddRandomCar(rng, out, occupied)) {
    }
    if (static_cast<int32_t>(out.pieces.size()) == cars) return true;
  }
  return false;
}

// On false, out may be half changed and must not be used; Walk skips it, and the next call starts
// again from the layout it keeps.
bool UnblockGenerator::Mutate(UnblockRandom& rng, const Unblock_CarMap& from, Unblock_CarMap& out) {
  out = from;
  const auto count = static_cast<uint32_t>(out.pieces.size());
  if (rng.Chance(0.12)) {
    // Move the main car to another free place on its row.
    for (uint32_t i = 0; i < count; ++i) {
      if (out.pieces[i].pType != UnblockCarShape::kMainType) continue;
      Unblock_CarPosition main = out.pieces[i];
      // Taken off first so that its own cells do not block the move, then put back at the same
      // index.
      out.pieces.erase(out.pieces.begin() + i);
      const uint64_t occupied = Occupied(out);
      main.x = rng.Range(0, UnblockCarShape::kExitColumn - 1);
      if ((CellsOf(main) & occupied) != 0 || main.x == from.pieces[i].x) return false;
      out.pieces.insert(out.pieces.begin() + i, main);
      return true;
    }
    return false;
  }
  const int32_t swaps = rng.Chance(0.25) ? 2 : 1;
  for (int32_t s = 0; s < swaps; ++s) {
    uint32_t victim = rng.Below(count);
    // The main car must stay, so the next car goes instead; this needs at least two cars.
    if (out.pieces[victim].pType == UnblockCarShape::kMainType) victim = (victim + 1) % count;
    out.pieces.erase(out.pieces.begin() + victim);
    uint64_t occupied = Occupied(out);
    if (!AddRandomCar(rng, out, occupied)) return false;
  }
  return true;
}

bool UnblockGenerator::Explore(const Unblock_CarMap& layout, size_t maxStates) {
  const UnblockStateSpace space(layout);
  return component_.Explore(space, space.Initial(), maxStates);
}

std::vector<UnblockComponentFind> UnblockGenerator::Walk(uint64_t seed, int32_t cars,
                                                         const UnblockWalkSettings& settings) {
  std::vector<UnblockComponentFind> found;
  std::set<UnblockLayoutKey> reported;
  UnblockRandom rng(seed);
  Unblock_CarMap current;
  if (!RandomLayout(rng, cars, current)) return found;
  int32_t bestDepth = 0;
  Unblock_CarMap next = current;
  // Step 0 measures the starting layout itself. A failed change or exploration still uses up its
  // step.
  for (int32_t step = 0; step <= settings.steps; ++step) {
    if (step > 0 && !Mutate(rng, current, next)) continue;
    SortByLine(next);
    const UnblockStateSpace space(next);
    if (!component_.Explore(space, space.Initial(), settings.maxStates)) continue;
    const int32_t depth = component_.MaxDistance();
    if (depth < 1) continue;

    const auto& states = component_.states();
    // The reference and this picker read component_, so both hold only until the next Explore.
    const auto pick = [&](int32_t d) {
      const size_t size = component_.LayerSize(d);
      return states[component_.LayerState(d, rng.Below(static_cast<uint32_t>(size)))];
    };

    const int32_t top = std::min(depth, settings.maxDistance);
    if (top >= settings.minDistance) {
      // Cars sorted by line keep their order in every state of the component, so the smallest
      // packed state names the component whichever state the walk entered by.
      const UnblockLayoutKey key = UnblockLayoutKey::Of(space, *std::min_element(states.begin(), states.end()));
      if (reported.insert(key).second) {
        UnblockComponentFind find;
        find.cars = cars;
        find.depth = depth;
        find.firstDistance = settings.minDistance;
        find.key = key;
        // Entry i belongs to distance firstDistance + i: a minimum of 10 and a top of 12 give
        // three positions.
        for (int32_t d = settings.minDistance; d <= top; ++d) {
          find.byDistance.push_back(space.Decode(pick(d), d));
        }
        found.push_back(std::move(find));
      }
    }
    // Walk on from the deepest layer while the component stays about as deep: deep components
    // come in wide plateaus of near relatives.
    if (depth >= bestDepth - 1) {
      // With a best of 20, a depth of 19 is accepted but the mark stays at 20, so the walk cannot
      // slide down step by step.
      bestDepth = std::max(depth, bestDepth);
      current = space.Decode(pick(depth));
    }
  }
  return found;
}

}  // namespace Quorvale::Unblock::Gen

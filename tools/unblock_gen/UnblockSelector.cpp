/*
 * Keeps a growing pool of explored components and picks a complete level set out of it on request.
 * Add drops a component whose key is already known and files the pool index of a new one under its
 * car count. Select walks those index lists through Fill, and starts from fresh usage counts at
 * every call, so it can be run again after each batch and may choose differently once the pool has
 * grown.
 */
#include "tools/unblock_gen/UnblockSelector.hpp"

#include <algorithm>
#include <set>

namespace Quorvale::Unblock::Gen {

int32_t UnblockSelection::TotalMissing() const {
  // The spare counts as one level, so a total of 0 means that the spare has been found too.
  int32_t total = hasSpare ? 0 : 1;
  for (const UnblockCarCounts& band : missing) {
    for (int32_t n : band) total += n;
  }
  return total;
}

// find.cars must lie in kMinCars to kMaxCars, as it selects the list. The index is taken before
// the push, so it is the position the component is about to get.
void UnblockSelector::Add(UnblockComponentFind&& find) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), find.key);
  if (at != keys_.end() && *at == find.key) return;
  keys_.insert(at, find.key);
  byCars_[static_cast<size_t>(find.cars - kMinCars)].push_back(static_cast<uint32_t>(pool_.size()));
  pool_.push_back(std::move(find));
}

namespace {

struct Usage {
  std::vector<std::array<int32_t, kBands.size()>> perBand;
  std::vector<int32_t> total;
  std::set<UnblockLayoutKey> layouts;
};

// Takes up to `want` levels of the band from the components in `order`, cycling over the band's
// distances so that every distance gets its share while there are states for it. Components
// nobody used yet go first.
std::vector<Unblock_CarMap> Fill(const std::vector<UnblockComponentFind>& pool, const std::vector<uint32_t>& order,
                                 size_t band, int32_t want, Usage& usage) {
  std::vector<Unblock_CarMap> taken;
  const UnblockBand& spec = kBands[band];
  const auto distances = static_cast<size_t>(spec.maxMoves - spec.minMoves + 1);
  // Pass 0 takes only components that no band has used; pass 1 admits used ones until they reach
  // perComponent for this band.
  for (int pass = 0; pass < 2 && static_cast<int32_t>(taken.size()) < want; ++pass) {
    // Fresh cursors let pass 1 revisit what pass 0 skipped. Within a pass they only advance, so
    // the loop ends.
    std::vector<size_t> cursor(distances, 0);
    bool progress = true;
    while (progress && static_cast<int32_t>(taken.size()) < want) {
      progress = false;
      for (size_t k = 0; k < distances && static_cast<int32_t>(taken.size()) < want; ++k) {
        const int32_t d = spec.minMoves + static_cast<int32_t>(k);
        while (cursor[k] < order.size()) {
          const uint32_t index = order[cursor[k]++];
          const UnblockComponentFind& find = pool[index];
          // With firstDistance 15, a level of distance 21 sits at index 6.
          const int32_t at = d - find.firstDistance;
          if (at < 0 || at >= static_cast<int32_t>(find.byDistance.size())) continue;
          const bool used = pass == 0 ? usage.total[index] > 0 : usage.perBand[index][band] >= spec.perComponent;
          if (used) continue;
          const Unblock_CarMap& map = find.byDistance[static_cast<size_t>(at)];
          if (!usage.layouts.insert(UnblockLayoutKey::Of(map)).second) continue;
          ++usage.perBand[index][band];
          ++usage.total[index];
          taken.push_back(map);
          progress = true;
          break;
        }
      }
    }
  }
  return taken;
}

}  // namespace

UnblockSelection UnblockSelector::Select() const {
  UnblockSelection selection;
  Usage usage;
  usage.perBand.assign(pool_.size(), {});
  usage.total.assign(pool_.size(), 0);
  // Registered before any choice, so no generated level can repeat a fixed one.
  for (const UnblockFixedLevel& fixed : kFixed) {
    usage.layouts.insert(UnblockLayoutKey::Of(Unblock_CarMap::Parse(fixed.level)));
  }
  // Deep components are the scarce ones, so the deep arrays choose first.
  for (size_t band = kBands.size(); band-- > 0;) {
    for (int32_t c = 0; c < kCarCounts; ++c) {
      const int32_t want = kBands[band].wanted[static_cast<size_t>(c)];
      if (want == 0) continue;
      std::vector<Unblock_CarMap> taken = Fill(pool_, byCars_[static_cast<size_t>(c)], band, want, usage);
      selection.missing[band][static_cast<size_t>(c)] = want - static_cast<int32_t>(taken.size());
      for (Unblock_CarMap& map : taken) selection.levels[band].push_back(std::move(map));
    }
  }
  std::vector<Unblock_CarMap> spare =
      Fill(pool_, byCars_[static_cast<size_t>(kSpareCars - kMinCars)], kSpareBand, 1, usage);
  if (!spare.empty()) {
    selection.spare = std::move(spare.front());
    selection.hasSpare = true;
  }
  return selection;
}

}  // namespace Quorvale::Unblock::Gen

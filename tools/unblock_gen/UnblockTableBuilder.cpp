/*
 * Alternates between choosing levels and searching for more until nothing is missing, then turns
 * the choice into the finished arrays. Build asks the selector what is lacking, Schedule turns
 * that into a list of car counts, and RunBatch does one walk per entry. The result does not depend
 * on thread timing, because each walk is seeded by its job number and its finds are added in job
 * order.
 */
#include "tools/unblock_gen/UnblockTableBuilder.hpp"

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include "games/unblock/rules/UnblockSolver.hpp"

namespace Quorvale::Unblock::Gen {

namespace {

// Relative cost of finding one level of each array.
constexpr std::array<double, kBands.size()> kHardness{1.0, 2.0, 5.0, 16.0};

// Fisher-Yates from the back: the item at i - 1 is swapped with one drawn from positions 0 to i -
// 1. The order std::shuffle gives may differ between standard libraries; this one depends only on
// rng.
template <class T>
void Shuffle(std::vector<T>& items, UnblockRandom& rng) {
  for (size_t i = items.size(); i > 1; --i) {
    std::swap(items[i - 1], items[rng.Below(static_cast<uint32_t>(i))]);
  }
}

}  // namespace

// A count's weight is its missing levels times the hardness of their array: 3 missing in the first
// array and 2 in the last give 3 * 1 + 2 * 16 = 35. The result is empty when nothing is missing.
std::vector<int32_t> UnblockTableBuilder::Schedule(const UnblockSelection& selection, size_t jobs) {
  std::array<double, kCarCounts> weight{};
  double total = 0;
  for (size_t band = 0; band < kBands.size(); ++band) {
    for (size_t c = 0; c < kCarCounts; ++c) {
      weight[c] += kHardness[band] * selection.missing[band][c];
    }
  }
  if (!selection.hasSpare) weight[kSpareCars - kMinCars] += 1;
  for (double w : weight) total += w;
  std::vector<int32_t> cars;
  if (total <= 0) return cars;
  // Largest remainders, with at least one walk for every count that still misses levels.
  std::array<size_t, kCarCounts> share{};
  std::vector<std::pair<double, size_t>> remainders;
  size_t given = 0;
  for (size_t c = 0; c < kCarCounts; ++c) {
    if (weight[c] <= 0) continue;
    const double exact = weight[c] / total * static_cast<double>(jobs);
    // The minimum of 1 can push the sum past jobs: weights 1, 1, 1 and 97 with 64 jobs give 1 + 1
    // + 1 + 62 = 65. The batch is then slightly larger, and the loop below hands out nothing.
    share[c] = std::max<size_t>(1, static_cast<size_t>(exact));
    given += share[c];
    remainders.emplace_back(exact - static_cast<double>(share[c]), c);
  }
  // Stable, so equal remainders stay in car count order and the schedule is reproducible.
  std::stable_sort(remainders.begin(), remainders.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; given < jobs && !remainders.empty(); i = (i + 1) % remainders.size()) {
    ++share[remainders[i].second];
    ++given;
  }
  for (size_t c = 0; c < kCarCounts; ++c) {
    for (size_t n = 0; n < share[c]; ++n) cars.push_back(kMinCars + static_cast<int32_t>(c));
  }
  return cars;
}

std::vector<std::vector<UnblockComponentFind>> UnblockTableBuilder::RunBatch(const std::vector<int32_t>& cars,
                                                                             size_t firstJob) const {
  std::vector<std::vector<UnblockComponentFind>> results(cars.size());
  // Each job number is handed out once, and results already has its full size, so workers write to
  // separate elements without a lock.
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    UnblockGenerator generator;
    for (size_t job; (job = next++) < cars.size();) {
      const uint64_t seed = UnblockRandom::Mix(settings_.seed, firstJob + job);
      results[job] = generator.Walk(seed, cars[job], settings_.walk);
    }
  };
  // The calling thread is one of the workers: 8 threads for 5 jobs become 5, of which 4 are
  // started here.
  const unsigned threads = std::max(1u, std::min<unsigned>(settings_.threads, static_cast<unsigned>(cars.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return results;
}

UnblockTable UnblockTableBuilder::Build() {
  UnblockSelector selector;
  size_t walks = 0;
  for (size_t batch = 0; batch < settings_.maxBatches; ++batch) {
    // In the first round the pool is empty, so this selection simply states the whole demand.
    UnblockSelection selection = selector.Select();
    const int32_t missing = selection.TotalMissing();
    std::string detail;
    for (size_t band = 0; band < kBands.size(); ++band) {
      for (size_t c = 0; c < kCarCounts; ++c) {
        const int32_t n = selection.missing[band][c];
        if (n > 0) {
          detail += ' ' + std::string(kBands[band].name) + '/' + std::to_string(kMinCars + static_cast<int32_t>(c)) +
                    ':' + std::to_string(n);
        }
      }
    }
    Report("batch " + std::to_string(batch) + ": " + std::to_string(selector.size()) + " components, " +
           std::to_string(missing) + " levels missing" + (missing < 200 ? detail : std::string{}));
    if (missing == 0) {
      UnblockTable table = Finish(std::move(selection));
      table.walks = walks;
      table.components = selector.size();
      return table;
    }
    const std::vector<int32_t> cars = Schedule(selection, settings_.jobsPerBatch);
    // Adding in job order matters, since the selector prefers earlier components when it fills a
    // band.
    for (std::vector<UnblockComponentFind>& found : RunBatch(cars, walks)) {
      for (UnblockComponentFind& find : found) selector.Add(std::move(find));
    }
    // Also the first job number of the next batch, so no two batches share a walk number.
    walks += cars.size();
  }
  throw std::runtime_error("the walks did not find enough levels");
}

// One generator feeds all the shuffles in sequence, so reordering the calls to prepare or Shuffle
// changes the table a seed gives.
UnblockTable UnblockTableBuilder::Finish(UnblockSelection selection) const {
  UnblockRandom rng(UnblockRandom::Mix(settings_.seed, 0xF00Du));
  UnblockSolver solver;
  const auto prepare = [&](Unblock_CarMap& map) {
    // The piece order is part of the level (the car list follows it); mix it up.
    Shuffle(map.pieces, rng);
    const std::string reason = map.Validate();
    if (!reason.empty()) throw std::runtime_error("chosen level " + reason);
    // Solves the level afresh and compares the result with the distance recorded by the walk.
    if (solver.Solve(map) != map.minMoves) {
      throw std::runtime_error("chosen level disagrees with the solver: " + map.ToLevelString());
    }
    return map.ToLevelString();
  };

  UnblockTable table;
  for (size_t band = 0; band < kBands.size(); ++band) {
    std::vector<std::string> levels;
    for (Unblock_CarMap& map : selection.levels[band]) levels.push_back(prepare(map));
    // Within an array the levels come in no order of difficulty.
    Shuffle(levels, rng);
    std::vector<std::string>& data = table.data[band];
    data.assign(kBands[band].size, std::string{});
    for (const UnblockFixedLevel& fixed : kFixed) {
      if (fixed.band == band) data[fixed.index] = std::string(fixed.level);
    }
    // An empty string marks a free slot, so the fixed levels and the spare must be in place before
    // the fill below.
    if (band == kSpareBand) data[kSpareIndex] = prepare(selection.spare);
    size_t next = 0;
    for (std::string& entry : data) {
      // at throws when there are too few levels, and the check after the loop catches too many.
      // The first array has 501 entries: 2 fixed, 1 spare and 498 generated.
      if (entry.empty()) entry = levels.at(next++);
    }
    if (next != levels.size()) throw std::runtime_error("array size and plan disagree");
  }
  return table;
}

size_t UnblockTableBuilder::WalksForBand(size_t band, int32_t cars, size_t count, uint64_t seed,
                                         const UnblockWalkSettings& walk) {
  UnblockGenerator generator;
  UnblockWalkSettings settings = walk;
  settings.minDistance = kBands[band].minMoves;
  settings.maxDistance = kBands[band].maxMoves;
  std::set<UnblockLayoutKey> components;
  size_t walks = 0;
  // A component met by several walks counts once. The loop ends only when count is reached, so it
  // must be attainable for this band and car count.
  while (components.size() < count) {
    for (const UnblockComponentFind& find : generator.Walk(UnblockRandom::Mix(seed, walks), cars, settings)) {
      components.insert(find.key);
    }
    ++walks;
  }
  return walks;
}

}  // namespace Quorvale::Unblock::Gen

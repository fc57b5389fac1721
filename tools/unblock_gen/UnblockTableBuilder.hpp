#pragma once
// Runs the walks in deterministic batches until the selector can fill the whole table, then
// orders, checks and returns the four arrays.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/unblock_gen/UnblockGenerator.hpp"
#include "tools/unblock_gen/UnblockSelector.hpp"
#include "tools/unblock_gen/UnblockTablePlan.hpp"

namespace Quorvale::Unblock::Gen {

constexpr int32_t kGeneratorVersion = 1;

struct UnblockBuildSettings {
  uint64_t seed = 20240601;
  unsigned threads = 1;
  size_t jobsPerBatch = 64;  // fixed, so the result does not depend on the thread count
  size_t maxBatches = 1000;
  UnblockWalkSettings walk;
  std::function<void(const std::string&)> progress;
};

struct UnblockTable {
  std::array<std::vector<std::string>, kBands.size()> data;
  size_t walks = 0;
  size_t components = 0;
};

class UnblockTableBuilder {
 public:
  explicit UnblockTableBuilder(UnblockBuildSettings settings) : settings_(std::move(settings)) {}

  // Throws std::runtime_error when the batches run out or a chosen level fails its check.
  UnblockTable Build();

  // Car counts for the walks of the next batch, in proportion to what is still missing,
  // weighted by how hard each array's levels are to find.
  static std::vector<int32_t> Schedule(const UnblockSelection& selection, size_t jobs);

  // Walks from consecutive seeds with one thread until `count` distinct components reach the
  // band; returns how many walks it took. For the benchmark of the generator per band.
  static size_t WalksForBand(size_t band, int32_t cars, size_t count, uint64_t seed, const UnblockWalkSettings& walk);

 private:
  std::vector<std::vector<UnblockComponentFind>> RunBatch(const std::vector<int32_t>& cars, size_t firstJob) const;
  UnblockTable Finish(UnblockSelection selection) const;
  void Report(const std::string& line) const {
    if (settings_.progress) settings_.progress(line);
  }

  UnblockBuildSettings settings_;
};

}  // namespace Quorvale::Unblock::Gen

// The triple-tile level generator. Each level's shape comes from a family of layouts sized by the
// level number (9 tiles on two layers at level 1, about 150 on six near level 200); the kinds are
// drawn anew at every build in the game, so a shape ships only when the solver wins at least 95 %
// of 200 seeded draws made exactly as the game draws them and, before level 100, the greedy player
// (no undo, no look-ahead) wins at least half of them. A manifest beside the levels records the seed
// and each level's tiles, layers and measured shares.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/JsonText.hpp"
#include "games/tripletile/rules/TileLayouts.hpp"
#include "games/tripletile/rules/TileSolver.hpp"
#include "tools/common/Args.hpp"

using namespace Quorvale::Tesselot;

namespace {

constexpr int kLevels = 200;
constexpr double kShipShare = 0.95;
// The early levels stay within reach of a player who only takes what is in sight.
constexpr int kGreedyUntil = 100;
constexpr double kGreedyShare = 0.5;

struct Made {
  int level = 0;
  LevelShape shape;
  LevelMeasure measure;
  int family = 0;
  int attempt = 0;
  std::uint64_t drawSeed = 0;
};

int TilesFor(int level) {
  double t = (level - 1) / double(kLevels - 1);
  int n = static_cast<int>(std::lround(9 + 141 * std::pow(t, 0.85)));
  return std::max(9, n - n % 3);
}

int LayersFor(int level) { return std::clamp(2 + (level - 1) * 5 / kLevels, 2, kLayoutMaxLayers); }

// The seed of the measuring draws of a level; the test re-measures with the same one.
std::uint64_t DrawSeed(std::uint64_t seed, int level) { return seed * 1000003ull + static_cast<std::uint64_t>(level); }

Made MakeLevel(int level, std::uint64_t seed, int draws) {
  Made best;
  best.level = level;
  for (int attempt = 0; attempt < 60; ++attempt) {
    LayoutSpec spec;
    spec.tiles = TilesFor(level);
    // Fewer layers on later attempts: flatter stacks are easier to clear.
    spec.layers = std::max(2, LayersFor(level) - attempt / 20);
    spec.family = (level + attempt) % kFamilies;
    spec.seed = seed * 7919ull + static_cast<std::uint64_t>(level) * 131ull + static_cast<std::uint64_t>(attempt);
    LevelShape shape = MakeLayout(spec);
    if (shape.Layers() == 0) continue;
    LevelMeasure m = MeasureLevel(shape, level, draws, DrawSeed(seed, level));
    if (m.solvedShare >= kShipShare && (level >= kGreedyUntil || m.greedyShare >= kGreedyShare)) {
      return {level, shape, m, spec.family, attempt, DrawSeed(seed, level)};
    }
  }
  return best;  // no layers: reported as a failure
}

// Every level of first..last, on `jobs` threads, each printed as it is made.
std::vector<Made> MakeLevels(int first, int last, std::uint64_t seed, int draws, unsigned jobs) {
  std::vector<Made> made(static_cast<std::size_t>(last - first + 1));
  std::atomic<int> next{first};
  std::mutex print;
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j)
    pool.emplace_back([&] {
      for (int l; (l = next++) <= last;) {
        made[static_cast<std::size_t>(l - first)] = MakeLevel(l, seed, draws);
        const Made& m = made[static_cast<std::size_t>(l - first)];
        std::lock_guard lock(print);
        std::printf("level %3d: %3d tiles, %d layers, %dx%d %-9s solved %.3f plain %.3f greedy %.3f (attempt %d)\n", l,
                    m.shape.Tiles(), m.shape.Layers(), m.shape.width, m.shape.height, FamilyName(m.family),
                    m.measure.solvedShare, m.measure.plainShare, m.measure.greedyShare, m.attempt);
      }
    });
  for (auto& t : pool) t.join();
  return made;
}

// Writes each made level's file and adds it to the manifest's list; answers how many were not made.
int WriteLevels(const std::filesystem::path& out, const std::vector<Made>& made, nlohmann::json& manifest) {
  int failed = 0;
  for (const Made& m : made) {
    if (m.shape.Layers() == 0) {
      std::fprintf(stderr, "level %d: no shape reached the shares it ships with\n", m.level);
      ++failed;
      continue;
    }
    std::ofstream(out / "Level" / (std::to_string(m.level) + ".json")) << ToJson(ToLevel(m.shape, m.level)) << "\n";
    manifest["levels"].push_back({{"level", m.level},
                                  {"tiles", m.shape.Tiles()},
                                  {"layers", m.shape.Layers()},
                                  {"width", m.shape.width},
                                  {"height", m.shape.height},
                                  {"family", FamilyName(m.family)},
                                  {"drawSeed", m.drawSeed},
                                  {"solvedShare", m.measure.solvedShare},
                                  {"plainShare", m.measure.plainShare},
                                  {"greedyShare", m.measure.greedyShare}});
  }
  return failed;
}

// The test map of the board's test path: a shape as a Tiled map (tile number 1 for a tile).
nlohmann::json TiledMap(const LevelShape& s) {
  nlohmann::json map = {{"compressionlevel", -1},
                        {"height", s.height},
                        {"infinite", false},
                        {"nextlayerid", s.Layers() + 1},
                        {"nextobjectid", 1},
                        {"orientation", "orthogonal"},
                        {"renderorder", "right-down"},
                        {"tiledversion", "1.10.2"},
                        {"tileheight", 100},
                        {"tilewidth", 100},
                        {"type", "map"},
                        {"version", "1.10"},
                        {"width", s.width}};
  map["tilesets"] = {{{"firstgid", 1}, {"source", "tiles.tsx"}}};
  map["layers"] = nlohmann::json::array();
  for (int z = 0; z < s.Layers(); ++z) {
    std::vector<int> data;
    for (bool b : s.layers[static_cast<std::size_t>(z)]) data.push_back(b ? 1 : 0);
    map["layers"].push_back({{"data", data},
                             {"height", s.height},
                             {"id", z + 1},
                             {"name", "Layer " + std::to_string(z + 1)},
                             {"opacity", 1},
                             {"type", "tilelayer"},
                             {"visible", true},
                             {"width", s.width},
                             {"x", 0},
                             {"y", 0}});
  }
  return map;
}

}  // namespace

int main(int argc, char** argv) {
  int draws = 200;
  toolargs::LevelRange range{20261218, TRIPLETILE_GEN_DEFAULT_OUT, 1, kLevels,
                             static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))};
  toolargs::Parser parser("tripletile_gen", "Writes the triple-tile level files and prints each level's measure.");
  toolargs::AddLevelRange(parser, range, kLevels, true);
  parser.Number("--draws", "D", "random plays each level is measured by", draws, 1, 1'000'000);
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  const std::uint64_t seed = range.seed;
  const std::filesystem::path out = range.out;
  const int first = range.first, last = range.last;
  const std::vector<Made> made = MakeLevels(first, last, seed, draws, static_cast<unsigned>(range.jobs));

  std::filesystem::create_directories(out / "Level");
  nlohmann::json manifest;
  manifest["seed"] = seed;
  manifest["draws"] = draws;
  manifest["shipShare"] = kShipShare;
  manifest["greedyUntil"] = kGreedyUntil;
  manifest["greedyShipShare"] = kGreedyShare;
  manifest["levels"] = nlohmann::json::array();
  const int failed = WriteLevels(out, made, manifest);
  if (first == 1 && last == kLevels)
    std::ofstream(out / "Level" / "manifest.json") << engine::DumpJson(manifest, 1) << "\n";
  // Level 1's shape is the board's test path's map.
  if (first == 1 && made.front().shape.Layers() > 0) {
    std::filesystem::create_directories(out / "Tiled");
    std::ofstream(out / "Tiled" / "lvl1.json") << engine::DumpJson(TiledMap(made.front().shape), 1) << "\n";
  }
  return failed ? 1 : 0;
}

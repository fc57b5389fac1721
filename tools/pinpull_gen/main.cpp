// pinpull_gen: writes and proves the pin-pull levels.
//
//   pinpull_gen generate RESOURCES FIRST LAST   builds levels FIRST..LAST into RESOURCES/Pin/Level/,
//                                               keeping each only when the game wins it
//   pinpull_gen verify RESOURCES [FIRST LAST]   replays every stored "_solution"; exit 1 on a failure
//
// A level is accepted when some pull order wins it in the game's own code, and the same order still
// wins when the taps come a little earlier or later and the random draws differ. The order and the
// timing are stored in the level file under "_solution" (the template loader ignores keys starting
// with "_"); replays use that timing and random seed 1. PINPULL_GEN_DEBUG=1 prints why the intended
// order of a layout fails.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/pinpull/PB_LevelPlayer.hpp"
#include "games/pinpull/PinPull.hpp"
#include "tools/common/Args.hpp"
#include "tools/pinpull_gen/PinLayout.hpp"

namespace fs = std::filesystem;
using Quorvale::PinPull::PB_LevelPlayer;
using Quorvale::PinPull::PlayPlan;

namespace {

const PlayPlan kTimings[] = {{{}, 1.0f, 1.5f, 9.f}, {{}, 0.8f, 1.25f, 9.f}, {{}, 1.3f, 1.8f, 9.f}};

fs::path LevelFile(const fs::path& resources, int n) {
  return resources / "Pin" / "Level" / ("Level " + std::to_string(n) + ".json");
}

bool Wins(int n, const std::vector<std::string>& order, const PlayPlan& timing, std::string* why = nullptr,
          unsigned seed = 1) {
  PB_LevelPlayer::ResetWorld(seed);
  engine::TemplateLoader::ClearCache();
  PlayPlan plan = timing;
  plan.order = order;
  auto r = PB_LevelPlayer::Play("Pin/Level/Level " + std::to_string(n), plan);
  if (why) *why = r.reason;
  return r.won;
}

// Each timing also draws its own random numbers, so a big candy bursts differently each time.
bool WinsAllTimings(int n, const std::vector<std::string>& order) {
  unsigned seed = 1;
  for (const PlayPlan& t : kTimings)
    if (!Wins(n, order, t, nullptr, seed++)) return false;
  return true;
}

// Every ordering of every non-empty subset of the pins, shortest first.
std::vector<std::vector<std::string>> Orders(const std::vector<std::string>& pins) {
  std::vector<std::vector<std::string>> out;
  int n = static_cast<int>(pins.size());
  for (int size = 1; size <= n; ++size)
    for (int mask = 1; mask < (1 << n); ++mask) {
      if (__builtin_popcount(static_cast<unsigned>(mask)) != size) continue;
      std::vector<std::string> pick;
      for (int i = 0; i < n; ++i)
        if (mask & (1 << i)) pick.push_back(pins[static_cast<std::size_t>(i)]);
      std::sort(pick.begin(), pick.end());
      do out.push_back(pick);
      while (std::next_permutation(pick.begin(), pick.end()));
    }
  return out;
}

void Write(const fs::path& file, const nlohmann::ordered_json& j) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << engine::DumpJson(j, 1) << "\n";
}

int Generate(const fs::path& resources, int first, int last) {
  int kept = 0;
  for (int n = first; n <= last; ++n) {
    bool ok = false;
    for (int attempt = 0; attempt < 8 && !ok; ++attempt) {
      pinpullgen::LevelSpec spec = pinpullgen::SpecFor(n);
      spec.seed += 104729u * static_cast<unsigned>(attempt);
      pinpullgen::BuiltLevel level = pinpullgen::Build(spec);
      Write(LevelFile(resources, n), level.json);
      std::vector<std::vector<std::string>> orders{level.intended};
      for (auto& o : Orders(level.pins))
        if (o != level.intended) orders.push_back(o);
      if (std::getenv("PINPULL_GEN_DEBUG")) {
        std::string why;
        Wins(n, level.intended, kTimings[0], &why);
        std::printf("Level %d attempt %d: intended order: %s\n", n, attempt, why.empty() ? "wins" : why.c_str());
      }
      for (const auto& order : orders) {
        if (!Wins(n, order, kTimings[0]) || !WinsAllTimings(n, order)) continue;
        level.json["_solution"] = {{"order", order}, {"firstDelay", kTimings[0].firstDelay}, {"gap", kTimings[0].gap}};
        Write(LevelFile(resources, n), level.json);
        std::printf("Level %d: accepted (attempt %d, %zu pulls)\n", n, attempt, order.size());
        ok = true;
        ++kept;
        break;
      }
    }
    if (!ok) {
      fs::remove(LevelFile(resources, n));
      std::printf("Level %d: REJECTED, not shipped\n", n);
    }
    std::fflush(stdout);
  }
  std::printf("%d of %d levels verified\n", kept, last - first + 1);
  return 0;
}

int Verify(const fs::path& resources, int first, int last) {
  int failures = 0, checked = 0;
  for (int n = first; n <= last; ++n) {
    fs::path file = LevelFile(resources, n);
    if (!fs::exists(file)) continue;
    auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(file));
    if (j.is_discarded() || !j.contains("_solution")) {
      std::printf("Level %d: no stored solution\n", n);
      ++failures;
      continue;
    }
    PlayPlan t{{},
               engine::ReadNumberOr(j["_solution"], "firstDelay", 1.f),
               engine::ReadNumberOr(j["_solution"], "gap", 1.5f),
               9.f};
    std::string why;
    ++checked;
    if (!Wins(n, j["_solution"]["order"].get<std::vector<std::string>>(), t, &why)) {
      std::printf("Level %d: stored order does not win: %s\n", n, why.c_str());
      ++failures;
    }
  }
  std::printf("%d levels replayed, %d failures\n", checked, failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  toolargs::CommandRange a;
  if (const auto rc = toolargs::ParseCommandRange(
          "pinpull_gen", "Writes the levels with their replays, or replays them.", argc, argv, a))
    return *rc;
  fs::path resources = a.resources;
  fs::path data = fs::temp_directory_path() / ("pinpull-gen-" + std::to_string(::getpid()));
  fs::create_directories(data);
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  engine::Paths::SetResourceDir(resources);
  engine::Paths::SetDataDir(data);
  engine::Store::Open(data / "store.db");
  engine::TemplateLoader::Install();
  Quorvale::PinPull::RegisterPinPullComponents();
  const int first = a.ranged ? a.first : 1, last = a.ranged ? a.last : 150;
  int rc = a.command == "generate" ? Generate(resources, first, last) : Verify(resources, first, last);
  engine::Store::Close();
  fs::remove_all(data);
  return rc;
}

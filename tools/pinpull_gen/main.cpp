// pinpull_gen: writes and proves the pin-pull levels.
//
//   pinpull_gen generate RESOURCES FIRST LAST   builds levels FIRST..LAST into RESOURCES/Pin/Level/,
//                                               keeping each only when the game wins it
//   pinpull_gen verify RESOURCES [FIRST LAST]   replays every stored "_solution"; exit 1 on a failure
//
// A level is accepted when the pull order its layout is built for wins it in the game's own code, and
// still wins when the taps come a little earlier or later and the random draws differ; when none of
// its pulls can be left out (and, where few enough to try, no shorter order over all its pins wins);
// and when it looks like no other level in the folder. Otherwise the layout is drawn again. The order and the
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
#include "tools/pinpull_gen/LevelShape.hpp"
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

// Each timing also draws its own random numbers, so a big candy bursts differently each time. A burst
// scatters its candies, so a level with a big candy must also win over ten more draws, and after the
// longer wait of a player who looks first.
bool WinsAllTimings(int n, const std::vector<std::string>& order, bool bursts) {
  unsigned seed = 1;
  for (const PlayPlan& t : kTimings)
    if (!Wins(n, order, t, nullptr, seed++)) return false;
  if (bursts) {
    const PlayPlan late{{}, 5.f, 1.5f, 9.f};
    for (unsigned s = 4; s < 14; ++s)
      if (!Wins(n, order, s % 2 ? kTimings[0] : late, nullptr, s)) return false;
  }
  return true;
}

// Every ordering of every non-empty subset of the pins with at most `most` pulls, shortest first.
std::vector<std::vector<std::string>> Orders(const std::vector<std::string>& pins, int most) {
  std::vector<std::vector<std::string>> out;
  int n = static_cast<int>(pins.size());
  for (int size = 1; size <= std::min(n, most); ++size)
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

// Orderings of k of n pins: n! / (n - k)!.
long Arrangements(int n, int k) {
  long a = 1;
  for (int i = 0; i < k; ++i) a *= n - i;
  return a;
}

void Write(const fs::path& file, const nlohmann::ordered_json& j) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << engine::DumpJson(j, 1) << "\n";
}

std::vector<pinpullgen::Piece> PiecesOf(const fs::path& file) {
  auto j = engine::ParseJsonOrDiscarded<nlohmann::json>(std::ifstream(file));
  return j.is_discarded() ? std::vector<pinpullgen::Piece>{} : pinpullgen::Pieces(j);
}

// The other shipped level this one looks like, or 0.
int TwinOf(const fs::path& resources, int n, const std::vector<pinpullgen::Piece>& mine) {
  for (int m = 1; m <= 150; ++m) {
    if (m == n || !fs::exists(LevelFile(resources, m))) continue;
    auto theirs = PiecesOf(LevelFile(resources, m));
    if (pinpullgen::NearTwins(mine, theirs) || pinpullgen::Repeats(mine, theirs)) return m;
  }
  return 0;
}

// Why the intended order of a layout is not its proof, or "" when it is: it must win at every timing,
// leaving out any one of its pulls must not win, and (where there are few enough to try) no order of
// fewer pulls over all the pins may win either. `losing` counts the reorderings of its pulls that lose.
std::string Prove(int n, const pinpullgen::BuiltLevel& level, int& losing, int& tried) {
  const auto& order = level.intended;
  const bool bursts = level.json.dump().find("Pin/Parts/BigCandy") != std::string::npos;
  if (!WinsAllTimings(n, order, bursts)) {
    std::string why;
    Wins(n, order, kTimings[0], &why);
    return "intended order: " + why;
  }
  for (std::size_t skip = 0; skip < order.size() && order.size() > 1; ++skip) {
    auto shorter = order;
    shorter.erase(shorter.begin() + static_cast<long>(skip));
    if (Wins(n, shorter, kTimings[0])) return "wins without " + order[skip];
  }
  const int k = static_cast<int>(order.size()), pins = static_cast<int>(level.pins.size());
  long shorterOrders = 0;
  for (int size = 1; size < k; ++size) shorterOrders += Arrangements(pins, size);
  if (shorterOrders <= 2000)
    for (const auto& o : Orders(level.pins, k - 1))
      if (Wins(n, o, kTimings[0])) return "won in fewer pulls";
  losing = tried = 0;
  auto perm = order;
  std::sort(perm.begin(), perm.end());
  if (k <= 5) {
    do {
      if (perm == order) continue;
      ++tried;
      if (!Wins(n, perm, kTimings[0])) ++losing;
    } while (std::next_permutation(perm.begin(), perm.end()));
  }
  return "";
}

int Generate(const fs::path& resources, int first, int last) {
  int kept = 0;
  for (int n = first; n <= last; ++n) {
    bool ok = false;
    pinpullgen::BuiltLevel level;
    for (int attempt = 0; attempt < 40 && !ok; ++attempt) {
      pinpullgen::LevelSpec spec = pinpullgen::SpecFor(n);
      spec.seed += 104729u * static_cast<unsigned>(attempt);
      level = pinpullgen::Build(spec);
      Write(LevelFile(resources, n), level.json);
      const bool debug = std::getenv("PINPULL_GEN_DEBUG") != nullptr;
      if (int twin = TwinOf(resources, n, pinpullgen::Pieces(nlohmann::json::parse(level.json.dump())))) {
        if (debug) std::printf("Level %d attempt %d: looks like level %d\n", n, attempt, twin);
        continue;
      }
      int losing = 0, tried = 0;
      std::string why = Prove(n, level, losing, tried);
      if (!why.empty()) {
        if (debug) std::printf("Level %d attempt %d (%s): %s\n", n, attempt, level.recipe.c_str(), why.c_str());
        continue;
      }
      level.json["_solution"] = {
          {"order", level.intended}, {"firstDelay", kTimings[0].firstDelay}, {"gap", kTimings[0].gap}};
      Write(LevelFile(resources, n), level.json);
      std::printf("Level %d: accepted (attempt %d, %s, %zu of %zu pins pulled, %d of %d reorderings lose)\n", n,
                  attempt, level.recipe.c_str(), level.intended.size(), level.pins.size(), losing, tried);
      ok = true;
      ++kept;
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

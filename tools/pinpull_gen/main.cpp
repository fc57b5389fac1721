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
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "games/pinpull/PB_LevelPlayer.hpp"
#include "games/pinpull/PinPull.hpp"
#include "games/pinpull/rules/PinLevel.hpp"
#include "tools/common/Args.hpp"
#include "tools/pinpull_gen/LevelShape.hpp"
#include "tools/pinpull_gen/PinLayout.hpp"

namespace fs = std::filesystem;
using Quorvale::PinPull::PB_LevelPlayer;
using Quorvale::PinPull::PlayPlan;
namespace Rules = Quorvale::PinPull::Rules;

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
  auto r = PB_LevelPlayer::Play(Rules::LevelPath(n), plan);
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

// Orderings of k of n pins, n! / (n - k)!: what trying every shorter order would cost.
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
  for (int m = 1; m <= Rules::kLastLevel; ++m) {
    if (m == n || !fs::exists(LevelFile(resources, m))) continue;
    auto theirs = PiecesOf(LevelFile(resources, m));
    if (pinpullgen::NearTwins(mine, theirs) || pinpullgen::Repeats(mine, theirs)) return m;
  }
  return 0;
}

// Why the intended order of a layout is not its proof, or "" when it is: it must win at every timing,
// leaving out any one of its pulls must not win, and (where there are few enough to try) no order of
// fewer pulls over all the pins may win either. `losing` counts the reorderings of its pulls that lose.
std::string Prove(int n, const pinpullgen::BuiltLevel& level, const Rules::Level& record, int& losing, int& tried) {
  const auto& order = level.intended;
  const bool bursts = level.json.dump().find("Pin/Parts/BigCandy") != std::string::npos;
  if (!WinsAllTimings(n, order, bursts)) {
    std::string why;
    Wins(n, order, kTimings[0], &why);
    return "intended order: " + why;
  }
  if (order.size() > 1) {
    const auto shorter = Rules::LeaveOneOut(order);
    for (std::size_t skip = 0; skip < shorter.size(); ++skip)
      if (Wins(n, shorter[skip], kTimings[0])) return "wins without " + order[skip];
  }
  const int k = static_cast<int>(order.size()), pins = static_cast<int>(record.pins.size());
  long shorterOrders = 0;
  for (int size = 1; size < k; ++size) shorterOrders += Arrangements(pins, size);
  if (shorterOrders <= 2000)
    for (const auto& o : Rules::PullOrders(record, k - 1))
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
      std::string error;
      const auto record = Rules::ParseLevel(level.json.dump(), &error);
      std::string why = record ? Prove(n, level, *record, losing, tried) : "unreadable: " + error;
      if (!why.empty()) {
        if (debug) std::printf("Level %d attempt %d (%s): %s\n", n, attempt, level.recipe.c_str(), why.c_str());
        continue;
      }
      level.json["_solution"] = Rules::SolutionJson({level.intended, kTimings[0].firstDelay, kTimings[0].gap});
      Write(LevelFile(resources, n), level.json);
      std::printf("Level %d: accepted (attempt %d, %s, %zu of %zu pins pulled, %d of %d reorderings lose)\n", n,
                  attempt, level.recipe.c_str(), level.intended.size(), record->pins.size(), losing, tried);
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
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto level = Rules::ParseLevel(text, &error);
    if (!level || !level->solution) {
      std::printf("Level %d: no stored solution%s\n", n, level ? "" : (": " + error).c_str());
      ++failures;
      continue;
    }
    std::string why;
    ++checked;
    if (!Wins(n, level->solution->order, Quorvale::PinPull::PlanOf(*level->solution), &why)) {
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
  const int first = a.ranged ? a.first : 1, last = a.ranged ? a.last : Rules::kLastLevel;
  int rc = a.command == "generate" ? Generate(resources, first, last) : Verify(resources, first, last);
  engine::Store::Close();
  fs::remove_all(data);
  return rc;
}

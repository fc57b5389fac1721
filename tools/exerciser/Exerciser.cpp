#include "tools/exerciser/Exerciser.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tools/exerciser/ExerciserContent.hpp"

namespace Quorvale::Exercise {
namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::Store;

constexpr float kDt = 1.f / 60.f;
constexpr float kNoButtonLimit = 10.f;  // seconds of game time a screen may go without a button
constexpr int kWidth = 540, kHeight = 960;

// Integer keys of level progress and the values they may hold: from the first level to one past the
// last (where a game that has been played through may point). A game adds its own line here.
struct LevelKey {
  const char* key;
  int min, max;
};
const LevelKey kLevelKeys[] = {
    {"Sortball level", 1, 301},       {"Pin/Level", 1, 151}, {"Unblock LEVEL", 1, 2001},
    {"MONKEY LEVEL CURRENT", 0, 350}, {"SD/LEVEL", 0, 49},   {"REAL KEY GUNWICK", 0, 149},
};

struct Target {
  std::string name;   // a path suffix the script's tap finds
  engine::Rect rect;  // script coordinates: origin at the top left
};

// Active, interactable buttons that are on screen.
std::vector<Target> ActiveButtons() {
  std::vector<Target> out;
  const engine::Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  SceneManager::ForEachObject([&](SceneObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) return;
    engine::Rect r = rt->ScreenRect();
    if (!r.Overlaps(screen) || r.width < 1 || r.height < 1) return;
    out.push_back({o.name(), {r.x, static_cast<float>(kHeight) - r.yMax(), r.width, r.height}});
  });
  return out;
}

std::string Num(float v) {
  std::ostringstream s;
  s << std::lround(v * 100) / 100.0;
  return s.str();
}

class Driver {
 public:
  explicit Driver(const RunOptions& o) : o_(o), rng_(o.seed * 0x9E3779B97F4A7C15ull + 1) {}

  RunResult Go() {
    Start();
    for (result_.events = 0; result_.events < o_.events && result_.failure.empty(); ++result_.events) {
      const std::string line = NextLine();
      script_ += line + "\n";
      WriteRepro();
      RunLine(line);
      if (result_.failure.empty()) CheckInvariants();
    }
    if (result_.failure.empty()) Restart();
    return result_;
  }

 private:
  void Start() {
    engine::Paths::SetResourceDir(o_.resourceDir);
    engine::Paths::SetDataDir(o_.dataDir);
    engine::Random::InitState(o_.seed);
    engine::Screen::SetSize(kWidth, kHeight);
    Store::Open(Store::DefaultFile());
    RegisterContent(AdsFor(o_.seed));
    SceneManager::LoadSceneNow(FirstScene());
  }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  std::string Point(const engine::Rect& r) {
    return Num(Uniform(r.x + r.width * 0.2f, r.xMax() - r.width * 0.2f)) + " " +
           Num(Uniform(r.y + r.height * 0.2f, r.yMax() - r.height * 0.2f));
  }
  std::string AnyPoint() { return Num(Uniform(2, kWidth - 2)) + " " + Num(Uniform(2, kHeight - 2)); }

  // The next event, from what is on screen now.
  std::string NextLine() {
    if (!pendingHold_.empty()) return std::exchange(pendingHold_, std::string());
    const std::vector<Target> buttons = ActiveButtons();
    // On the hub, now and then enter the next built game through its tile.
    if (!o_.gameTiles.empty() && Chance(0.25f)) {
      const std::string& tile = o_.gameTiles[static_cast<std::size_t>(nextGame_ % o_.gameTiles.size())];
      if (engine::ScriptRunner::FindActive("Games/" + tile)) {
        ++nextGame_;
        ++result_.gameEntries;
        return "tap Games/" + tile;
      }
    }
    const float roll = Uniform(0, 1);
    if (roll < 0.55f && !buttons.empty())
      return "tap-at " + Point(buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))].rect);
    if (roll < 0.65f) return "tap-at " + AnyPoint();
    if (roll < 0.77f) return "drag " + AnyPoint() + " " + AnyPoint() + " " + Num(Uniform(0.05f, 0.6f));
    if (roll < 0.82f) {
      const std::string at =
          buttons.empty() || Chance(0.5f)
              ? AnyPoint()
              : Point(buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))].rect);
      holdRelease_ = "release " + at;
      pendingHold_ = "wait " + Num(Uniform(0.3f, 1.5f));
      return "press " + at;
    }
    if (roll < 0.88f) return "key back";
    return "wait " + Num(Uniform(0.05f, 1.2f));
  }

  // Runs one script line frame by frame, as the hub runs a script file.
  void RunLine(const std::string& line) {
    std::string error;
    if (!runner_.Load(line, error)) {
      result_.failure = "the exerciser wrote a line the script runner refuses: " + error;
      return;
    }
    // Lines that end by sending input take the frame of their last event; waits do not.
    const bool consumes = line.rfind("wait", 0) != 0;
    for (;;) {
      const bool more = runner_.BeforeFrame(kDt);
      if (runner_.failed()) {
        result_.failure = "script: " + runner_.failure();
        return;
      }
      if (!more && !consumes) break;
      Frame();
      if (!more) break;
    }
    if (line.rfind("wait", 0) == 0 && !holdRelease_.empty()) pendingHold_ = std::exchange(holdRelease_, std::string());
  }

  void Frame() {
    engine::FrameLoop::Frame(kDt, false);
    ++result_.frames;
    if (result_.frames % 6 == 0) {
      noButton_ = ActiveButtons().empty() ? noButton_ + 6 * kDt : 0.f;
      if (noButton_ > kNoButtonLimit && result_.failure.empty())
        result_.failure = "no active button for " + Num(kNoButtonLimit) + " s of game time";
    }
  }

  void CheckInvariants() {
    const int wallet = GM_Utils::COIN(), stored = Store::GetInt(GM_Utils::COIN_KEY, 0);
    if (wallet < 0 || stored < 0)
      result_.failure =
          "the wallet went negative: " + std::to_string(wallet) + " shown, " + std::to_string(stored) + " stored";
    for (const LevelKey& k : kLevelKeys) {
      if (!Store::HasKey(k.key)) continue;
      const int v = Store::GetInt(k.key, k.min);
      if (v < k.min || v > k.max)
        result_.failure = std::string("level key '") + k.key + "' holds " + std::to_string(v) + ", outside " +
                          std::to_string(k.min) + " to " + std::to_string(k.max);
    }
  }

  // The session ends as the hub's does; the store must open again on the same folder, as it was.
  void Restart() {
    const int wallet = Store::GetInt(GM_Utils::COIN_KEY, -1);
    engine::FrameLoop::SendApplicationQuit();
    SceneManager::UnloadAll();
    Store::Close();
    if (!Store::Open(Store::DefaultFile()))
      result_.failure = "after a restart the store does not open";
    else if (!Store::SetAsidePath().empty())
      result_.failure = "after a restart the store was set aside as damaged";
    else if (Store::GetInt(GM_Utils::COIN_KEY, -1) != wallet)
      result_.failure = "after a restart the wallet is " + std::to_string(Store::GetInt(GM_Utils::COIN_KEY, -1)) +
                        ", not the " + std::to_string(wallet) + " written";
    Store::Close();
  }

  void WriteRepro() {
    std::ofstream out(o_.reproFile, std::ios::trunc);
    out << "# exerciser seed " << o_.seed << "; replay with:\n"
        << "#   hub --headless --seed " << o_.seed << " --ads " << AdsFor(o_.seed)
        << " --data-dir \"$(mktemp -d)\" --script " << o_.reproFile.filename().string() << "\n"
        << script_;
  }

  const RunOptions& o_;
  std::mt19937_64 rng_;
  engine::ScriptRunner runner_;
  RunResult result_;
  std::string script_;
  std::string pendingHold_, holdRelease_;
  std::size_t nextGame_ = 0;
  float noButton_ = 0;
};

}  // namespace

std::string AdsFor(std::uint64_t seed) {
  // Loads that succeed, fail, come late; ads that close themselves or wait to be closed early.
  static const char* kAds[] = {
      "fill=1,delay=0.2,close=auto,duration=2,skip=1",
      "fill=0,delay=0.5,close=auto,duration=2,skip=1",
      "fill=0.5,delay=1,fail=rewarded,close=auto,duration=3,skip=1",
      "fill=1,delay=0.3,close=manual,duration=6,skip=0.5",
      "fill=0.7,delay=2,fail=interstitial,close=manual,duration=4,skip=2",
      "fill=1,delay=0,close=manual,duration=8,skip=1",
  };
  return kAds[seed % (sizeof kAds / sizeof kAds[0])];
}

RunResult Run(const RunOptions& options) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  return Driver(options).Go();
}

}  // namespace Quorvale::Exercise

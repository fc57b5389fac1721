#include "tools/exerciser/Exerciser.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <utility>

#include "engine/app/Display.hpp"
#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tools/exerciser/ExerciserContent.hpp"

namespace Quorvale::Exercise {
namespace {

using engine::SceneManager;
using engine::SceneObject;
using engine::Store;

constexpr float kDt = 1.f / 60.f;           // the hub's headless step
constexpr float kNoButtonLimit = 10.f;      // seconds of game time a screen may go without a button to reach
constexpr int kWidth = 540, kHeight = 960;  // the hub's default --size
constexpr int kCheckEvery = 3;              // frames between looks at what is on screen (a game is open far longer)
// The hub's replay skips the frame in which its script's last event ends; the run's script ends with it.
constexpr const char* kLastFrame = "frames 1";

struct Target {
  std::string name;   // the button's object
  std::string panel;  // its parent's path of two names: the panel it is on ("LoseGame/Panel")
  engine::Rect rect;  // script coordinates: origin at the top left
};

// The screen rectangle of the object's button when it is active, interactable and on screen.
std::optional<engine::Rect> ActiveButtonRect(SceneObject& o) {
  const engine::Rect screen{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
  auto* b = o.GetComponent<engine::Button>();
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return std::nullopt;
  auto* rt = o.GetComponent<engine::RectTransform>();
  if (!rt) return std::nullopt;
  engine::Rect r = rt->ScreenRect();
  if (!r.Overlaps(screen) || r.width < 1 || r.height < 1) return std::nullopt;
  return r;
}

// Whether a player can press some button: one whose middle is on the frame with nothing over it, as
// the back key needs. A button on screen by a sliver (a panel left half-way off the frame) does not
// count. The walk stops at the first.
bool AnyReachableButton() {
  bool any = false;
  SceneManager::ForEachObjectUntil([&any](SceneObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    return any = b && ActiveButtonRect(o) && engine::BackKey::TapPoint(*b).has_value();
  });
  return any;
}

// Active, interactable buttons that are on screen.
std::vector<Target> ActiveButtons() {
  std::vector<Target> out;
  SceneManager::ForEachObject([&](SceneObject& o) {
    const std::optional<engine::Rect> found = ActiveButtonRect(o);
    if (!found) return;
    const engine::Rect& r = *found;
    const SceneObject* p = o.parentObject();
    const SceneObject* pp = p ? p->parentObject() : nullptr;
    out.push_back({o.name(),
                   (pp ? pp->name() + "/" : std::string()) + (p ? p->name() : std::string()),
                   {r.x, static_cast<float>(kHeight) - r.yMax(), r.width, r.height}});
  });
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool NameHas(const std::string& name, std::initializer_list<const char*> parts) {
  const std::string low = Lower(name);
  for (const char* p : parts)
    if (low.find(p) != std::string::npos) return true;
  return false;
}
// Buttons that ask for an advertisement (its reward comes back later) ...
bool AsksForAd(const Target& t) {
  return NameHas(t.name, {"ads", "video", "skip", "reward", "revive", "free", "watch", "hint", "x2", "extra"});
}
// ... and buttons that leave the screen or replace the scene before it can come.
bool Leaves(const Target& t) {
  return NameHas(t.name, {"replay", "restart", "retry", "home", "back", "menu", "next", "close", "exit", "level"});
}

std::string Num(float v) {
  std::ostringstream s;
  s << std::lround(v * 100) / 100.0;
  return s.str();
}

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool IsHubScene(const std::string& scene) { return scene == GM_Loading::SCENE || scene == "MENUGAME"; }

class Driver {
 public:
  explicit Driver(const RunOptions& o) : o_(o), rng_(o.seed * 0x9E3779B97F4A7C15ull + 1) {}

  RunResult Go() {
    if (!Start()) return result_;
    for (result_.events = 0; result_.events < o_.events && result_.failure.empty(); ++result_.events) {
      const std::string line = NextLine();
      script_ += line + "\n";
      if (line == "key back") ++result_.backKeys;
      WriteRepro(false);
      RunLine(line);
      if (result_.failure.empty()) CheckInvariants();
    }
    if (result_.failure.empty()) {
      RunLine(kLastFrame);
    } else {
      WriteRepro(true);
    }
    if (!o_.dumpFile.empty()) engine::ScriptRunner::Dump(o_.dumpFile.string());
    if (result_.failure.empty()) Restart();
    display_.reset();
    return result_;
  }

 private:
  // The hub's own start, step by step (engine/app/App.cpp), so that its replay starts the same.
  bool Start() {
    engine::Paths::SetResourceDir(o_.resourceDir);
    engine::Paths::SetDataDir(o_.dataDir);
    engine::Random::InitState(o_.seed);
    engine::Clock::FollowFrames(true);
    engine::Screen::SetWindow(kWidth, kHeight);
    std::string error;
    display_ = engine::Display::Open({"exerciser", kWidth, kHeight, true}, error);
    if (!display_) {
      result_.failure = "the headless display does not open: " + error;
      return false;
    }
    RegisterContent(AdsFor(o_.seed));
    SceneManager::LoadSceneNow(FirstScene());
    return true;
  }

  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(float p) { return Uniform(0, 1) < p; }
  std::string Point(const engine::Rect& r) {
    return Num(Uniform(r.x + r.width * 0.2f, r.xMax() - r.width * 0.2f)) + " " +
           Num(Uniform(r.y + r.height * 0.2f, r.yMax() - r.height * 0.2f));
  }
  std::string AnyPoint() { return Num(Uniform(2, kWidth - 2)) + " " + Num(Uniform(2, kHeight - 2)); }
  const Target& Any(const std::vector<Target>& ts) {
    return ts[static_cast<std::size_t>(Pick(static_cast<int>(ts.size())))];
  }

  // The next event, from what is on screen now: the state the replay reaches before this line too.
  std::string NextLine() {
    if (!queued_.empty()) {
      std::string line = std::move(queued_.front());
      queued_.pop_front();
      return line;
    }
    const std::vector<Target> buttons = ActiveButtons();
    NoteScreen(buttons);
    // Now and then a stretch of play on the board, away from the menus, so that levels are played
    // to their end (a win, a loss and the panels after them) rather than left at the first button.
    if (playing_ == 0 && inGame_ && Chance(0.04f)) playing_ = 10 + Pick(30);
    if (playing_ > 0) {
      --playing_;
      const float play = Uniform(0, 1);
      if (play < 0.45f) return "drag " + AnyPoint() + " " + AnyPoint() + " " + Num(Uniform(0.05f, 0.6f));
      if (play < 0.8f) return "tap-at " + AnyPoint();
      return "wait " + Num(Uniform(0.2f, 2.f));
    }
    // On the hub, now and then enter the next built game through its tile.
    if (!o_.gameTiles.empty() && Chance(0.25f)) {
      const std::string& tile = o_.gameTiles[static_cast<std::size_t>(nextGame_ % o_.gameTiles.size())];
      if (engine::ScriptRunner::FindActive("Games/" + tile)) {
        ++nextGame_;
        return "tap Games/" + tile;
      }
    }
    const float roll = Uniform(0, 1);
    if (roll < 0.15f && !buttons.empty()) {
      // An advertisement's button, then at once one that leaves: the reward comes to a screen gone.
      std::vector<Target> ads, leaving;
      for (const Target& t : buttons) (AsksForAd(t) ? ads : leaving).push_back(t);
      leaving.erase(std::remove_if(leaving.begin(), leaving.end(), [](const Target& t) { return !Leaves(t); }),
                    leaving.end());
      if (!ads.empty() && !leaving.empty()) {
        const std::string first = "tap-at " + Point(Any(ads).rect);
        if (Chance(0.5f)) queued_.push_back("wait " + Num(Uniform(0.02f, 0.2f)));
        queued_.push_back("tap-at " + Point(Any(leaving).rect));
        return first;
      }
    }
    if (roll < 0.55f && !buttons.empty()) {
      const Target& b = Any(buttons);
      const std::string at = Point(b.rect);
      const float then = Uniform(0, 1);
      if (then < 0.12f) {
        queued_.push_back("tap-at " + at);  // tapped twice, quickly
      } else if (then < 0.30f && buttons.size() > 1) {
        // Another button of the screen as it was: tapped while the first one's popup opens or closes.
        queued_.push_back("tap-at " + Point(Any(buttons).rect));
      } else if (then < 0.36f) {
        queued_.push_back("key back");  // back while the tap's transition runs
      }
      return "tap-at " + at;
    }
    if (roll < 0.65f) return "tap-at " + AnyPoint();
    if (roll < 0.77f) return "drag " + AnyPoint() + " " + AnyPoint() + " " + Num(Uniform(0.05f, 0.6f));
    if (roll < 0.82f) {
      const std::string at = buttons.empty() || Chance(0.5f) ? AnyPoint() : Point(Any(buttons).rect);
      queued_.push_back("wait " + Num(Uniform(0.3f, 1.5f)));
      queued_.push_back("release " + at);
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
    // Lines that end by sending input take the frame of their last event; waits and frame counts end
    // before a frame, and the next line starts in it, as in the hub's runner.
    const bool consumes = line.rfind("wait", 0) != 0 && line.rfind("frames", 0) != 0;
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
  }

  void Frame() {
    engine::FrameLoop::Frame(kDt, false);
    ++result_.frames;
    if (result_.frames % kCheckEvery == 0) {
      NoteEntry();
      noButton_ = AnyReachableButton() ? 0.f : noButton_ + kCheckEvery * kDt;
      if (noButton_ > kNoButtonLimit && result_.failure.empty())
        result_.failure = "no button a player can reach on the frame for " + Num(kNoButtonLimit) + " s of game time";
    }
  }

  // The game the player is in: the hub's menu while its controller is active, else the one it launched.
  std::string CurrentGame() const {
    if (!inGame_ || GM_Controller::gameCurrentId.empty()) return "hub";
    return GM_Controller::gameCurrentId;
  }

  // An entry counts once the launched game has opened: its object exists, or its own scene is active.
  void NoteEntry() {
    // Back on the hub's menu, or in its scene with no game object (the menu is built a frame late).
    const bool atHub = SceneManager::FindObjectOfType<GM_Controller>() != nullptr ||
                       (IsHubScene(SceneManager::Active().name()) && !GM_Controller::gameCurrent);
    if (atHub) {
      inGame_ = false;
      return;
    }
    if (inGame_) return;
    const bool opened = GM_Controller::gameCurrent || !IsHubScene(SceneManager::Active().name());
    if (!opened || GM_Controller::gameCurrentId.empty()) return;
    inGame_ = true;
    ++result_.entries[GM_Controller::gameCurrentId];
  }

  void NoteScreen(const std::vector<Target>& buttons) {
    std::set<std::string> panels;
    for (const Target& t : buttons) panels.insert(t.panel);
    std::string screen = SceneManager::Active().name() + ":";
    for (const std::string& p : panels) screen += " " + p;
    result_.screens[CurrentGame()].insert(std::move(screen));
  }

  void CheckInvariants() {
    const int wallet = GM_Utils::COIN(), stored = Store::GetInt(GM_Utils::COIN_KEY, 0);
    if (wallet < 0 || stored < 0) {
      result_.failure =
          "the wallet went negative: " + std::to_string(wallet) + " shown, " + std::to_string(stored) + " stored";
      checks_ = "expect-store " + Quoted(GM_Utils::COIN_KEY) + " " + std::to_string(stored) + "\n";
      return;
    }
    for (const KeyBound& k : o_.bounds) {
      if (!Store::HasKey(k.key)) continue;
      const int v = Store::GetInt(k.key, k.min);
      if (v >= k.min && v <= k.max) continue;
      result_.failure = "level key '" + k.key + "' holds " + std::to_string(v) + ", outside " + std::to_string(k.min) +
                        " to " + std::to_string(k.max);
      checks_ = "expect-store " + Quoted(k.key) + " " + std::to_string(v) + "\n";
      return;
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

  // The script so far, then the frame the hub's replay would skip; after a failure that was seen in
  // the state (not a crash), the failure and the check that shows it instead.
  void WriteRepro(bool failed) {
    if (!repro_.is_open()) {
      repro_.open(o_.reproFile, std::ios::trunc);
      repro_ << "# exerciser seed " << o_.seed << "; replay with:\n"
             << "#   hub --headless --seed " << o_.seed << " --ads " << AdsFor(o_.seed)
             << " --data-dir \"$(mktemp -d)\" --script " << o_.reproFile.filename().string() << "\n";
      written_ = 0;
      end_ = repro_.tellp();
    }
    repro_.seekp(end_);
    repro_ << script_.substr(written_);
    written_ = script_.size();
    end_ = repro_.tellp();
    if (failed)
      repro_ << "# " << result_.failure << "\n" << checks_;
    else
      repro_ << kLastFrame << "\n";
    repro_.flush();
    if (failed) {
      // What followed the end before (the last frame's line) goes.
      std::error_code ec;
      std::filesystem::resize_file(o_.reproFile, static_cast<std::uintmax_t>(repro_.tellp()), ec);
    }
  }

  const RunOptions& o_;
  std::mt19937_64 rng_;
  std::unique_ptr<engine::Display> display_;
  engine::ScriptRunner runner_;
  RunResult result_;
  std::string script_, checks_;
  std::ofstream repro_;
  std::size_t written_ = 0;
  std::streampos end_{};
  std::deque<std::string> queued_;
  std::size_t nextGame_ = 0;
  float noButton_ = 0;
  bool inGame_ = false;
  int playing_ = 0;  // events left in a stretch of play on the board
};

}  // namespace

int RunResult::gameEntries() const {
  int n = 0;
  for (const auto& [game, count] : entries) n += count;
  return n;
}

std::string RunResult::Serialise() const {
  std::ostringstream out;
  out << "events " << events << "\nframes " << frames << "\nbacks " << backKeys << "\n";
  for (const auto& [game, count] : entries) out << "entry " << game << " " << count << "\n";
  for (const auto& [game, seen] : screens)
    for (const std::string& s : seen) {
      std::string one = s;
      std::replace(one.begin(), one.end(), '\n', ' ');
      out << "screen " << game << " " << one << "\n";
    }
  if (!failure.empty()) out << "failure " << failure;
  return out.str();
}

bool RunResult::Parse(const std::string& text, RunResult& out) {
  out = RunResult();
  std::istringstream in(text);
  bool events = false, frames = false;
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space == std::string::npos) return false;
    const std::string what = line.substr(0, space), rest = line.substr(space + 1);
    const auto second = rest.find(' ');
    try {
      if (what == "events") {
        out.events = std::stoi(rest);
        events = true;
      } else if (what == "backs") {
        out.backKeys = std::stoi(rest);
      } else if (what == "frames") {
        out.frames = std::stoll(rest);
        frames = true;
      } else if (what == "entry" && second != std::string::npos) {
        out.entries[rest.substr(0, second)] = std::stoi(rest.substr(second + 1));
      } else if (what == "screen" && second != std::string::npos) {
        out.screens[rest.substr(0, second)].insert(rest.substr(second + 1));
      } else if (what == "failure") {
        std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        out.failure = tail.empty() ? rest : rest + "\n" + tail;
        break;
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return events && frames;
}

std::string AdsFor(std::uint64_t seed) {
  // Loads that succeed, fail, come late; ads that close themselves or wait to be closed early; and
  // ones that fill at once and end by themselves, so that a reward comes while the player moves on.
  static const char* kAds[] = {
      "fill=1,delay=0.2,close=auto,duration=2,skip=1",
      "fill=0,delay=0.5,close=auto,duration=2,skip=1",
      "fill=0.5,delay=1,fail=rewarded,close=auto,duration=3,skip=1",
      "fill=1,delay=0.3,close=manual,duration=6,skip=0.5",
      "fill=0.7,delay=2,fail=interstitial,close=manual,duration=4,skip=2",
      "fill=1,delay=0,close=manual,duration=8,skip=1",
      "fill=1,delay=0,fail=banner,close=auto,duration=1,skip=1",
  };
  return kAds[seed % (sizeof kAds / sizeof kAds[0])];
}

RunResult Run(const RunOptions& options) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  return Driver(options).Go();
}

}  // namespace Quorvale::Exercise

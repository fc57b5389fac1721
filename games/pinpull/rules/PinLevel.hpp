#pragma once
// A pin-pull level as its file "Pin/Level/Level N" states it: its pins (by their paths below the level's
// root, in the file's order) with the tutorial's mark, whether the level is a tutorial, and the winning
// order stored with it ("_solution": the pins in the order pulled and the timing of the taps). And the
// pulls a level's pins take: `LevelPulls` is the pin state of a level played by taps alone, the same
// answers the game gives a tap, so that the generator and the tests count and order pulls as it does.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/pinpull/rules/PinAttempt.hpp"

namespace Quorvale::PinPull::Rules {

// The levels shipped, and the one play goes on with after the last.
inline constexpr int kLastLevel = 150;
inline constexpr int kWrapLevel = 10;
// The resource path of level n: "Pin/Level/Level n".
std::string LevelPath(int n);

// Each small candy of a big one is a body made at the burst: a level's count is read as 0 to this
// (shipped: 8).
inline constexpr int kMaxSpawn = 50;
int SpawnCount(int asked);

struct Pin {
  std::string path;     // below the level's root, names joined by "/"
  bool marked = false;  // MUSTPINHERE: the tutorial's pin
};

// The stored winning order and when its taps come: the first after `firstDelay` seconds, then one
// every `gap` seconds.
struct Solution {
  std::vector<std::string> order;
  float firstDelay = 1.f;
  float gap = 1.5f;
};

struct Level {
  std::string name;
  bool tutorial = false;  // MUSTPINTUTORIAL of the level's controller
  std::vector<Pin> pins;
  std::optional<Solution> solution;
};

// Text to a record, or none with `error` naming what is wrong. Never throws.
std::optional<Level> ParseLevel(std::string_view text, std::string* error);
// The "_solution" entry of a level file.
nlohmann::ordered_json SolutionJson(const Solution& s);

// The pins of a level and which of them are pulled, under the tutorial gate.
class LevelPulls {
 public:
  explicit LevelPulls(const Level& level);
  // The level's pins as the game holds them: its attempt (the gate, the pulls counted) and each pin's
  // own mark of its first pull, in the record's order. Which came first the game does not keep:
  // Order() is empty.
  LevelPulls(const Level& level, const Attempt& attempt, std::vector<bool> pulled);
  // The pin at `path`, if the level has one.
  std::optional<std::size_t> Find(std::string_view path) const;
  // What a tap on pin i does (none for an index past the pins).
  Tap Answer(std::size_t i) const;
  // A counted pull of pin i, or none when the tap is ignored or the pin was pulled before.
  std::optional<std::size_t> Interpret(std::size_t i) const;
  // Takes the tap on pin i as the game does; changes nothing for a tap the game ignores.
  void Apply(std::size_t i);
  bool Pulled(std::size_t i) const { return i < pulled_.size() && pulled_[i]; }
  std::size_t PinCount() const { return pins_.size(); }
  const Pin& PinAt(std::size_t i) const { return pins_.at(i); }
  int Count() const { return attempt_.pulls; }
  bool Gated() const { return attempt_.MUSTPINTUTORIAL; }
  // The pins pulled, in the order pulled.
  const std::vector<std::string>& Order() const { return order_; }

 private:
  std::vector<Pin> pins_;
  std::vector<bool> pulled_;
  std::vector<std::string> order_;
  Attempt attempt_;
};

// The pulls an order of taps makes in the level: taps the game ignores or that pull a pin again are
// not counted, nor names of no pin.
int CountedPulls(const Level& level, const std::vector<std::string>& taps);
// Every order of at most `most` counted pulls over the level's pins, shortest first, each pin pulled
// once; no order the tutorial gate would cut short.
std::vector<std::vector<std::string>> PullOrders(const Level& level, int most);
// The orders with one pull of `order` left out, in the order of the pull left out.
std::vector<std::vector<std::string>> LeaveOneOut(const std::vector<std::string>& order);

}  // namespace Quorvale::PinPull::Rules

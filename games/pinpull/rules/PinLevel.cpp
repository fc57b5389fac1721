/*
 * Reads a level's JSON text into a record of pins and an optional stored solution, then plays taps
 * on that record without physics. ParseLevel walks the object tree and turns an exception from any
 * step into an error text. LevelPulls joins the pins with an Attempt, which holds the tutorial
 * gate and the pull count. CountedPulls replays a list of taps through it, and PullOrders branches
 * over it to list possible orders.
 */
#include "games/pinpull/rules/PinLevel.hpp"

#include <algorithm>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::PinPull::Rules {

namespace {

using Json = nlohmann::json;

// The component entry of `type` on an object of the file, or null.
const Json* ComponentOf(const Json& obj, std::string_view type) {
  auto it = obj.find("components");
  if (it == obj.end() || !it->is_array()) return nullptr;
  // The first entry of the type wins. A "type" that is not a string makes value() throw, which
  // ParseLevel catches.
  for (const Json& c : *it)
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

bool IsPin(const Json& obj) {
  return obj.value("template", "") == "Pin/Parts/Pin" || ComponentOf(obj, "PB_StickBarrier");
}

// Deeper than any level is laid out (shipped: 3); a file past it is refused rather than walked.
constexpr int kMaxDepth = 32;

// Pins below `obj` in the file's order; a pin's own children (its hand) are part of it.
void CollectPins(const Json& obj, const std::string& prefix, std::vector<Pin>& out, int depth = 0) {
  auto kids = obj.find("children");
  if (kids == obj.end() || !kids->is_array()) return;
  // The root is depth 0, so an object at depth 32 is still read unless it has a children array of
  // its own.
  if (depth >= kMaxDepth) throw std::runtime_error("objects nested deeper than " + std::to_string(kMaxDepth));
  for (const Json& c : *kids) {
    if (!c.is_object()) throw std::runtime_error("a child that is not an object below \"" + prefix + "\"");
    const std::string name = c.value("name", "");
    // The root passes an empty prefix, so its own name is in no path: pin "A" inside "Group"
    // becomes "Group/A".
    const std::string path = prefix.empty() ? name : prefix + "/" + name;
    if (!IsPin(c)) {
      CollectPins(c, path, out, depth + 1);
      continue;
    }
    if (name.empty()) throw std::runtime_error("a pin without a name below \"" + prefix + "\"");
    // A pin known only by its template has no barrier entry and counts as unmarked.
    const Json* barrier = ComponentOf(c, "PB_StickBarrier");
    out.push_back({path, barrier && barrier->value("MUSTPINHERE", false)});
  }
}

Solution ReadSolution(const Json& s) {
  if (!s.is_object() || !s.contains("order") || !s["order"].is_array())
    throw std::runtime_error("\"_solution\" has no order");
  Solution out;
  out.order = s["order"].get<std::vector<std::string>>();
  out.firstDelay = engine::ReadNumberOr(s, "firstDelay", 1.f);
  out.gap = engine::ReadNumberOr(s, "gap", 1.5f);
  if (out.firstDelay < 0 || out.gap < 0) throw std::runtime_error("\"_solution\" has a negative delay");
  return out;
}

}  // namespace

std::string LevelPath(int n) { return "Pin/Level/Level " + std::to_string(n); }

int SpawnCount(int asked) { return std::clamp(asked, 0, kMaxSpawn); }

std::optional<Level> ParseLevel(std::string_view text, std::string* error) {
  try {
    Json j = engine::ParseJsonOrDiscarded<Json>(text);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
    Level level;
    level.name = j.value("name", "");
    if (const Json* gc = ComponentOf(j, "PB_GameController")) level.tutorial = gc->value("MUSTPINTUTORIAL", false);
    CollectPins(j, "", level.pins);
    if (j.contains("_solution")) level.solution = ReadSolution(j["_solution"]);
    return level;
  } catch (const std::exception& e) {
    // The level is returned only after every step has succeeded, so a failure in the solution also
    // discards the pins already read.
    if (error) *error = e.what();
    return std::nullopt;
  }
}

nlohmann::ordered_json SolutionJson(const Solution& s) {
  return {{"order", s.order}, {"firstDelay", s.firstDelay}, {"gap", s.gap}};
}

// ---- pulls

LevelPulls::LevelPulls(const Level& level) : pins_(level.pins), pulled_(level.pins.size(), false) {
  attempt_.MUSTPINTUTORIAL = level.tutorial;
}

LevelPulls::LevelPulls(const Level& level, const Attempt& attempt, std::vector<bool> pulled)
    : pins_(level.pins), pulled_(std::move(pulled)), attempt_(attempt) {
  // Missing marks become unpulled and surplus ones are dropped, so each pin index is valid in
  // pulled_, as Answer needs.
  pulled_.resize(pins_.size(), false);
}

std::optional<std::size_t> LevelPulls::Find(std::string_view path) const {
  for (std::size_t i = 0; i < pins_.size(); ++i)
    if (pins_[i].path == path) return i;
  return std::nullopt;
}

Tap LevelPulls::Answer(std::size_t i) const {
  if (i >= pins_.size()) return Tap::Ignored;
  return attempt_.Answer(pins_[i].marked, pulled_[i]);
}

std::optional<std::size_t> LevelPulls::Interpret(std::size_t i) const {
  if (Answer(i) != Tap::Pull) return std::nullopt;
  return i;
}

void LevelPulls::Apply(std::size_t i) {
  // Asked before Take, which may lift the gate and so change the answer.
  const Tap tap = Answer(i);
  if (tap == Tap::Ignored) return;
  attempt_.Take(tap, pins_[i].marked);
  if (tap == Tap::Pull) {
    pulled_[i] = true;
    order_.push_back(pins_[i].path);
  }
}

int CountedPulls(const Level& level, const std::vector<std::string>& taps) {
  LevelPulls pulls(level);
  for (const std::string& t : taps)
    if (auto i = pulls.Find(t)) pulls.Apply(*i);
  return pulls.Count();
}

std::vector<std::vector<std::string>> PullOrders(const Level& level, int most) {
  std::vector<std::vector<std::string>> out;
  // Extends the order in `at` by `left` more pulls, depth first, trying pins in the record's
  // order. A branch with no pin left to pull adds nothing.
  std::function<void(const LevelPulls&, int)> grow = [&](const LevelPulls& at, int left) {
    if (left == 0) {
      out.push_back(at.Order());
      return;
    }
    for (std::size_t i = 0; i < at.PinCount(); ++i)
      if (at.Interpret(i)) {
        // Each branch pulls on its own copy, so the next pin tried starts from the same state.
        LevelPulls next = at;
        next.Apply(i);
        grow(next, left - 1);
      }
  };
  // Three ungated pins with `most` 2 give 3 + 6 = 9 orders. If the gate is on and only one pin is
  // marked, each order starts with it: 1 + 2 = 3.
  for (int size = 1; size <= std::min<int>(most, static_cast<int>(level.pins.size())); ++size)
    grow(LevelPulls(level), size);
  return out;
}

std::vector<std::vector<std::string>> LeaveOneOut(const std::vector<std::string>& order) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t skip = 0; skip < order.size(); ++skip) {
    // An order of one pull gives one empty order, and an empty order gives no result.
    auto shorter = order;
    shorter.erase(shorter.begin() + static_cast<long>(skip));
    out.push_back(std::move(shorter));
  }
  return out;
}

}  // namespace Quorvale::PinPull::Rules

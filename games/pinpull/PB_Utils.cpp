/*
 * Holds progress and the chosen pin skin in static fields and writes them to the engine's store.
 * LoadData fills in a first run's values, then sends the stored ones through the setters; until it
 * has run the fields hold their defaults, while IsUnlockPin and GetPinCurrent read the store
 * directly.
 */
#include "games/pinpull/PB_Utils.hpp"

#include <charconv>

#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"
#include "games/pinpull/rules/PinLevel.hpp"

namespace Quorvale::PinPull {

namespace {
constexpr const char* kFirstRun = "PIN Player1";
constexpr const char* kLevelKey = "Pin/Level";
constexpr const char* kNameKey = "Pin/Name";
constexpr const char* kPinKey = "PIN";
// Followed by a skin id, as in PINUNLOCKED0; a stored 1 means unlocked.
const std::string kUnlocked = "PINUNLOCKED";

std::string Trim(const std::string& s) {
  const char* blanks = " \t\r\n\f\v";
  auto b = s.find_first_not_of(blanks);
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}
}  // namespace

void PB_Utils::LEVEL(int value) {
  level = value;
  // The record is taken before the wrap, so the stored level can pass kLastLevel while the level
  // in play goes back to kWrapLevel.
  if (levelUnlocked < level) {
    levelUnlocked = level;
    engine::Store::SetInt(kLevelKey, level);
  }
  if (level > Rules::kLastLevel) level = Rules::kWrapLevel;
}

void PB_Utils::LEVELNAME(int value) {
  levelName = value;
  // The store keeps the highest value: after 9, setting 5 changes levelName but leaves 9 stored.
  if (engine::Store::GetInt(kNameKey, 0) < levelName) engine::Store::SetInt(kNameKey, levelName);
}

void PB_Utils::PIN(int value) {
  PINSKIN = value;
  engine::Store::SetInt(kPinKey, value);
}

void PB_Utils::LoadData() {
  if (!engine::Store::HasKey(kFirstRun)) {
    engine::Store::SetInt(kFirstRun, 1);
    engine::Store::SetInt(kLevelKey, 1);
    engine::Store::SetInt(kNameKey, 1);
    engine::Store::SetInt(kUnlocked + "0", 1);
    engine::Store::SetInt(kPinKey, 0);
  }
  if (!engine::Store::HasKey(kPinKey)) {
    engine::Store::SetInt(kPinKey, 0);
    engine::Store::SetInt(kUnlocked + "0", 1);
  }
  PIN(engine::Store::GetInt(kPinKey));
  LEVEL(engine::Store::GetInt(kLevelKey));
  LEVELNAME(engine::Store::GetInt(kNameKey));
}

bool PB_Utils::IsUnlockPin(const std::string& iD) { return engine::Store::GetInt(kUnlocked + iD, 0) == 1; }

std::string PB_Utils::GetPinCurrent() { return std::to_string(engine::Store::GetInt(kPinKey, 0)); }

std::optional<int> PB_Utils::ParseId(const std::string& text) {
  std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  const char* first = t.data();
  // from_chars accepts a minus but no plus, so a plus is stepped over. " +7 " gives 7; "7a" stops
  // before the end and gives none, as does a number too large for int.
  if (*first == '+') ++first;
  int value = 0;
  auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
  if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
  return value;
}

void PB_Utils::SetSkinPin(const std::string& id) {
  std::optional<int> value = ParseId(id);
  // A negative id names no skin of the catalogue; storing it would leave the current pin unknown.
  if (!value || *value < 0) {
    engine::Log::Error("PB_Utils.SetSkinPin: not a skin id: \"" + id + "\"");
    return;
  }
  PIN(*value);
  engine::Store::SetInt(kPinKey, *value);
  engine::Store::SetInt(kUnlocked + Trim(id), 1);
}

void PB_Utils::ResetStatics() {
  level = 1;
  levelUnlocked = 1;
  levelName = 1;
  PINSKIN = 0;
}

}  // namespace Quorvale::PinPull

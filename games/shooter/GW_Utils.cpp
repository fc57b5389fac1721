/*
 * Keeps the shooter's progress, coins and gun choice in static fields and in the store. LoadData
 * fills the fields, and the setters write both sides together. A win passes through KeepWin, which
 * stores the next level early, and then AdvanceLevel, which moves the running game to it.
 */
#include "games/shooter/GW_Utils.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Store.hpp"
#include "games/shooter/rules/GW_Rules.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Gunwick {

using engine::Store;

void Utils::LoadData() {
  if (!Store::HasKey(PLAYER)) {
    Store::SetInt(PLAYER, 1);
    Store::SetInt(SOUND_KEY, 1);
    Store::SetInt(MUSIC_KEY, 1);
    Store::SetInt(VIBRATION_KEY, 1);
    Store::SetInt(REAL_KEY, 0);
    Store::SetInt(LEVEL_KEY, 0);
    Store::SetInt(MAX_KEY, 0);
  }
  // Guns are checked apart from the first-run defaults, so a store that has PLAYER but no gun key
  // still gets gun 0, equipped and unlocked.
  if (!Store::HasKey(GUN_KEY)) {
    Store::SetInt(GUN_KEY, 0);
    Store::SetInt(std::string(GUN_UNLOCK) + "0", 1);
  }
  isMusic = GM_Utils::music;
  isSound = GM_Utils::sfx;
  isVibration = GM_Utils::vibrate;
  COIN(Store::GetInt(COIN_KEY, 0));
  LEVEL_INDEX(Store::GetInt(LEVEL_KEY, 0));
  REAL_INDEX(Store::GetInt(REAL_KEY, 0));
}

void Utils::LEVEL_INDEX(int v) {
  // The level only rises; a lower or equal value changes neither the field nor the store.
  if (v <= levelIndex) return;
  levelIndex = v;
  Store::SetInt(LEVEL_KEY, v);
}

void Utils::REAL_INDEX(int v) {
  realIndex = v;
  Store::SetInt(REAL_KEY, v);
}

void Utils::COIN(int v) {
  coin = v;
  Store::SetInt(COIN_KEY, v);
}

bool Utils::MUSIC() { return GM_Utils::music; }
bool Utils::SOUND() { return GM_Utils::sfx; }
bool Utils::VIBRATION() { return GM_Utils::vibrate; }

int Utils::GetGunCurrent() { return Store::GetInt(GUN_KEY, 0); }

// Only the key's presence counts; its value is not read.
bool Utils::IsUnlockGun(const std::string& id) { return Store::HasKey(std::string(GUN_UNLOCK) + id); }

void Utils::SetGunSkin(const std::string& id) {
  std::optional<int> n = Rules::ParseGunId(id);
  if (!n || *n < 0) {
    engine::Log::Error("Gunwick.Utils.SetGunSkin: not a gun id: \"" + id + "\"");
    return;
  }
  Store::SetInt(GUN_KEY, *n);
  Store::SetInt(std::string(GUN_UNLOCK) + std::to_string(*n), 1);
}

void Utils::AdvanceLevel(int recordCount, const std::function<int(int)>& draw) {
  // The level must rise first, because the test below compares keptFor with the new level. After
  // KeepWin at level 4, keptFor is 5 and matches; without a kept win, a record is chosen here.
  LEVEL_INDEX(levelIndex + 1);
  auto pick = draw ? draw : [](int c) { return engine::Random::Range(0, c); };
  REAL_INDEX(keptFor == levelIndex ? keptReal : Rules::NextRealIndex(levelIndex, recordCount, pick));
  keptFor = -1;
}

void Utils::KeepWin(int recordCount, const std::function<int(int)>& draw) {
  const int next = levelIndex + 1;
  // A second call for the same win finds the choice made and does not draw again.
  if (keptFor != next) {
    auto pick = draw ? draw : [](int c) { return engine::Random::Range(0, c); };
    keptReal = Rules::NextRealIndex(next, recordCount, pick);
    keptFor = next;
  }
  if (next > Store::GetInt(LEVEL_KEY, 0)) {
    Store::SetInt(LEVEL_KEY, next);
    Store::SetInt(REAL_KEY, keptReal);
  }
}

void Utils::ResetStatics() {
  levelIndex = realIndex = levelUnlocked = LEVEL_MAX = 0;
  isMusic = isSound = isVibration = true;
  coin = playCount = 0;
  keptReal = 0;
  keptFor = -1;
}

}  // namespace Quorvale::Gunwick

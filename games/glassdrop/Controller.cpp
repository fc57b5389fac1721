/*
 * Keeps progress in step across static members, one stored key per value, and the serialised
 * player record. The static setters change memory and store together, except that LEVEL stores
 * only when it unlocks something. Start reads the keys back, or creates them on a first run, and
 * registers the instance only afterwards, because LEVEL forwards unlocks to the record through
 * that instance. Levels count from 0 in the keys and from 1 in the record.
 */
#include "games/glassdrop/Controller.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Shardrop {

using engine::Store;

void Controller::MUSIC(bool v) {
  music = v;
  Store::SetInt(MUSIC_KEY, v ? 1 : 0);
}
void Controller::SOUND(bool v) {
  sound = v;
  Store::SetInt(SOUND_KEY, v ? 1 : 0);
}
void Controller::LEVEL_UNLOCK(int v) {
  level_unlocked = v;
  Store::SetInt(LEVEL_UNLOCKED, v);
  // A newly opened level gets a star entry of 0, while an existing one is kept, so calling this
  // again at each start wipes no stars.
  std::string star = LEVEL_STAR + std::to_string(v);
  if (!Store::HasKey(star)) Store::SetInt(star, 0);
}
void Controller::LEVEL(int v) {
  int max = levelMax > 0 ? levelMax : kLevels;
  LevelStep step = StepLevel(v, level_unlocked, max);
  level_current = step.current;
  // Moving to a level that is already open changes memory only; the stored index and the record
  // stay as they were.
  if (!step.unlock) return;
  LEVEL_UNLOCK(step.current);
  Store::SetInt(LEVEL_INDEX, step.current);
  if (Instance()) Instance()->RecordUnlocked(step.current);
}
void Controller::LEVEL_REAL(int v) {
  level_real = v;
  Store::SetInt(LEVELREAL, v);
}
void Controller::SKIN(int v) {
  skin = v;
  Store::SetInt(SKIN_BALL, v);
  Store::SetInt(SKIN_UNLOCK + std::to_string(v), 1);
}
int Controller::GetStar(int level) { return Store::GetInt(LEVEL_STAR + std::to_string(level), 0); }

void Controller::LoadDataSkin() {
  if (!Store::HasKey(SKIN_BALL)) {
    Store::SetInt(SKIN_BALL, 0);
    Store::SetInt(std::string(SKIN_UNLOCK) + "0", 1);
  }
  SKIN(Store::GetInt(SKIN_BALL, 0));
}
// The key's presence is what counts, not its value.
bool Controller::IsUnlockSkin(const std::string& id) { return Store::HasKey(SKIN_UNLOCK + id); }
std::string Controller::CurrentSkin() { return std::to_string(Store::GetInt(SKIN_BALL, 0)); }

void Controller::SetSkin(const std::string& id) {
  // The id must be a whole number, blanks around it allowed; anything else writes nothing.
  std::size_t b = 0, e = id.size();
  while (b < e && std::isspace(static_cast<unsigned char>(id[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(id[e - 1]))) --e;
  std::string t = id.substr(b, e - b);
  // Fewer than ten characters keeps std::stoi within a 32-bit int: the largest value is 999999999.
  bool ok = !t.empty() && t.size() < 10;
  for (std::size_t i = 0; ok && i < t.size(); ++i)
    ok = std::isdigit(static_cast<unsigned char>(t[i])) || (i == 0 && t[i] == '-' && t.size() > 1);
  if (!ok) {
    engine::Log::Error("Shardrop: skin id \"" + id + "\" is not a number; nothing stored");
    return;
  }
  SKIN(std::stoi(t));
  // SKIN has marked the parsed number; this marks the id as given, so IsUnlockSkin finds " 3 " as
  // well as "3".
  Store::SetInt(SKIN_UNLOCK + id, 1);
}

// The four named keys lack the "SD/" prefix and need deleting one by one. With MARKER gone, Start
// takes its first-run branch.
void Controller::ClearGameKeys() {
  for (const char* k : {MARKER, PLAYER, "LV", "First"}) Store::DeleteKey(k);
  Store::DeleteKeysWithPrefix("SD/");
}

void Controller::ResetStatics() {
  ResetInstance();
  levelMax = chapterCurrent = level_current = level_unlocked = 0;
  sound = music = true;
  level_real = 1;
  skin = 0;
}

// Needs levelMax to be set already. An unlocked key of 4 gives levelUnlock 5 and entries 1 to 5
// with their stored stars; coins have no key of their own, so they return to the Player default.
void Controller::RebuildPlayer(const std::string& why) {
  std::string msg = "Shardrop: the stored \"player\" record " + why + "; rebuilt from the level keys";
  engine::Log::Error(msg);
  GM_Firebase::LogException(msg);
  player = Player{};
  int unlocked = std::clamp(Store::GetInt(LEVEL_UNLOCKED, 0), 0, levelMax - 1);
  player.levelUnlock = unlocked + 1;
  player.sound = Store::GetInt(SOUND_KEY, 1) == 1;
  player.music = Store::GetInt(MUSIC_KEY, 1) == 1;
  for (int l = 0; l <= unlocked; ++l) player.listLevel.emplace_back(l + 1, GetStar(l));
}

void Controller::Start() {
  // A later controller only refreshes the chapter index, as the statics already hold the progress.
  if (Instance() && Instance() != this) {
    engine::Destroy(object());
    chapterCurrent = level_unlocked / 12;
    return;
  }
  storeURL = "market://details?id=com.quorvale.games";
  // Set before anything below, since LEVEL, RebuildPlayer and ClampPlayer take their upper limit
  // from it.
  levelMax = kLevels;
  if (ResetData) ClearGameKeys();
  if (Store::HasKey(MARKER)) {
    LEVEL_UNLOCK(Store::GetInt(LEVEL_UNLOCKED, 0));
    level_current = Store::GetInt(LEVEL_INDEX, 0);
    LEVEL(level_current);
    MUSIC(Store::GetInt(MUSIC_KEY, 1) == 1);
    SOUND(Store::GetInt(SOUND_KEY, 1) == 1);
    playCountFirst = Store::GetInt("First", 0) + (Store::HasKey("npa") ? 1 : 0);
    Store::SetInt("First", playCountFirst);
    std::string error;
    if (!Store::HasKey(PLAYER))
      RebuildPlayer("is missing");
    else if (auto p = ParsePlayer(Store::GetString(PLAYER), &error))
      player = *p;
    else
      RebuildPlayer("cannot be read (" + error + ")");
    ClampPlayer(player, levelMax);
    levelUnlock = currentLevel = player.levelUnlock;
  } else {
    playCountFirst = 0;
    Store::SetInt(MARKER, 0);
    Store::SetInt("LV", 1);
    Store::SetInt(LEVEL_INDEX, 0);
    Store::SetInt(LEVEL_UNLOCKED, 0);
    Store::SetInt(std::string(LEVEL_STAR) + "0", 0);
    Store::SetInt(MUSIC_KEY, 1);
    Store::SetInt(SOUND_KEY, 1);
    Store::SetInt(LEVELREAL, 1);
    player = Player{};
    player.levelUnlock = 1;
    player.listLevel.emplace_back(1, 0);
    levelUnlock = static_cast<int>(player.listLevel.size());
  }
  // Written back after either branch, so that getPlayer, which parses the stored text, sees the
  // rebuilt or clamped record.
  Store::SetString(PLAYER, WritePlayer(player));
  if (!Store::HasKey(LEVELREAL)) Store::SetInt(LEVELREAL, 1);
  LEVEL_REAL(Store::GetInt(LEVELREAL, 1));
  // Registering earlier would let the LEVEL call above reach RecordUnlocked and save a record that
  // has not been loaded yet.
  SetInstance();
  engine::SceneManager::DontDestroyOnLoad(object());
  LoadDataSkin();
  chapterCurrent = level_unlocked / 12;
}

bool Controller::LoadLevel() {
  if (level_real > 50) LEVEL_REAL(10);
  std::string path = "Shardrop/Levels/lvl" + std::to_string(level_real);
  const engine::Template* t = engine::Resources::Load(path);
  engine::SceneObject* root = t ? engine::Instantiate(t) : nullptr;
  if (!root) {
    engine::Log::Error("Shardrop: the level layout \"" + path + "\" cannot be loaded");
    GM_Firebase::LogException("Shardrop: missing layout " + path);
    return false;
  }
  // The root is named after the level number, not the layout number, and GameManager::Start picks
  // its data file by that name.
  root->SetName("lvl" + std::to_string(level_current + 1));
  Store::SetInt("LV", std::max(currentLevel, levelUnlock));
  root->transform().SetPosition({0, 0, 0});
  return true;
}

Player& Controller::getPlayer() {
  // The stored record replaces the one in memory, so changes must be saved before this call to
  // survive it. If the text cannot be parsed, the member stays as it is.
  if (auto p = ParsePlayer(Store::GetString(PLAYER), nullptr)) player = *p;
  return player;
}
void Controller::setSound(bool x) {
  player.sound = x;
  SOUND(x);
}
void Controller::setMusic(bool x) {
  player.music = x;
  MUSIC(x);
}
void Controller::AddCoin(int amount) {
  player.coin += amount;
  Store::SetString(PLAYER, WritePlayer(player));
}
void Controller::addStar(int level, int star) {
  std::string key = LEVEL_STAR + std::to_string(level);
  // Keeps the best result: with 2 stars stored, a win worth 1 changes nothing.
  if (Store::HasKey(key) && Store::GetInt(key, 0) >= star) return;
  Store::SetInt(key, star);
}
void Controller::SaveData() {
  // The record only moves forward; replaying an older level just writes it out again.
  if (player.levelUnlock < currentLevel && currentLevel < levelMax) {
    player.levelUnlock = levelUnlock = currentLevel;
    player.listLevel.emplace_back(currentLevel, 0);
  }
  Store::SetString(PLAYER, WritePlayer(player));
}
void Controller::RecordUnlocked(int level) {
  // The record counts unlocked levels from 1: unlocking 0-based v makes v + 1 levels open.
  currentLevel = std::min(level + 1, levelMax);
  SaveData();
}
void Controller::PlayCountAd() {
  ++countPlay;
  // Asks for an ad on the 4th, 8th and 12th call; the count lives in the object and is not stored.
  if (countPlay != 0 && countPlay % 4 == 0) {
    engine::Log::Info("Show full Ad");
    if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAd();
  }
}

}  // namespace Quorvale::Shardrop

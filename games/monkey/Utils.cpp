/*
 * Keeps the game's progress, coins and switches in static fields backed by the key-value store.
 * FirstRun either seeds the store or loads the fields from it; after that, calls such as
 * SaveLevel, AddCoin and ChangeSound update a field and write its key together. Stars and house
 * cells have no field and are read from the store under a key built from their numbers.
 */
#include "games/monkey/Utils.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "games/monkey/SoundManager.hpp"

namespace Quorvale::Monkey {
using engine::Store;

void Utils::Awake() {
  FirstRun();
  AdsBetweenWinGameSTATIC = AdsBetweenWinGame;
}

// The first run seeds the store but not the fields: MONKEY_PLAY, for one, stays 0 until LoadData
// reads the 20 written here. Only the marker key's presence is tested, not its value.
void Utils::FirstRun() {
  if (Store::HasKey("FirstTime-1490")) {
    LoadData();
  } else {
    Store::SetInt("FirstTime-1490", 1);
    Store::SetInt("MONKEY SOUND", 1);
    Store::SetInt("MONKEY MUSIC", 1);
    Store::SetInt("MONKEY LEVEL CURRENT", 0);
    Store::SetInt("MONKEY LEVEL UNLOCK", 0);
    Store::SetInt("MONKEY COIN CURRENT", 0);
    Store::SetInt("MONKEY VIBRATE", 1);
    Store::SetInt("MONKEY KEY", 20);
    Store::SetInt("SIMULATION LOCKED", 0);
  }
  RateCheck = Store::HasKey("RateCheck");
}

void Utils::LoadData() {
  isSound = Store::GetInt("MONKEY SOUND", 0) == 1;
  isMusic = Store::GetInt("MONKEY MUSIC", 0) == 1;
  // A store without this key gets vibration on, whereas missing sound or music keys read as off.
  if (Store::HasKey("MONKEY VIBRATE")) {
    isVibrate = Store::GetInt("MONKEY VIBRATE") == 1;
  } else {
    Store::SetInt("MONKEY VIBRATE", 1);
    isVibrate = true;
  }
  if (!Store::HasKey("SKIN MONKEY")) SKIN(0);
  // Going through the setter also writes the unlock key, so the selected skin counts as unlocked.
  SKIN(Store::GetInt("SKIN MONKEY", 0));
  COINPLAY = Store::GetInt("MONKEY COIN CURRENT", 0);
  LEVEL_INDEX = Store::GetInt("MONKEY LEVEL CURRENT", 0);
  LEVEL_UNLOCK = Store::GetInt("MONKEY LEVEL UNLOCK", 0);
  if (!Store::HasKey("MONKEY KEY")) Store::SetInt("MONKEY KEY", 20);
  MONKEY_PLAY = Store::GetInt("MONKEY KEY", 20);
  // True from LEVEL_UNLOCK 9, the tenth level. SaveLevel does not refresh it.
  SimulationUnlock = LEVEL_UNLOCK > 8;
}

void Utils::SaveLevel() {
  Store::SetInt("MONKEY LEVEL CURRENT", LEVEL_INDEX);
  // The unlock only rises here: saving level 3 with 10 unlocked stores 3 as current and leaves 10.
  if (LEVEL_UNLOCK < LEVEL_INDEX) {
    LEVEL_UNLOCK = LEVEL_INDEX;
    Store::SetInt("MONKEY LEVEL UNLOCK", LEVEL_UNLOCK);
  }
}

void Utils::SetLevelIndexCurrent(int level) {
  LEVEL_INDEX = level;
  Store::SetInt("MONKEY LEVEL CURRENT", level);
}

// Writes the store alone; the LEVEL_UNLOCK field keeps its value until the next LoadData.
void Utils::Save_UnlockLevel(int level) { Store::SetInt("MONKEY LEVEL UNLOCK", level); }

// Keeps the best result: 2 stars after 3 change nothing. A first result of 0 is still written, and
// CheckHasLevel then reports the level as present.
void Utils::SetLevelStar(int level, int star) {
  const std::string key = "MONKEY LEVEL" + std::to_string(level);
  if (Store::HasKey(key) && Store::GetInt(key) >= star) return;
  Store::SetInt(key, star);
}

bool Utils::CheckHasLevel(int level) { return Store::HasKey("MONKEY LEVEL" + std::to_string(level)); }

int Utils::GetStarLevel(int level) { return Store::GetInt("MONKEY LEVEL" + std::to_string(level), 0); }

// The amount is added as given, so a negative one lowers the total.
void Utils::AddCoin(int coin) {
  COINPLAY += coin;
  Store::SetInt("MONKEY COIN CURRENT", COINPLAY);
}

void Utils::AddMonkey(int monkey) {
  MONKEY_PLAY += monkey;
  Store::SetInt("MONKEY KEY", MONKEY_PLAY);
  engine::Log::Info("Saver add monkey: " + std::to_string(monkey));
}

void Utils::ChangeSound() {
  isSound = !isSound;
  Store::SetInt("MONKEY SOUND", isSound ? 1 : 0);
}
void Utils::ChangeMusic() {
  isMusic = !isMusic;
  Store::SetInt("MONKEY MUSIC", isMusic ? 1 : 0);
  // With no manager alive the stored choice is enough, as the next one loads it in its Start.
  if (SoundManager::Exists()) SoundManager::Instance()->SetMusic(isMusic);
}
void Utils::ChangeVibrate() {
  isVibrate = !isVibrate;
  Store::SetInt("MONKEY VIBRATE", isVibrate ? 1 : 0);
}

void Utils::SKIN(int value) {
  skin = value;
  Store::SetInt("SKIN MONKEY", value);
  Store::SetInt("SKIN MONKEY UNLOCK" + std::to_string(value), 1);
}

bool Utils::IsUnlockSkin(const std::string& iD) { return Store::HasKey("SKIN MONKEY UNLOCK" + iD); }

namespace {
struct GridCell {
  int level, row, col;
};
// No level and no cell appears twice, so both searches below can stop at the first match.
constexpr GridCell kGridCells[] = {{30, 1, 2},  {50, 2, 0},  {100, 2, 1}, {150, 2, 2},
                                   {200, 3, 0}, {250, 3, 1}, {350, 3, 2}};
}  // namespace

// Row 1, column 2 gives "GRID -1-2". Stored cells are found by this text, so changing its form
// would lose them.
std::string Utils::GetStringFromGrid(int row, int col) {
  return "GRID -" + std::to_string(row) + "-" + std::to_string(col);
}

void Utils::SetHouseOnGrid(int row, int col, int value) {
  Store::SetInt(GetStringFromGrid(row, col), value);
  engine::Log::Info("Saved position " + std::to_string(row) + "-" + std::to_string(col) + ": " + std::to_string(value));
}

// A cell never written reads 0, distinct from locked (-2) and open (-1).
int Utils::GetHouseOnGrid(int row, int col) {
  const int value = Store::GetInt(GetStringFromGrid(row, col), 0);
  engine::Log::Info("Got position " + std::to_string(row) + "-" + std::to_string(col) + ": " + std::to_string(value));
  return value;
}

void Utils::UnlockGrid(int level) {
  for (const GridCell& c : kGridCells) {
    if (c.level != level) continue;
    const std::string key = GetStringFromGrid(c.row, c.col);
    // Only a cell stored as locked is opened: level 100 turns row 2, column 1 from -2 to -1. A
    // missing key or any other value stays as it is, so a repeated win cannot overwrite a cell
    // already in use.
    if (Store::HasKey(key) && Store::GetInt(key) == -2) SetHouseOnGrid(c.row, c.col, -1);
    return;
  }
}

// 0 means the table ties no level to this cell.
int Utils::GetLevelUnlockGrid(int row, int col) {
  for (const GridCell& c : kGridCells)
    if (c.row == row && c.col == col) return c.level;
  return 0;
}

std::string Utils::URL() { return engine::AppInfo::StorePageUrl(); }

// Resets fields in memory only; the store keeps its values, and LoadData brings the saved ones
// back.
void Utils::ResetStatics() {
  checkRateMenu = 0;
  LEVEL_INDEX = LEVEL_UNLOCK = COINPLAY = MONKEY_PLAY = skin = 0;
  isSound = isMusic = isVibrate = true;
  SimulationUnlock = RateCheck = false;
}

}  // namespace Quorvale::Monkey

#pragma once
// The hub's settings and the coin wallet that every game shares, and the skin dispatch of the shop.
#include <functional>
#include <string>

namespace Quorvale {

enum class TypeItem { BALL_SB = 0, BG_SB = 1, PIN_PB = 2, GUN_AIMLOFT = 3, MONKEY_SKIN = 4, BALL_SD = 5 };

// What a game that owns a kind of skin answers; a game fills its row when it is built.
struct SkinOwner {
  std::function<bool(const std::string& id)> isUnlocked;
  std::function<std::string()> current;  // the current skin as text
  std::function<void(const std::string& id)> select;
  std::function<void()> loadData;  // the game's skin-store loader, run on hub activation
};

class GM_Utils {
 public:
  static inline bool music = true;
  static inline bool sfx = true;
  static inline bool vibrate = true;
  static inline int coin = 0;
  static inline bool SHOWRATEME = false;

  static constexpr const char* MUSIC_KEY = "GM MUSIC";
  static constexpr const char* SFX_KEY = "GM SFX";
  static constexpr const char* VIBRATE_KEY = "GM VIB";
  static constexpr const char* COIN_KEY = "GM COIN";
  static constexpr const char* PLAYER = "PLAYER GM";
  static constexpr const char* RATE = "RATE GM";

  static bool MUSIC() { return music; }
  static void MUSIC(bool value);
  static bool SFX() { return sfx; }
  static void SFX(bool value);
  static bool VIBRATE() { return vibrate; }
  static void VIBRATE(bool value);
  static int COIN() { return coin; }
  static void COIN(int value);  // below zero is kept as zero
  // Adds (or, negative, takes) coins: the wallet saturates at the integer limit and never goes below
  // zero. Every change of the wallet goes through here or the setter.
  static void AddCoins(int amount);

  static void Load();

  static bool IsUnlockItem(TypeItem type, const std::string& ID);
  static bool IsChoosedItem(TypeItem type, const std::string& ID);
  // Selecting a skin, as the shop item does it.
  static void SelectItem(TypeItem type, const std::string& IdSkin);
  // The games' rows of the dispatch.
  static void RegisterSkinOwner(TypeItem type, SkinOwner owner);
  static bool HasSkinOwner(TypeItem type);
  static void ClearSkinOwners();
  // The skin loaders of the five shop games, in the hub's order.
  static void LoadSkinStores();
  // Back to the first-start values, for tests.
  static void ResetStatics();
};

}  // namespace Quorvale

#pragma once
// The shooter's stored progress, its own coin total and its gun skins. All state is static, so the
// hub can load it and ask about guns before the game has run.
#include <functional>
#include <string>

namespace Quorvale::Gunwick {

class Utils {
 public:
  static constexpr const char* PLAYER = "GUNWICK";
  static constexpr const char* LEVEL_KEY = "LEVEL KEY GUNWICK";
  static constexpr const char* REAL_KEY = "REAL KEY GUNWICK";
  static constexpr const char* MAX_KEY = "MAX KEY GUNWICK";
  static constexpr const char* MUSIC_KEY = "MUSIC GUNWICK";
  static constexpr const char* SOUND_KEY = "SOUND GUNWICK";
  static constexpr const char* VIBRATION_KEY = "VIBRATION GUNWICK";
  static constexpr const char* COIN_KEY = "COIN GUNWICK";
  static constexpr const char* GUN_KEY = "GUN GUNWICK";
  static constexpr const char* GUN_UNLOCK = "UNLOCK GUN";

  static inline int levelIndex = 0;
  static inline int realIndex = 0;
  static inline int levelUnlocked = 0;
  static inline int LEVEL_MAX = 0;
  static inline bool isMusic = true, isSound = true, isVibration = true;
  static inline int coin = 0;
  static inline int playCount = 0;
  // The record KeepWin chose for the level after a win, and that level's index (-1: none chosen).
  static inline int keptReal = 0, keptFor = -1;

  static void LoadData();
  static int LEVEL_INDEX() { return levelIndex; }
  static void LEVEL_INDEX(int v);
  static int REAL_INDEX() { return realIndex; }
  static void REAL_INDEX(int v);
  static int COIN() { return coin; }
  static void COIN(int v);
  static bool MUSIC();
  static void MUSIC(bool) {}
  static bool SOUND();
  static void SOUND(bool) {}
  static bool VIBRATION();
  static void VIBRATION(bool) {}

  static int GetGunCurrent();
  // The shop's chosen-gun test compares this text with its item id.
  static std::string GetGunCurrentText() { return std::to_string(GetGunCurrent()); }
  static bool IsUnlockGun(const std::string& id);
  static void SetGunSkin(const std::string& id);

  // Moves on one level: the stored number rises, the record follows in order, then at random.
  static void AdvanceLevel(int recordCount, const std::function<int(int)>& draw = {});
  // A win shown: the level after it is stored at once (home or a replay from the win popup must not
  // cost the player the win), while this level stays the one played until the player moves on. The
  // record it will play is chosen now, once, and AdvanceLevel takes that one.
  static void KeepWin(int recordCount, const std::function<int(int)>& draw = {});

  static void ResetStatics();
};

}  // namespace Quorvale::Gunwick

#pragma once
// The glass game's progress: its stored keys, the player record, the current and unlocked level, the
// layout index, the game's own sound switches and the ball skin. The first controller that starts
// survives scene loads; the one that comes with every later load of the play scene destroys itself.
#include <string>

#include "engine/core/SingletonComponent.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

namespace Quorvale::Shardrop {

class Controller : public engine::SingletonComponent<Controller, engine::KeepFirst> {
 public:
  static inline std::string storeURL = "market://details?id=";
  static inline int levelMax = 0;
  static inline int chapterCurrent = 0;
  static inline int level_current = 0;
  static inline int level_unlocked = 0;
  static inline bool sound = true;
  static inline bool music = true;
  static inline int level_real = 1;
  static inline int skin = 0;

  static constexpr const char* MARKER = "Shardrop";
  static constexpr const char* LEVEL_INDEX = "SD/LEVEL";
  static constexpr const char* LEVEL_UNLOCKED = "SD/UNLOCKED";
  static constexpr const char* LEVEL_STAR = "SD/STAR";
  static constexpr const char* MUSIC_KEY = "SD/MS";
  static constexpr const char* SOUND_KEY = "SD/SFX";
  static constexpr const char* LEVELREAL = "SD/LEVELREAL";
  static constexpr const char* SKIN_BALL = "SD/SKIN";
  static constexpr const char* SKIN_UNLOCK = "SD/UNLOCKSKIN";
  static constexpr const char* PLAYER = "player";
  static constexpr int kLevels = 50;

  static void MUSIC(bool v);
  static void SOUND(bool v);
  static void LEVEL_UNLOCK(int v);
  static void LEVEL(int v);
  static void LEVEL_REAL(int v);
  static void SKIN(int v);
  static int GetStar(int level);

  static void LoadDataSkin();
  static bool IsUnlockSkin(const std::string& id);
  static std::string CurrentSkin();
  static void SetSkin(const std::string& id);

  // Clears only this game's keys (the reset switch).
  static void ClearGameKeys();
  static void ResetStatics();

  bool ResetData = false;
  int levelUnlock = 1;
  int currentLevel = 0;
  int countPlay = 0;
  Player player;
  int playCountFirst = 0;

  void Awake() override {}  // registers once it has read the stored progress
  void Start() override;

  // False (logged) when the layout cannot be built.
  bool LoadLevel();
  Player& getPlayer();
  void setSound(bool x);
  void setMusic(bool x);
  int getCoin() const { return player.coin; }
  void AddCoin(int amount);
  void addStar(int level, int star);
  void SaveData();
  // A win of the 0-based level moves the record on to the level after it.
  void RecordUnlocked(int level);
  void PlayCountAd();

  std::string TypeName() const override { return "Shardrop.Controller"; }

 private:
  void RebuildPlayer(const std::string& why);
};

}  // namespace Quorvale::Shardrop

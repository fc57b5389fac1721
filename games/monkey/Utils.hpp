#pragma once
// The monkey game's settings and progress in the key-value store. All state is class-level, so the
// hub can load it before the game has ever run.
#include <string>

#include "engine/core/Component.hpp"

namespace Quorvale::Monkey {

// Placed in the game's scenes: its Awake writes the first-run defaults before any object loads them.
class Utils : public engine::Behaviour {
 public:
  int AdsBetweenWinGame = 3;
  static inline int AdsBetweenWinGameSTATIC = 3;
  void Awake() override;

  static inline std::string MENUSCENE = "Apelift_MENU";
  static inline std::string PLAYSCENE = "Apelift_PLAY";
  static inline int LEVEL = 350;
  static inline int LEVEL_INDEX = 0;
  static inline int LEVEL_UNLOCK = 0;
  static inline int COINPLAY = 0;
  static inline int MONKEY_PLAY = 0;
  static constexpr int COINTOGET3STAR = 35, COINTOGET2STAR = 25, COINTOGET1STAR = 15;
  static inline bool isSound = true, isMusic = true, isVibrate = true;
  static inline int skin = 0;
  static inline bool SimulationUnlock = false;
  static inline bool RateCheck = false;
  // The menu offered the rate box in this run (not stored).
  static inline int checkRateMenu = 0;
  // The app's store page.
  static std::string URL();

  // The first run writes the defaults; later runs load them. Before any LoadData.
  static void FirstRun();
  static void LoadData();
  static void SaveLevel();
  static void SetLevelIndexCurrent(int level);
  static void Save_UnlockLevel(int level);
  static void SetLevelStar(int level, int star);
  static bool CheckHasLevel(int level);
  static int GetStarLevel(int level);
  static void AddCoin(int coin);
  static void AddMonkey(int monkey);
  static void ChangeSound();
  static void ChangeMusic();
  static void ChangeVibrate();
  static int SKIN() { return skin; }
  static void SKIN(int value);
  static bool IsUnlockSkin(const std::string& iD);
  // Cells of a house mode kept in the store: -2 locked, -1 open. Wins open the cell of their level.
  static std::string GetStringFromGrid(int row, int col);
  static void SetHouseOnGrid(int row, int col, int value);
  static int GetHouseOnGrid(int row, int col);
  static void UnlockGrid(int level);
  static int GetLevelUnlockGrid(int row, int col);
  static void ResetStatics();
};

}  // namespace Quorvale::Monkey

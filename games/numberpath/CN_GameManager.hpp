#pragma once
// The number-path game's manager: the stored progress, the level set-up, the board's layout from the
// level file, the player's touches turned into steps of the path rules, undo, the hint and the win.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/numberpath/CN_Data.hpp"
#include "games/numberpath/rules/CN_PathRules.hpp"

namespace engine {
class Camera;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_Point;
class CN_Pooling;
class CN_HandTutorial;
class CN_UIController;

class CN_GameManager : public engine::SingletonComponent<CN_GameManager> {
 public:
  static constexpr const char* FirstRunKEY = "NUMBER CONNECT";
  static constexpr const char* LEVELKEY = "LEVEL NUMBERCONNECT";
  static constexpr const char* MAXKEY = "MAX NUMBERCONNECT";
  static constexpr const char* HINTKEY = "HINT NUMBERCONNECT";
  static constexpr const char* BackgroundKey = "NUMBER CONNECT BG";
  static constexpr const char* SkinButton = "NUMBER CONNECT SKIN";
  static constexpr const char* kGameName = "Number_Connect";
  static constexpr const char* kHubId = "NumberConnect";
  static constexpr int32_t kFirstHints = 5;
  static constexpr float kWinDelay = 0.3f;

  // The current level: a level above the highest unlocked one unlocks it and is stored at once; the
  // level after the last is the last again.
  static int32_t LEVEL() { return pLevel; }
  static void LEVEL(int32_t v);
  static int32_t UNLOCKED() { return pUnlocked; }
  static void UNLOCKED(int32_t v) { pUnlocked = v; }
  // Hints left, stored at once.
  static int32_t HINT() { return pHint; }
  static void HINT(int32_t v);
  static void ResetStatics();

  int32_t sizeOfPoint = 300;  // cell pitch in hundredths of a world unit
  CN_Pooling* pooling = nullptr;
  engine::LineRenderer* line = nullptr;
  CN_HandTutorial* handTutorial = nullptr;
  CN_UIController* ui = nullptr;
  engine::SpriteRenderer* background = nullptr;
  CN_Data dataGame;
  std::string skinBtn = "Dark";
  std::string backgroundImg = "0";

  // The board: the rules' state and the cells that show it, in file order.
  CN_PathRules rules;
  std::vector<CN_Point*> listPoints;
  bool isFinishLoad = false;
  bool win = false;
  bool isClickedUI = false;
  std::string loadError;  // why the current level could not be laid out; empty when it was

  void Start() override;
  void Update() override;
  // The hub's camera gets its own view back when the game goes.
  void OnDestroy() override;

  void Setup(bool ads, bool replay);
  void OnReplayGame() { Setup(false, true); }
  // Reads, checks and lays out a level; false (and an empty board) when its file is refused.
  bool LoadLevel(int32_t level);
  void CheckWin();
  void OnShowHint();
  void OnPreviousMovementShow();
  void SetSkin(const std::string& skin, const std::string& backgroundIndex);
  const CN_Data::Skin* GetSkinButton(const std::string& skin) const;
  // The background index stored as text, parsed with a fall-back to 0 and kept inside the list.
  size_t BackgroundIndex(const std::string& text) const;

  CN_Point* PointOf(int cell) const;
  CN_Point* PathEnd() const { return PointOf(rules.End()); }
  engine::Vec3 CellPosition(int cell) const;
  int MoveCount() const { return static_cast<int>(rules.movements.size()); }

 private:
  void ClearBoard();
  void FitCamera(int col, int row);
  // One frame's pointer and key input, at the world point under the pointer.
  void Press(engine::Vec2 p);
  void Held(engine::Vec2 p);
  void Release();
  // The cell under the point other than the path's end, none when it is the end or empty.
  CN_Point* Pick(engine::Vec2 p) const;
  void TryStep(CN_Point& c, bool held);
  void RunUndo();
  void StartPulse(int index);
  void StopPulse(int index);
  void ShowMoves();
  // The line: the path's cells from the rules, then the trailing point while a finger draws.
  void DrawLine();
  void SetGuided(bool on);
  // The cell shows the number the rules give it now (a shown cell keeps its own).
  void ShowCell(int cell);

  static inline int32_t pLevel = 1;
  static inline int32_t pUnlocked = 1;
  static inline int32_t pHint = kFirstHints;
  std::optional<engine::Vec3> trail_;  // the line's free end under the finger
  engine::Ref<engine::Camera> camera_;
  float previousCameraSize_ = 0;
};

}  // namespace Quorvale::ChainsNumber

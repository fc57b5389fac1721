#pragma once
// The one-stroke game's manager: the stored progress, the level set-up and board, the player's
// presses and drags on the balls, undo, the win, and the hint hand.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/ui/Button.hpp"
#include "games/onestroke/OneStroke_Data.hpp"
#include "games/onestroke/rules/OneStroke_Board.hpp"
#include "games/onestroke/rules/OneStroke_Level.hpp"

namespace engine {
class Camera;
class LineRenderer;
class Transform;
}  // namespace engine

namespace Quorvale {
class GM_Rate;
}

namespace Quorvale::OneStroke {

class OneStroke_BallAgent;
class OneStroke_RepeatBox;
class OneStroke_UIController;

class OneStroke_GameManager : public engine::SingletonComponent<OneStroke_GameManager> {
 public:
  using OnWinGame = engine::Event<>;

  static constexpr const char* GameName = "OneStroke";
  static constexpr const char* LevelUnlock_KEY = "OneStroke Unlocked";
  static constexpr const char* HintCount_KEY = "OneStroke HintCount";
  static constexpr const char* kAnalyticsName = "One_Stroke";
  static constexpr const char* kHubId = "Onestroke";
  static constexpr const char* kUndoRefused = "You cannot Undo this movement";
  static constexpr const char* kAdsNotReady = "ADS is not available";
  static constexpr float kWinPopupDelay = 1.5f;
  static constexpr float kBallRadius = 0.4f;  // world units: the balls' colliders

  static inline int32_t AllLevel = 758;
  static inline int32_t pLevel = 1;
  static inline int32_t LevelUnlock = 0;
  static inline int32_t hintCount = 5;
  static inline OnWinGame GameWinEvent;

  static int32_t LevelCurrent() { return pLevel; }
  // Unlocks (and stores) a level above the highest unlocked one, never beyond the last level.
  static void LevelCurrent(int32_t value);
  static int32_t HintCount() { return hintCount; }
  // Stores the count and shows it on the hint button.
  static void HintCount(int32_t value);
  static int32_t ConvertStringToNumber(const std::string& a) { return OneStroke::ConvertStringToNumber(a); }
  // Statics back to their first values, for tests.
  static void ResetStatics();

  // Scene references, set by the template.
  OneStroke_UIController* ui = nullptr;
  OneStroke_Data data;
  GM_Rate* ratebox = nullptr;
  engine::LineRenderer* mainLr = nullptr;
  engine::Transform* handTutorial = nullptr;
  int ballMask = 0;

  // Editor settings.
  float speedMoveTutorial = 5.f;
  int32_t levelDir = 41;
  int32_t levelRepeat = 21;

  // The board of the current level.
  std::map<std::string, OneStroke_BallAgent*> listBalls;
  std::vector<Edge> edges;
  std::array<std::array<OneStroke_RepeatBox*, kTableSize>, kTableSize> repeatBoxes{};
  OneStroke_Level levelMain;
  bool isClickUI = false;
  bool IsEndTutorial = true;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void LoadData();
  void SetUp(bool ads, bool replay);
  void ShowRate();
  void LoadLevel();
  engine::SequenceHandle WaitForAction(float delay, std::function<void()> action);

  // The stroke rules on balls (they forward to the board and show what it did).
  bool CheckEdge(OneStroke_BallAgent& a, OneStroke_BallAgent& b);
  bool CheckWin();
  void UndoMovement();
  void ShowHint();

  // What the per-frame input does, at a world point; for the update and for tests.
  void Press(engine::Vec2 world);
  void Hold(engine::Vec2 world);
  void Release();

  const OneStroke_Board& board() const { return board_; }
  bool IsWin() const { return board_.IsWin(); }
  OneStroke_BallAgent* current() const;
  // Why the current level could not be built; empty when it was.
  const std::string& levelError() const { return levelError_; }
  bool hintRunning() const { return static_cast<bool>(hintWalk_); }
  OneStroke_BallAgent* BallAt(engine::Vec2 world) const;

 private:
  // A touch's move, if it is one, applied by the board; the outcome for Show.
  StepOutcome Take(const std::optional<StrokeMove>& move);
  void Show(const StepOutcome& outcome);
  void SyncLabels();
  void RedrawStroke();
  void Enter(OneStroke_BallAgent* ball);
  void StartHintWalk();
  engine::Sequence ShowHintIE();
  bool ReadLevel(OneStroke_Level& out);
  void BuildBoard();
  struct OneWayMark {
    engine::SceneObject* arrow;
    engine::Vec2 from, to;
    int label = -1;  // its line's count among the labels, if the line is passed more than once
  };
  struct CountLabel {
    engine::Vec2 at;
    OneStroke_RepeatBox* box;
    int count;
    engine::Vec2 from, to;  // its line
  };
  // `labels`: the places of the repeat counts (boxes of half side `labelHalf`), which the arrows keep
  // clear of too.
  void PlaceArrows(const std::vector<OneWayMark>& marks, std::vector<CountLabel>& labels, float labelHalf);
  void SpreadLabels(std::vector<CountLabel>& labels, const std::vector<std::pair<engine::Vec2, float>>& arrows,
                    float labelHalf);
  // The board's scale, lowered where its lowest ball (`lowest`, in board units below the centre) would
  // reach the buttons along the screen's foot.
  float ScaleAboveButtons(float k, float lowest) const;

  OneStroke_Board board_;
  std::string levelError_;
  engine::Ref<engine::Camera> camera_;
  engine::SequenceHandle hintWalk_;
  OneStroke_BallAgent* entered_ = nullptr;  // the ball under the held pointer
  std::optional<engine::Vec2> pointer_;     // the held pointer, for the stroke's trailing point
};

}  // namespace Quorvale::OneStroke

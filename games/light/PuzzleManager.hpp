#pragma once
// The light game's flow: stored progress, the level set-up and the grid built from the level file,
// the player's taps, the level-0 tutorial, and the time-up step of the countdown. The board it holds
// owns the turns, the flood of light and the win: a tap is interpreted by it, applied by it, and the
// cells show what it then says.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/light/rules/LightBoard.hpp"
#include "games/light/rules/LightCellCatalogue.hpp"
#include "games/light/rules/LightLevel.hpp"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Camera;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle {

class Cell;
namespace UI {
class TimeCounting;
class UIController;
}  // namespace UI

class PuzzleManager : public engine::SingletonComponent<PuzzleManager> {
 public:
  struct Movement {
    int32_t X = 0, Y = 0;
  };
  using CellPrefab = std::function<Cell&(engine::SceneObject& parent)>;

  static constexpr const char* kFirstRunKey = "Light";
  static constexpr const char* kMaxKey = "MAX";
  static constexpr const char* kSoundKey = "SOUND";
  static constexpr const char* kRateKey = "Rate";
  static constexpr const char* kAnalyticsName = "Light";
  static constexpr float kFirstSearchDelay = 0.3f;
  static constexpr float kWinPanelDelay = 1.f;
  static constexpr float kTimeUpDelay = 0.5f;
  static constexpr int kSecondsPerCell = 10;

  // ---- statics ----
  static inline int32_t lv = 1;
  static inline int32_t lvMax = 1;
  static inline bool sound = true;
  static inline int32_t counting = 0;
  static inline bool WIN = false;
  static inline int32_t ROW = 0;
  static inline int32_t COL = 0;
  static void LEVEL(int32_t value);
  static void LEVELMAX(int32_t value);
  static void SOUND(bool value);
  static void COUNTING(int32_t value);
  static void ResetStatics();

  // ---- board ----
  std::vector<CellPrefab> cellPrefabs;  // cellPrefabs[n - 1] makes a cell of type n
  CellCatalogue catalogue;
  std::string catalogueError;                   // why the catalogue could not be read; empty when it was
  std::vector<std::vector<Cell*>> cellMaxtrix;  // [y][x]; none for empty slots
  std::vector<Cell*> cellSource, listCells, cellsDestination;
  int32_t PixelPerUnit = 350;
  engine::SpriteRenderer* borderSprite = nullptr;
  std::vector<engine::Camera*> cameras;

  // ---- play ----
  bool PAUSE = false;
  bool isInTutorial = false;
  std::deque<Movement> movements;
  engine::SceneObject* handTutorial = nullptr;
  engine::SceneObject* textTutorial = nullptr;
  // The tutorial's line sits low on the play screen, where a popup's panel would cut it: it goes while
  // one is up and comes back with the play, while the tutorial lasts.
  void ShowTutorialLine(bool shown) {
    if (textTutorial) textTutorial->SetActive(shown && isInTutorial);
  }
  UI::TimeCounting* timeCounting = nullptr;
  UI::UIController* ui = nullptr;

  void SetUp(bool ads, bool replay);
  // The cells show the board's flood; a won board plays the win.
  void ShowFlood();
  bool IsInMatrix(int X, int Y) const { return X >= 0 && X < COL && Y >= 0 && Y < ROW; }
  bool IsValid(int X, int Y) const;
  Cell* CellAt(int X, int Y) const { return IsValid(X, Y) ? cellMaxtrix[Y][X] : nullptr; }
  // The world position of grid cell (x, y) in the current level.
  engine::Vec3 CellPosition(int X, int Y) const;
  // What a tap on `cell` does (the per-frame update picks the cell under the finger).
  void TapCell(Cell& cell);
  // The tap as the board reads it: none while the cell's last turn still shows, or off the guide.
  std::optional<Tap> Interpret(const Cell& cell) const;
  // The one place a move is applied; the cells then animate the board.
  void Apply(Tap tap);
  const LightBoard& board() const { return board_; }
  // The game clock's end action after a set-up.
  void TimeUp();
  // The clock runs again only while the attempt is in play (not won, not timed out, no panel open).
  void ResumeClock();
  void StopClock();
  // Increases with every set-up, so delayed steps of an earlier attempt do nothing.
  int attempt() const { return attempt_; }
  const std::string& levelError() const { return levelError_; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ClearGrid();
  bool BuildGrid();
  void StartTutorial();
  void PrepareRestingCells();
  int attempt_ = 0;
  // A board built in play (the next level, a replay) is made ready in this frame's late update.
  bool readyBoard_ = false;
  std::string levelError_;
  LightBoard board_;
};

}  // namespace Quorvale::Brenlow::Puzzle

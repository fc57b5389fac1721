#pragma once
// The roll-ball manager: the stored level, the level set-up behind the doors, the board build from
// the level file, the player's presses (slides, turns, undo), the walk after every release, the
// ball's run and the guided first two levels.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tween.hpp"
#include "games/rollball/rules/RB_BallPath.hpp"
#include "games/rollball/rules/RB_Board.hpp"
#include "games/rollball/rules/RB_LevelFile.hpp"
#include "games/rollball/rules/RB_TileCatalogue.hpp"

namespace engine {
class SceneObject;
class Camera;
}  // namespace engine

namespace Quorvale::RollBall {

class RB_Tile;
class RB_UIController;

class RB_GameManager : public engine::SingletonComponent<RB_GameManager> {
 public:
  // One guided step: slide `tile` to the file cell (targetX, targetY), y counted from the top row.
  class Movement {
   public:
    RB_Tile* tile = nullptr;
    int32_t targetX = 0, targetY = 0;
    engine::Vec2 GetTarget() const;
    engine::Vec2 GetNowPosition() const;
    void ShowTutorial(engine::SceneObject* hand) const;
  };
  // A tile template builds one tile under a parent.
  using TileTemplate = std::function<RB_Tile&(engine::SceneObject& parent)>;

  static constexpr const char* kFirstRunKey = "ROLLBALL";
  static constexpr const char* kLevelKey = "ROLL BALL";
  static constexpr const char* kAnalyticsName = "ROLL_BALL";
  static constexpr const char* kCatalogue = "rollball/tiles";

  static inline int32_t WIDTH = 4, HEIGHT = 4;
  static inline int32_t level = 1;
  static int32_t pLevel() { return level; }
  // Capped at the last level and stored at once.
  static void pLevel(int32_t value);
  static void ResetStatics();

  // Template settings.
  std::function<engine::SceneObject&(engine::SceneObject& parent)> ballPrefab;
  std::vector<TileTemplate> tilePrefab, startTile, endTile;
  std::vector<engine::SpriteRef> locked, unlocked;
  int32_t sizeOfBoard = 100;
  int32_t sizeOfUnit = 100;
  float speedMoveBall = 5.f;
  float speed = 5.f;
  float timeMove = 3.f;

  // The tiles by cell, board[Y][X], as the rules' board places them; an empty cell holds none.
  class BoardView {
   public:
    class Row {
     public:
      RB_Tile* operator[](int32_t X) const;
      const RB_GameManager* gm = nullptr;
      int32_t Y = 0;
    };
    explicit BoardView(const RB_GameManager& gm) : gm_(&gm) {}
    Row operator[](int32_t Y) const { return {gm_, Y}; }

   private:
    const RB_GameManager* gm_;
  };

  // State.
  bool isWin = false;
  DraggedDirection direction = DraggedDirection::Left;
  const BoardView board{*this};
  RB_Tile* selected = nullptr;
  bool isMoving = false;
  engine::Vec2 lastPos{};
  std::optional<Level> LevelCurrent;
  RB_UIController* ui = nullptr;
  std::vector<RB_Tile*> tiles;  // by their place in the rules' board, which is file order
  std::vector<Movement> tutorials;
  RB_Tile* startTiled = nullptr;
  RB_Tile* finishTiled = nullptr;
  std::vector<engine::Vec3> listPos;
  engine::SceneObject* BALL = nullptr;
  engine::SceneObject* handTutorial = nullptr;
  // The one state of a move: where every tile stands and how it is turned, with the undo stack
  // (`listMovements`). The tiles read it and only animate.
  RB_Board rules;
  // Why the current level could not be built; empty when it was.
  std::string loadError;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Reads level pLevel into LevelCurrent; false (with loadError) for a missing or broken file.
  bool LoadLevel(int32_t pLevel);
  void SetupGame();
  void Setup(bool ads);
  RB_Tile* GetTile(int32_t X, int32_t Y) const;
  // World position of a cell's centre: its corner and half of this board's `sizeOfUnit`.
  engine::Vec2 CellCentre(int32_t x, int32_t y) const;
  bool IsInBoard(int32_t X, int32_t Y) const { return X >= 0 && Y >= 0 && X < WIDTH && Y < HEIGHT; }
  bool IsEmptyTile(int32_t X, int32_t Y) const { return IsInBoard(X, Y) && !board[Y][X]; }
  bool IsTileExist(int32_t X, int32_t Y) const { return IsInBoard(X, Y) && board[Y][X]; }
  // The tile the rules' board has at its index, or none.
  RB_Tile* TileOf(int index) const;
  static DraggedDirection GetDragDirection(engine::Vec2 dragVector);
  bool CHECKNEXT(int32_t X, int32_t Y, std::map<int, int>& hashMap) const { return rules.CHECKNEXT(X, Y, hashMap); }
  void OnPreviousMovement();
  size_t MoveCount() const { return rules.listMovements.size(); }

  // The per-frame input at a world point, as Update feeds it; for the update and tests.
  void Press(engine::Vec2 p);
  void Hold(engine::Vec2 p);
  void Release(engine::Vec2 p);
  // The ball's run is on its way.
  bool running() const { return run_.IsActive(); }
  const RB_TileCatalogue* catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

 private:
  bool LoadCatalogue();
  void BuildTiles();
  void OpeningAnimation();
  void StartTutorial();
  void UpdateTutorialHand();
  void AfterSlide(RB_Tile& tile);
  void CheckPath();
  void StartRun(const std::map<int, int>& walk);
  void DropOffPathTiles(const std::set<int>& path);
  void ClearBoard();
  // Sizes the board, the camera and the board's scale for the loaded level.
  void LayBoard();
  // Sizes and places the camera for a board of WIDTH columns.
  void PlaceCamera();
  void PrepareLevelView();

  // Of the screen's height: how far above the middle the board's centre sits.
  static constexpr float kBoardLift = 25.f / 960.f;
  // Pitches of room a board keeps above and below its rows, between the bars.
  static constexpr float kBoardMargin = 0.3f;
  std::optional<RB_TileCatalogue> catalogue_;
  std::optional<engine::Vec3> cameraHome_;
  engine::Ref<engine::Camera> camera_;
  engine::Vec2 pressPos_{};
  bool slidThisPress_ = false;
  engine::TweenSequence opening_, run_;
};

}  // namespace Quorvale::RollBall

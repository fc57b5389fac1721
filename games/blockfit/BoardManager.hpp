#pragma once
// The board: builds the squares, runs the game's start and replay, previews and clears full lines,
// keeps the score and the best, and turns the board gray when the game ends. The rules themselves
// (what is taken, where shapes fit, which lines are full) live in BlockBoard; the squares show them.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "engine/render/Sprite.hpp"
#include "games/blockfit/DealTable.hpp"
#include "games/blockfit/rules/BlockBoard.hpp"
#include "games/blockfit/rules/BoardGeometry.hpp"
#include "games/blockfit/rules/ShapeData.hpp"
#include "games/blockfit/rules/ShapeDeal.hpp"
#include "games/blockfit/rules/TiledMap.hpp"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Quorvale::BlockFit {

class SquareBoard;
class ShapeTile;
class InventoryStored;
class UIController;

class BoardManager : public engine::SingletonComponent<BoardManager> {
 public:
  float sizeUnit = 91.f;
  float spacing = 0.f;
  float paddingX = 0.f, paddingY = 0.f;
  int W = BlockBoard::kW, H = BlockBoard::kH;
  bool isScale = true;
  std::function<SquareBoard&(engine::SceneObject& parent)> squarePrefab;
  engine::RectTransform* parentBoard = nullptr;
  engine::RectTransform* effectLayer = nullptr;         // break effects, over the squares
  std::vector<std::vector<SquareBoard*>> squareBoards;  // [row][column], row 0 at the bottom
  StoredShape storedShape;
  InventoryStored* inventoryStored = nullptr;
  UIController* ui = nullptr;
  Tutorial tutorial;
  engine::RectTransform* handTutorial = nullptr;
  engine::RectTransform* boardGameRectTransform = nullptr;
  engine::Vec3 startPos{};
  engine::Transform* startParent = nullptr;
  int _scoreCurrent = 0, _bestScore = 0;

  static inline float SCALE = 1.f;
  static inline engine::Vec2 offset{};
  static constexpr const char* GAME = "Block Puz";
  static constexpr float kClearStep = 0.02f;  // between two squares of a clearing line
  static constexpr const char* kAnalyticsName = "block_puzzle";
  static constexpr const char* kShapesPath = "BlockPuzzle/Shapes";
  static constexpr const char* kTutorialRecordPath = "BlockPuzzle/Tutorial/Tutorial";
  static std::string TutorialMapPath(int number) { return "BlockPuzzle/Tutorial/tutorial" + std::to_string(number); }

  static void ResetStatics();

  // The rules' state and the board's geometry.
  BlockBoard board;
  ShapeDeal deal;  // the shapes in the slots, and when the next ones come
  BoardGeometry geometry() const;
  // The game's own draws, seeded from the app's random numbers when the board starts.
  std::mt19937 rng{1};
  // Raised by every replay: steps of an ended game that are still pending find it changed and stop.
  int round() const { return round_; }

  int SCORE() const { return _scoreCurrent; }
  void SCORE(int value);
  int BEST() const { return _bestScore; }
  void BEST(int value);

  void OnGenerate();
  bool OnGenerateTutorial(int pLevel);
  engine::Vec2 GetPosInRect(float x, float y) const;
  SquareBoard* SquareAt(Square s) const;
  // The cell that holds a point given in screen pixels, counted on past the board's edges.
  std::optional<Square> CellUnderScreenPoint(engine::Vec2 screen) const;

  void CheckCanFilledRow();
  void HighLightRow(int y, const engine::SpriteRef& sprite);
  void HighLightColumn(int x, const engine::SpriteRef& sprite);
  // Applies a drop the rules interpreted, then scores and starts clearing the full lines; true when
  // any line was full.
  bool CheckFilledRow(const BlockMove& drop);
  void DestroyRow(int y);
  void DestroyColumn(int x);
  void ChangeToGrayStone();
  void ReplayGame();
  void EndTutorial();
  // A shape's drop, told on to the slots: the shape of `slot` was placed; every shape's fit is
  // checked again.
  void Placed(int slot);
  void CheckShapesFit();
  // What the slots deal with: this board's deal, catalogue, rules and draws, its round and its gray
  // stone (the end panel is the template's to add).
  DealTable Table();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "BoardManager"; }

 private:
  engine::Sequence ClearLine(std::vector<Square> squares, int round);
  void PlayBreak(const ShapeTile& tile);
  bool LoadCatalogue();
  bool LoadTutorial(TiledMap& map);
  int round_ = 0;
  bool tutorialOn_ = false;
};

}  // namespace Quorvale::BlockFit

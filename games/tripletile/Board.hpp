#pragma once
// The triple-tile game's manager: reads the level, lays the layered board out from the pool, holds
// the level as the rules play it, and runs each level's set-up. A tap on a tile goes one way: the
// rules interpret it, TripleGame::Take applies it, and the tiles and the tray animate the outcome.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "games/tripletile/rules/TileRules.hpp"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Quorvale::Tesselot {

class Tile;
class GoalTarget;

class Board : public engine::SingletonComponent<Board, engine::LatestOnWake> {
 public:
  static inline int ROW = 0, COL = 0, HEI = 0;
  static inline float SCALE = 1.f;
  static inline float CellSize = 100.f;
  static inline bool IsTutorial = false;
  static constexpr const char* GAME = "TilePuzzle";
  static constexpr int kLastLevel = 200;

  engine::Image* board = nullptr;           // its rectangle is the area for the stacks
  engine::RectTransform* parent = nullptr;  // holds the board's tiles
  engine::RectTransform* handTutorial = nullptr;
  GoalTarget* goalPanel = nullptr;
  float sizeOfUnit = 100.f;
  bool isTest = false;
  bool fromTiled = false;
  bool isAds = false;
  int levelCurrent = 1;
  int numberOfTypeTile = 0;
  int currentTotalDestroyTiles = 0;
  int indexTutorial = 0;
  Level LevelCurrent;
  std::vector<Tile*> allTiles;  // the level's tiles in placement order
  std::map<int, std::vector<Tile*>> keyTile;

  int pLevel() const { return levelCurrent; }
  void pLevel(int value);  // stores "TilePuzzle" at once

  void Awake() override {}  // registers when it starts
  void Start() override;
  void OnDestroy() override;

  void GenerateLevel();
  void NextLevel();
  void UpdateVisual();
  void ChangeNextTileTutorial();
  // A triple has left the tray on screen: the progress bar follows, and the win screen shows once
  // the rules call the level won and the tray has nothing more to animate.
  void OnTripleLeft();
  void Putback();
  // True when the last move can be taken back (a tile still in the tray, not part of a triple).
  bool CanPutback() const;
  // The tap on a tile: interpreted by the rules, applied by Apply.
  void Tap(const Tile& t);
  // The one place a move is applied; the views then animate what the rules now say.
  void Apply(const TileMove& m);
  // The extra slot, through the rules; false when the tray already has it.
  bool AddSlot();

  const TripleGame& game() const { return game_; }
  // The tile still on the board at `p`, or null.
  Tile* TileAt(const Place& p) const;
  // The level's tile of the place `p`, on the board, in the tray or gone.
  Tile* ViewOf(const Place& p) const;
  Tile* GuidedTile() const;
  // A tile's place on the board at the current scale, as the layout puts it.
  engine::Vec2 PositionOf(const Place& p) const;
  // The tiles under a taken tile show whether they are free now.
  void ReleaseTileUnder(const Tile& taken);
  // Bumped at each set-up: callbacks of an earlier level check it and do nothing.
  int epoch() const { return epoch_; }
  // The last set-up's refusal of its level file, or "".
  const std::string& levelError() const { return levelError_; }

  static void ResetStatics();

 private:
  bool ReadLevel();
  void Build();
  int Index(int z, int y, int x) const { return (z * ROW + y) * COL + x; }

  TripleGame game_;
  std::vector<Tile*> matrix_;  // the level's tile of each place, wherever it now is
  int epoch_ = 0;
  std::string levelError_;
};

}  // namespace Quorvale::Tesselot

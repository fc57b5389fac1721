#pragma once
// The triple-tile game's manager: reads the level, lays the layered board out from the pool, keeps
// the covering rule's state, and runs each level's set-up.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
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

class Board : public engine::Behaviour {
 public:
  static inline engine::Ref<Board> Instance;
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
  int numberTiles = 0;
  int currentTotalDestroyTiles = 0;
  int indexTutorial = 0;
  Level LevelCurrent;
  std::vector<Tile*> allTiles;
  std::vector<Tile*> listMovements;
  std::map<int, std::vector<Tile*>> keyTile;

  int pLevel() const { return levelCurrent; }
  void pLevel(int value);  // stores "TilePuzzle" at once

  void Start() override;
  void OnDestroy() override;

  void GenerateLevel();
  void NextLevel();
  void UpdateVisual();
  void ChangeNextTileTutorial();
  void ReleaseTripleTiles();
  void Putback();
  // True when the last move can be taken back (a tile still in the tray, not part of a triple).
  bool CanPutback() const;

  const TileBoard& rules() const { return rules_; }
  Tile* TileAt(const Place& p) const;
  Tile* GuidedTile() const;
  // A taken tile leaves its place: the covering rule and the matrix forget it.
  void TakeFromBoard(Tile& t);
  // Bumped at each set-up: callbacks of an earlier level check it and do nothing.
  int epoch() const { return epoch_; }
  // The last set-up's refusal of its level file, or "".
  const std::string& levelError() const { return levelError_; }

  static void ResetStatics();

 private:
  bool ReadLevel();
  void Build();
  int Index(int z, int y, int x) const { return (z * ROW + y) * COL + x; }

  TileBoard rules_;
  std::vector<Tile*> matrix_;
  int epoch_ = 0;
  std::string levelError_;
};

}  // namespace Quorvale::Tesselot

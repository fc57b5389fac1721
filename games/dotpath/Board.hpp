#pragma once
// The grid of the loaded level: its matrix and stroke (the rules' StrokeBoard), the dot and wall
// objects laid out from the pools, the camera and backgrounds that frame it, and the win test.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "games/dotpath/DATA.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/StrokeBoard.hpp"

namespace engine {
class SceneObject;
}

namespace Trazel {

class BGScaler;

class Board : public engine::SingletonComponent<Board, engine::LatestOnWake> {
 public:
  // The grid cell of the stroke's end, read from the running board's rules ((0, 0) with no board).
  static engine::Vec2 currentPoint();
  static inline bool First = false;  // false until the first layout

  DATA data;
  int Row = 0, Col = 0;
  std::vector<std::vector<engine::SceneObject*>> board;  // [x][y]
  Level current;
  std::vector<BGScaler*> listBG;  // 0 and 1 fill the screen, 2 is the frame
  // Designer fields that the play does not read.
  float marginLeft = 0, marginBottom = 0;
  bool randonWall = false;

  // The matrix and the stroke: every change of them goes through here.
  StrokeBoard state;
  // Why the last load failed (empty after a good one): the level is then not laid out.
  std::string loadError;

  // Reads the level file and builds the matrices; false (logged, crash-logged) for a bad file.
  bool LoadLevel(int level);
  // Lays the current level of the game manager out; answers false when its file was refused.
  bool GenerateRandom();
  bool CheckWin() const;
  void Clear();
  void ResetBoard();
  void setMatrix(int x, int y, int v);
  void setFirstPoint(engine::Vec2 po);
  int getMatrixIndex(float x, float y) const;
  engine::Vec3 getPositionSpace(float x, float y) const;
  void ResetScaleBG();
  // The matrix as [x][y], read from the rules (no copy is kept beside them).
  std::vector<std::vector<int>> Matrix() const { return state.Columns(); }
  // The start dot of the loaded level.
  Cell StartCell() const;
  // The hint path: the world positions of the numbered dots in number order.
  std::vector<engine::Vec3> HintPath() const;
  // Runs at the end of each layout, the start dot covered (the template wires the stroke's view).
  std::function<void()> laidOut;

  // The stroke moves, applied to the matrix and the dots' sprites.
  bool Step(Cell c);
  std::vector<Cell> CutBack(Cell c);

  void Start() override;
  void OnDestroy() override;
  static void ResetStatics();

 private:
  void ShowSprite(Cell c);
  std::vector<Cell> NumberedCells() const;
  float cameraSizeBefore_ = -1;
};

}  // namespace Trazel

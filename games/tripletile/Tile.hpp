#pragma once
// One tile of the triple-tile board: an interface element with the picture of its kind on a face,
// taken into the tray with a click while nothing of the layer directly above covers it.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale::Tesselot {

class Tile : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static inline int id = 0;  // tiles ever made
  int idTile = -1;           // kept when the pool reuses the tile

  engine::RectTransform* rectTransform = nullptr;
  engine::Image* pictureSr = nullptr;
  engine::Image* tileSr = nullptr;
  int ID = 0;
  int X = 0, Y = 0, Z = 0;
  bool IsShow = false;
  bool isLocked = false;
  int order = 0;
  engine::Vec2 scaleAnim{};
  engine::Vec2 scaleCurrent{};
  bool IsReleased = false;
  int idsibling = 0;
  // Leaving the tray as part of a triple: no longer on the board or in the tray, so undo refuses it.
  bool merging = false;

  void Awake() override;
  void Init(int ID, int X, int Y, int Z, int order, int idPic, bool isHide);
  void SetOrder(int order);
  static bool CheckHasInBoard(int X, int Y);
  bool CheckUpHasTile() const;
  void SetVisual(bool isShow);
  void ReleaseTileUnder();
  void OnPointerClick(engine::PointerEventData& e) override;
  void MoveToGoal();
  // The tile's place on the board at the current scale, as the layout puts it.
  engine::Vec2 BoardPosition() const;
};

}  // namespace Quorvale::Tesselot

#pragma once
// One tile of the triple-tile board: an interface element with the picture of its kind on a face.
// A click is handed to the board, whose rules decide whether it takes the tile; the tile only shows
// what they say.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/tripletile/rules/TileRules.hpp"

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
  int order = 0;
  engine::Vec2 scaleAnim{};
  engine::Vec2 scaleCurrent{};
  int idsibling = 0;
  // The level as the rules hold it, which the tile reads; and where its clicks go. Both are the
  // board's, given when it lays the tile out.
  const TripleGame* game = nullptr;
  std::function<void(Tile&)> onClick;

  void Awake() override;
  void Init(int ID, int X, int Y, int Z, int order, int idPic, bool isHide);
  void SetOrder(int order);
  // Free as the rules see it: no tile of the layer above covers it.
  bool CheckUpHasTile() const;
  void SetVisual(bool isShow);
  void OnPointerClick(engine::PointerEventData& e) override;
  // Taken by the rules: the tile lifts and rises above the board on its way to the tray.
  void ShowTaken();
  Place place() const { return {Z, Y, X}; }
  // No longer on the board as the rules see it: in the tray or gone with a triple.
  bool IsReleased() const;
};

}  // namespace Quorvale::Tesselot

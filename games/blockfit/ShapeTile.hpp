#pragma once
// One tile of a shape (pooled): its image with the slot shadow under it, the highlight shown when its
// line is about to clear and the gray stone faded in at the end of a game.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale::BlockFit {

class Shape;
class SquareBoard;

class ShapeTile : public engine::Behaviour {
 public:
  engine::RectTransform* rectTransform = nullptr;
  engine::Image* image = nullptr;
  engine::Ref<SquareBoard> currentSquare;
  bool isDestroyed = false;
  engine::SceneObject* shadow = nullptr;
  int X = 0, Y = 0;
  engine::Image* highLight = nullptr;
  engine::Ref<Shape> shape;
  engine::Image* grayTile = nullptr;
  engine::SpriteRef spriteOrigin;
  engine::Color effectColor = engine::Color::White();  // the break effect's tint
  // Takes the tile back once its break has shrunk it away (the pool that makes the tile sets it).
  std::function<void(ShapeTile&)> putBack;
  // What the square under the tile does for it (the template sets the squares' ways): takes it as it
  // lands, and lets go of it as it leaves.
  struct SquareWays {
    void (*settle)(ShapeTile&) = nullptr;
    void (*unlink)(ShapeTile&) = nullptr;
  };
  SquareWays squareWays;

  void SetImage(const engine::SpriteRef& sprite);
  void SetNativeSize();
  void ActiveShadow(bool active);
  // Told true when its shape fits nowhere: 0.7 alpha; false: full alpha.
  void SetCanDrag(bool active);
  void HighLight(bool active, const engine::SpriteRef& sprite);
  void ChangeGray();
  // The tile spins and shrinks away, then goes back; its break effect is the board's to play.
  void DestroyTile();
  // The tile lands on the square it was paired with.
  void SetNewPosition();
  // The tile leaves its square: the square no longer holds it.
  void ReleaseSquare();

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "ShapeTile"; }
};

}  // namespace Quorvale::BlockFit

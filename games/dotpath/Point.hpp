#pragma once
// One dot or wall object of the grid. The stroke grows while the finger is held over a dot (Touch,
// from the touch driver), is cut back when the finger presses a covered dot, and a free dot swells
// when the finger enters it. A dot pulses once on the win.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/PointerPicker2D.hpp"
#include "games/dotpath/Position.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Trazel {

struct DATA;

class Point : public engine::Behaviour, public engine::IPointerTarget2D {
 public:
  int column = 0, row = 0;
  int value = 1;  // 1 a dot, -1 a wall
  Position positionAll;
  engine::Vec2 position;
  engine::Vec2 positionSpace;
  engine::SpriteRenderer* sr = nullptr;
  const DATA* data = nullptr;  // the sprites it shows, given by the pool that makes it

  // Takes the cell and the object's world position; a dot subscribes its win pulse once.
  void setPosition(int x, int y);
  void Touch();
  void End();
  void ApplySpriteVisted();
  void ResetSprite();
  engine::Vec2 getPositionOnBoard() const { return positionAll.position; }
  // Back to the pool: the win pulse is dropped and the tweens end.
  void Unsubscribe();

  void Start() override;
  void OnDestroy() override;
  void OnPointerDown2D() override;
  void OnPointerEnter2D() override;

 private:
  int overId_ = 0;  // the win pulse's listener, 0 when it has none
};

}  // namespace Trazel

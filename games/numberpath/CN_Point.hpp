#pragma once
// One cell of the board, pooled and reused from level to level: its sprite, its number and the
// wall mark, the guide pulse and the touch bounce. The path rules own the cell's state; the cell
// shows it.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace Quorvale::ChainsNumber {

struct CN_Data;

class CN_Point : public engine::Behaviour {
 public:
  engine::TextRenderer* numberText = nullptr;
  int32_t idNumber = 1;
  int32_t idNumberTemp = 1;
  bool show = false;
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::SpriteRenderer* lockedImage = nullptr;
  bool locked = false;
  int32_t X = 0, Y = 0;
  bool isShowEffect = false;
  bool isScaling = false;
  const CN_Data* data = nullptr;  // the sprites of numbered and plain cells
  int index = -1;                 // the cell's place in the level's list

  static constexpr float kNumberHeight = 1.35f;  // world units: one and two digits
  static constexpr float kNumberWidth = 0.8f;    // of the cell's width, that a longer number shrinks to

  void InitPoint(int32_t idNumber, int32_t X, int32_t Y, bool show, bool locked);
  void SetPoint(int32_t v);
  engine::Vec2 GetPos() const { return {static_cast<float>(X), static_cast<float>(Y)}; }
  void SetEffectHint();
  void CancelEffectHint();
  void EffectTouch();
  // The number's text, at the height that keeps it inside the cell.
  void ShowNumber(int32_t v);
  bool GetLocked() const { return locked; }
  int32_t GetNumberNow() const { return idNumberTemp; }
  int32_t GetNumberReal() const { return idNumber; }
  void SetSprite(engine::SpriteRef sprite);
  // The number showing, for tests and scripts: empty when none shows.
  bool NumberVisible() const;
};

}  // namespace Quorvale::ChainsNumber

#pragma once
// A pin: tapped, it slides out along its own x axis (OUT) or is only taken away (FREE); 7 s after
// the tap it is gone. RB_Touch sits on every object carrying a pin collider and turns taps into pulls
// as the rules' attempt answers them.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/PointerPicker2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Quorvale::PinPull {

enum class DIRECTION { OUT = 0, FREE = 1 };

class PB_StickBarrier : public engine::Behaviour {
 public:
  DIRECTION direction = DIRECTION::OUT;
  bool canMove = false;
  bool moveBack = false;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Vec2 startPos;
  float speed = 10.f;
  engine::Ref<engine::SpriteRenderer> sr;
  bool MUSTPINHERE = false;

  void ApplySprite();
  void ClickStick();
  // Pulled once: its removal has started (a pin pushed again is no new pull).
  bool Pulled() const { return pulled_; }
  void CheckMove();

  void Start() override;
  void FixedUpdate() override { CheckMove(); }
  void OnBecameInvisible() override { canMove = false; }

 private:
  bool pulled_ = false;
};

class RB_Touch : public engine::Behaviour, public engine::IPointerTarget2D {
 public:
  void OnPointerDown2D() override;
  // The tap rules on the pin whose collider sits on `hit`; answers whether the pin was pulled.
  static bool TapOn(engine::SceneObject& hit);
};

}  // namespace Quorvale::PinPull

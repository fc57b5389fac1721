/*
 * Joins a switch to its effect through a small interface, so the switch needs no knowledge of what
 * it sets off. The switch calls Init as it starts and ButtonEffect when pressed; a new kind of
 * effect is a new component that implements both.
 */
#pragma once
// Bullet switches: pressed once by a bullet or by anything that hits them, they make an object
// appear, disappear or explode.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Quorvale::Gunwick {

// A forward declaration is enough for the Ref below; the source file includes the full type to
// call it.
class BoxTNT;

class Bullet_IButtonInteract {
 public:
  virtual ~Bullet_IButtonInteract() = default;
  virtual void ButtonEffect() = 0;
  virtual void Init() = 0;
};

class Bullet_ButtonObject : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::string buttonOn = "Gunwick/art/switch_on";
  // The object that carries the effect component, which need not be the object the effect acts on.
  engine::Ref<engine::SceneObject> IbtnObjectEffect;
  // Nothing in this class clears it, so a pressed switch stays pressed.
  bool state = false;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnChangedButton();

 private:
  Bullet_IButtonInteract* Effect() const;
};

class Bullet_AppearObject : public engine::Behaviour, public Bullet_IButtonInteract {
 public:
  engine::Ref<engine::SceneObject> stealBox;
  engine::Ref<engine::SpriteRenderer> strokeObject;
  void ButtonEffect() override;
  void Init() override {}
};

class Bullet_DisapearObject : public engine::Behaviour, public Bullet_IButtonInteract {
 public:
  engine::Ref<engine::SceneObject> glass;
  void ButtonEffect() override;
  void Init() override {}
};

class Bullet_BombEffetObject : public engine::Behaviour, public Bullet_IButtonInteract {
 public:
  engine::Ref<BoxTNT> tnt;
  void ButtonEffect() override;
  void Init() override {}
};

}  // namespace Quorvale::Gunwick

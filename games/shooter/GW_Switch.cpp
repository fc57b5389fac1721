/*
 * Turns a bullet's trigger or any collision into a single press, which changes the switch's
 * picture and runs the effect found on the linked object. The effects then show, hide or blow up
 * their own target, and do nothing if that target is gone.
 */
#include "games/shooter/GW_Switch.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "games/shooter/GW_Props.hpp"

namespace Quorvale::Gunwick {

// The interface is not a component type, so each component is tested by a cast; the first match
// wins.
Bullet_IButtonInteract* Bullet_ButtonObject::Effect() const {
  if (!IbtnObjectEffect) return nullptr;
  for (const auto& c : IbtnObjectEffect->components())
    if (auto* i = dynamic_cast<Bullet_IButtonInteract*>(c.get())) return i;
  return nullptr;
}

void Bullet_ButtonObject::Start() {
  if (auto* e = Effect()) e->Init();
}

void Bullet_ButtonObject::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.object().CompareTag("Bullet")) OnChangedButton();
}

void Bullet_ButtonObject::OnCollisionEnter2D(const engine::Collision2D&) { OnChangedButton(); }

void Bullet_ButtonObject::OnChangedButton() {
  if (state) return;
  // The flag is set before the effect runs, so a hit caused by the effect itself cannot press the
  // switch again.
  state = true;
  if (spriteRenderer) spriteRenderer->SetSprite(buttonOn);
  if (auto* e = Effect()) e->ButtonEffect();
}

void Bullet_AppearObject::ButtonEffect() {
  if (!stealBox) return;
  stealBox->SetActive(true);
  if (strokeObject) strokeObject->object().SetActive(false);
}

void Bullet_DisapearObject::ButtonEffect() {
  if (glass) glass->SetActive(false);
}

void Bullet_BombEffetObject::ButtonEffect() {
  if (tnt) tnt->Boomb();
}

}  // namespace Quorvale::Gunwick

/*
 * Finds the GameManager for a level part; a JOINT with a hinge also registers it and reruns the
 * motor set-up, so the new hinge is included.
 */
#include "games/glassdrop/Element.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "games/glassdrop/GameManager.hpp"

namespace Quorvale::Shardrop {

void Element::Start() {
  if (auto* g = engine::SceneManager::FindObjectOfType<GameManager>()) game.Reset(g);
  if (type != TYPE::JOINT || !game) return;
  if (auto* h = object().GetComponent<engine::HingeJoint2D>()) {
    game->RegisterJoint(*h);
    game->CallIt();
  }
}

}  // namespace Quorvale::Shardrop

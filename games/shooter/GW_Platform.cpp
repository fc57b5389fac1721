/*
 * Moves a platform body round a loop of waypoints and carries what touches it. Platform puts the
 * body on its starting waypoint, then steps it toward the next one each frame. PlatformCollider
 * hangs its parent object under the moving body on trigger contact, so that it travels along, and
 * moves it under the GameController on leaving.
 */
#include "games/shooter/GW_Platform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Props.hpp"
#include "games/shooter/GW_Ragdoll.hpp"

namespace Quorvale::Gunwick {

namespace {
constexpr float kArrived = 0.05f;
}

void Platform::Start() {
  if (!platform) return;
  rb2d.Reset(platform->GetComponent<engine::Rigidbody2D>());
  if (platformPos.size() < 2) {
    // One waypoint is nowhere to go and none would divide by zero in the modulo below.
    engine::Log::Error("Platform '" + object().name() + "' has " + std::to_string(platformPos.size()) +
                       " waypoints; it needs two to move and stays where it is");
    // moving_ stays false here, so Update returns before it indexes platformPos.
    return;
  }
  if (platformPos[static_cast<std::size_t>(index) % platformPos.size()])
    platform->transform().SetLocalPosition(
        platformPos[static_cast<std::size_t>(index) % platformPos.size()]->transform().localPosition());
  // The body stands on the waypoint just used, so the next one becomes the target: with 3
  // waypoints, index 2 wraps to 0.
  index = (index + 1) % static_cast<int>(platformPos.size());
  if (Box* box = platform->GetComponent<Box>()) box->isPlatform = true;
  if (rb2d) rb2d->SetBodyType(engine::RigidbodyType2D::Kinematic);
  moving_ = true;
}

void Platform::Update() {
  if (!moving_ || !platform) return;
  engine::SceneObject* target = platformPos[static_cast<std::size_t>(index)].get();
  if (!target) return;
  engine::Vec3 at = platform->transform().localPosition();
  engine::Vec3 to = target->transform().localPosition();
  float dx = to.x - at.x, dy = to.y - at.y;
  float dist = std::hypot(dx, dy);
  float step = speed * engine::Time::deltaTime();
  // The last step lands on the waypoint instead of passing it: at speed 3 and 1/60 s a step is
  // 0.05, so from 0.03 away the body is set right on it.
  if (dist <= step || dist < 1e-6f)
    platform->transform().SetLocalPosition({to.x, to.y, 0});
  else
    platform->transform().SetLocalPosition({at.x + dx / dist * step, at.y + dy / dist * step, 0});
  engine::Vec3 a = platform->transform().position(), b = target->transform().position();
  // Arrival is measured in world units, while the move above works in local positions.
  if (std::hypot(a.x - b.x, a.y - b.y) <= kArrived) index = (index + 1) % static_cast<int>(platformPos.size());
}

Platform* PlatformCollider::PlatformOf(engine::Collider2D& other) {
  // The platform's component sits on the parent of its moving body.
  return other.object().GetComponentInParent<Platform>();
}

void PlatformCollider::OnTriggerEnter2D(engine::Collider2D& other) {
  Platform* p = PlatformOf(other);
  if (!p || !p->platform || !parent) return;
  // PlatformOf also finds the Platform from objects beside the body; just the moving body and what
  // hangs below it may carry.
  if (&other.object() != p->platform.get() && !other.object().transform().IsChildOf(p->platform->transform())) return;
  engine::Log::Info(other.object().name());
  if (Ragdoll* r = parent->GetComponent<Ragdoll>()) r->Kinematic(true);
  parent->transform().SetParent(&p->platform->transform());
  if (Box* box = p->platform->GetComponent<Box>()) box->platform.Reset(&object());
}

void PlatformCollider::OnTriggerExit2D(engine::Collider2D& other) {
  Platform* p = PlatformOf(other);
  if (!p || !p->platform || !parent) return;
  if (&other.object() != p->platform.get() && !other.object().transform().IsChildOf(p->platform->transform())) return;
  if (Ragdoll* r = parent->GetComponent<Ragdoll>()) r->Kinematic(false);
  // The object goes to the controller, not back to the parent it had before; with no controller it
  // stays under the platform.
  if (GameController::Instance()) parent->transform().SetParent(&GameController::Instance()->transform());
}

}  // namespace Quorvale::Gunwick

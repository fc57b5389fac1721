#include "engine/physics/SurfaceEffector2D.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/ContactTracker.hpp"

namespace engine {

void SurfaceEffector2D::OnEnable() {
  ++ContactTracker::surfaceEffectors;
  Refresh();
}

void SurfaceEffector2D::OnDisable() {
  --ContactTracker::surfaceEffectors;
  Refresh();
}

void SurfaceEffector2D::Refresh() {
  // Colliders look their surface effector up when they enter the world; tell the ones in it now.
  const bool on = isActiveAndEnabled();
  for (Collider2D* c : object().GetComponents<Collider2D>()) c->surface_.Reset(on ? this : nullptr);
}

}  // namespace engine

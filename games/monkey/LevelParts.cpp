#include "games/monkey/LevelParts.hpp"

#include "engine/physics/Physics2D.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::Monkey::Parts {
using namespace engine;

void Scale::Start() {
  Tweens::Scale(transform(), Vec3{1.1f, 1.1f, 0.f}, 0.4f).SetLoops(-1, LoopType::Yoyo);
  Tweens::Rotate(transform(), 300.f, 1.5f, AngleMode::AsGiven).SetLoops(-1, LoopType::Yoyo);
}

void ScaleLoop::Start() { Tweens::Scale(transform(), scale, duration).SetLoops(-1, LoopType::Yoyo); }

void ThePunch::Update() {
  if (pivot) transform().SetPosition(pivot->transform().position());
}

}  // namespace Quorvale::Monkey::Parts

namespace Quorvale::Monkey {
using namespace engine;

void ApplyLayerRules() {
  // The rope's end meets only the obstacles, so nothing knocks it off the target.
  for (int l = 0; l < Physics2D::kLayerCount; ++l)
    Physics2D::IgnoreLayerCollision(kRopeEndLayer, l, l != kObstacleLayer);
}

}  // namespace Quorvale::Monkey

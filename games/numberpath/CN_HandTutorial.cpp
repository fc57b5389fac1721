/*
 * Slides the hand toward target at a steady speed and, once within 0.05 units, puts it back at
 * from, so the slide repeats. SetTarget starts from the old target, which chains successive cells.
 */
#include "games/numberpath/CN_HandTutorial.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_HandTutorial::SetFrom(Vec3 point) {
  from = point;
  transform().SetPosition(point);
  target = point;
}

void CN_HandTutorial::SetTarget(Vec3 point) {
  from = target;
  transform().SetPosition(from);
  target = point;
}

void CN_HandTutorial::Update() {
  Vec3 p = transform().position();
  Vec2 d{target.x - p.x, target.y - p.y};
  const float len = d.Length();
  const float step = speed * Time::deltaTime();
  // Landing exactly avoids overshoot, and a zero distance never reaches the division below.
  if (len <= step) {
    p.x = target.x;
    p.y = target.y;
  } else {
    p.x += d.x / len * step;
    p.y += d.y / len * step;
  }
  if (Vec2::Distance({p.x, p.y}, {target.x, target.y}) < 0.05f) p = from;
  transform().SetPosition(p);
}

}  // namespace Quorvale::ChainsNumber

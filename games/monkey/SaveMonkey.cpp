/*
 * Grows a panel's content from nothing on each activation and, when asked, closes it after a delay
 * by shrinking it and deactivating the object.
 */
#include "games/monkey/SaveMonkey.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void SaveMonkey::OnEnable() {
  if (!content) return;
  Transform& t = content->transform();
  // An earlier scaling still running would fight the new growth.
  Tweens::Kill(&t);
  t.SetLocalScale(0.f);
  Tweens::Scale(t, 1.f, 0.5f);
}

void SaveMonkey::waitTo() {
  if (!content) return;
  SceneObject* self = &object();
  Tweens::Sequence(self)
      .AppendInterval(3.f)
      .Append(Tweens::Scale(content->transform(), 0.f, 0.7f))
      .AppendCallback([self] { self->SetActive(false); });
}

}  // namespace Quorvale::Monkey

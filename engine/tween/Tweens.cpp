/*
 * Builds tweens on the app's main manager from small getter and setter lambdas over transforms,
 * interface elements and sprites. The getter is read when the tween starts, not when it is made,
 * so a delayed or chained tween sets out from wherever the target is by then. Bind then gives the
 * tween a target, which the kill and query calls look up by address, and the life token of the
 * owning object. Only the panel slides also set channels, which lets a new one end an older one on
 * the same target.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace {
// Tweens made here advance only when the main manager is updated; a separately built TweenManager
// neither sees nor kills them.
TweenManager& M() { return TweenManager::Main(); }

// Target and life do different jobs: the target is the address Kill matches, while the life token
// makes the node stop by itself once the owner is gone. The lambdas below hold raw pointers and
// depend on that token, which the node tests before it captures or renders.
Tween Bind(Tween t, const void* target, const SceneObject& owner) {
  return t.SetTarget(target).BindLife(owner.lifeAsVoid());
}
}  // namespace

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }

Tween Tweens::Scale(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Bind(M().To<Vec3>([p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, end, duration),
              p, t.object());
}

Tween Tweens::ScaleX(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->localScale().x; },
                            [p](const float& v) {
                              // The whole vector is read afresh on each step and only x is
                              // replaced, so y and z keep what other code or a ScaleY running at
                              // the same time has written.
                              Vec3 s = p->localScale();
                              s.x = v;
                              p->SetLocalScale(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::ScaleY(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->localScale().y; },
                            [p](const float& v) {
                              // Reads the current scale first for the same reason as ScaleX: a
                              // value stored at the start would undo changes to the other axes.
                              Vec3 s = p->localScale();
                              s.y = v;
                              p->SetLocalScale(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::Move(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Bind(M().To<Vec3>([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, end, duration), p,
              t.object());
}

Tween Tweens::MoveX(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->position().x; },
                            [p](const float& v) {
                              // World y and z are taken from this step, so a MoveX and a MoveY
                              // together trace a path with a separate ease on each axis.
                              Vec3 s = p->position();
                              s.x = v;
                              p->SetPosition(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::MoveY(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->position().y; },
                            [p](const float& v) {
                              Vec3 s = p->position();
                              s.y = v;
                              p->SetPosition(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Bind(
      M().To<Vec3>([p] { return p->localPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, end, duration),
      p, t.object());
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->localPosition().x; },
                            [p](const float& v) {
                              // Works like MoveX, but reads and writes the local position, so the
                              // end value is a local x.
                              Vec3 s = p->localPosition();
                              s.x = v;
                              p->SetLocalPosition(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Bind(M().To<float>([p] { return p->localPosition().y; },
                            [p](const float& v) {
                              Vec3 s = p->localPosition();
                              s.y = v;
                              p->SetLocalPosition(s);
                            },
                            end, duration),
              p, t.object());
}

Tween Tweens::Rotate(Transform& t, float endDegrees, float duration, AngleMode mode) {
  Transform* p = &t;
  // The setter's float parameter selects the single-angle overload of Rotate over the Vec3 one.
  // With Shortest, going from 350 to 10 degrees turns 20 forward rather than 340 back.
  return Bind(M().Rotate([p] { return p->localRotation(); }, [p](const float& v) { p->SetLocalRotation(v); },
                         endDegrees, duration, mode),
              p, t.object());
}

Tween Tweens::Anchor(RectTransform& rt, Vec2 end, float duration) {
  RectTransform* p = &rt;
  // Channels are claimed when the tween starts, so setting them just after creation is in time.
  // The mask is 1 | 2 = 3, which overlaps both AnchorX and AnchorY: a full slide replaces either
  // of them, and either replaces it.
  return Bind(M().To<Vec2>([p] { return p->anchoredPosition; }, [p](const Vec2& v) { p->anchoredPosition = v; }, end,
                           duration),
              p, rt.object())
      .SetChannels(TweenChannel::kX | TweenChannel::kY);
}

Tween Tweens::AnchorX(RectTransform& rt, float end, float duration) {
  RectTransform* p = &rt;
  // Shares no bit with AnchorY (1 & 2 is 0), so the two axes can slide side by side, while a
  // second AnchorX ends the first.
  return Bind(M().To<float>([p] { return p->anchoredPosition.x; }, [p](const float& v) { p->anchoredPosition.x = v; },
                            end, duration),
              p, rt.object())
      .SetChannels(TweenChannel::kX);
}

Tween Tweens::AnchorY(RectTransform& rt, float end, float duration) {
  RectTransform* p = &rt;
  return Bind(M().To<float>([p] { return p->anchoredPosition.y; }, [p](const float& v) { p->anchoredPosition.y = v; },
                            end, duration),
              p, rt.object())
      .SetChannels(TweenChannel::kY);
}

Tween Tweens::SizeDelta(RectTransform& rt, Vec2 end, float duration) {
  RectTransform* p = &rt;
  // The mask is 8 | 16 = 24, apart from the position bits, so a panel can resize while it slides.
  return Bind(M().To<Vec2>([p] { return p->sizeDelta; }, [p](const Vec2& v) { p->sizeDelta = v; }, end, duration), p,
              rt.object())
      .SetChannels(TweenChannel::kWidth | TweenChannel::kHeight);
}

Tween Tweens::Fade(Graphic& g, float endAlpha, float duration) {
  Graphic* p = &g;
  // Writes alpha alone and sets no channels, so a second fade of the same graphic does not end the
  // first; to replace a running fade, call Kill on the graphic beforehand.
  return Bind(M().To<float>([p] { return p->color.a; }, [p](const float& v) { p->color.a = v; }, endAlpha, duration), p,
              g.object());
}

Tween Tweens::Fade(CanvasGroup& g, float endAlpha, float duration) {
  CanvasGroup* p = &g;
  return Bind(M().To<float>([p] { return p->alpha; }, [p](const float& v) { p->alpha = v; }, endAlpha, duration), p,
              g.object());
}

Tween Tweens::Fade(SpriteRenderer& s, float endAlpha, float duration) {
  SpriteRenderer* p = &s;
  return Bind(M().To<float>([p] { return p->color.a; }, [p](const float& v) { p->color.a = v; }, endAlpha, duration), p,
              s.object());
}

Tween Tweens::Color(Graphic& g, engine::Color end, float duration) {
  Graphic* p = &g;
  // The type is written engine::Color because plain Color names the member function here. This
  // tween writes alpha too, so beside a Fade of the same graphic the later write of each frame is
  // the one that stays.
  return Bind(
      M().To<engine::Color>([p] { return p->color; }, [p](const engine::Color& v) { p->color = v; }, end, duration), p,
      g.object());
}

Tween Tweens::Color(SpriteRenderer& s, engine::Color end, float duration) {
  SpriteRenderer* p = &s;
  return Bind(
      M().To<engine::Color>([p] { return p->color; }, [p](const engine::Color& v) { p->color = v; }, end, duration), p,
      s.object());
}

Tween Tweens::Fill(Image& image, float endAmount, float duration) {
  Image* p = &image;
  return Bind(
      M().To<float>([p] { return p->fillAmount; }, [p](const float& v) { p->fillAmount = v; }, endAmount, duration), p,
      image.object());
}

Tween Tweens::Number(Text& text, int from, int to, float duration, std::function<std::string(int)> format) {
  Text* p = &text;
  // An empty format falls back to plain decimal digits. Counter calls this only when the rounded
  // number changes, so format does not run on every frame: counting up from 0, the text turns to 1
  // at 0.5 and to 2 at 1.5.
  auto show = [p, format = std::move(format)](int v) { p->text = format ? format(v) : std::to_string(v); };
  return Bind(M().Counter(static_cast<float>(from), static_cast<float>(to), duration, show), p, text.object());
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate, const Component* owner) {
  // No object holds this number, so the getter and setter share one on the heap, which lives as
  // long as either lambda does. It begins at from, which is what the getter returns when the tween
  // starts.
  auto value = std::make_shared<float>(from);
  Tween t = M().To<float>([value] { return *value; },
                          [value, fn = std::move(onUpdate)](const float& v) {
                            *value = v;
                            if (fn) fn(v);
                          },
                          to, duration);
  // Without an owner the tween has no target or life token: Kill by target and KillTree cannot
  // reach it, and it runs until it ends, its handle is killed or KillAll is called. onUpdate must
  // then not refer to anything that may go away sooner.
  if (owner) t = Bind(t, owner, owner->object());
  return t;
}

Tween Tweens::DelayedCall(const SceneObject& owner, float seconds, std::function<void()> fn) {
  return Bind(M().DelayedCall(seconds, std::move(fn)), &owner, owner);
}

// The target is the component, not its object, so Kill on the object's address leaves this call
// pending, while KillTree finds it through the component list.
Tween Tweens::DelayedCall(const Component& owner, float seconds, std::function<void()> fn) {
  return Bind(M().DelayedCall(seconds, std::move(fn)), &owner, owner.object());
}

TweenSequence Tweens::Sequence(const SceneObject* owner) {
  TweenSequence s = M().Sequence();
  // The options are set on the sequence behind the handle, so s can be returned afterwards. The
  // token covers the sequence itself; tweens put into it keep their own targets.
  if (owner) s.SetTarget(owner).BindLife(owner->lifeAsVoid());
  return s;
}

int Tweens::Kill(const void* target, bool complete) { return M().KillTarget(target, complete); }
// KillTarget matches a single address, so the object, its transform and its components are each
// asked in turn before the children are walked the same way. The result is the sum: one delayed
// call on the root, one fade on its component and one scale on a child's transform give 3.
int Tweens::KillTree(const SceneObject& root, bool complete) {
  int n = M().KillTarget(&root, complete) + M().KillTarget(&root.transform(), complete);
  for (const auto& c : root.components()) n += M().KillTarget(c.get(), complete);
  for (const auto& child : root.children()) n += KillTree(*child, complete);
  return n;
}
int Tweens::KillAll(bool complete) { return M().KillAll(complete); }
bool Tweens::IsTweening(const void* target) { return M().IsTweening(target); }

}  // namespace engine

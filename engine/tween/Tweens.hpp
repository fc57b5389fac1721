#pragma once
// Tweens of scene objects and interface elements, bound to their target: a tween is killed with its
// target's object, and Kill(target) ends every tween of that target.
//   Tweens::Scale(transform(), 1.1f, 0.05f).SetLoops(2, LoopType::Yoyo);
//   Tweens::Fade(image, 0.f, 0.3f).SetDelay(3).OnComplete([this] { Next(); });
// A panel's slides (anchored position, size) claim what they write: a new slide of a panel replaces
// the one still running, from where that one left it, so no input mid-slide leaves it half-way.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

class Transform;
class Component;
class SceneObject;
class Image;
class Text;
class Graphic;
class CanvasGroup;
class SpriteRenderer;
class RectTransform;

// The parts of a value a tween writes (Tween::SetChannels). The anchored-position and size tweens
// claim theirs; transform moves claim nothing, as pieces of play chain on their completions, and a
// panel slid by one opts in.
namespace TweenChannel {
inline constexpr std::uint32_t kX = 1, kY = 2, kZ = 4, kWidth = 8, kHeight = 16;
}

class Tweens {
 public:
  static Tween Scale(Transform& t, float end, float duration);
  static Tween Scale(Transform& t, Vec3 end, float duration);
  static Tween ScaleX(Transform& t, float end, float duration);
  static Tween ScaleY(Transform& t, float end, float duration);
  static Tween Move(Transform& t, Vec3 end, float duration);  // world position
  static Tween MoveX(Transform& t, float end, float duration);
  static Tween MoveY(Transform& t, float end, float duration);
  static Tween LocalMove(Transform& t, Vec3 end, float duration);
  static Tween LocalMoveX(Transform& t, float end, float duration);
  static Tween LocalMoveY(Transform& t, float end, float duration);
  // Rotation about z in degrees, local; Shortest takes the shorter arc, AsGiven turns through the number.
  static Tween Rotate(Transform& t, float endDegrees, float duration, AngleMode mode = AngleMode::Shortest);
  static Tween Anchor(RectTransform& rt, Vec2 end, float duration);
  static Tween AnchorX(RectTransform& rt, float end, float duration);
  static Tween AnchorY(RectTransform& rt, float end, float duration);
  static Tween SizeDelta(RectTransform& rt, Vec2 end, float duration);
  static Tween Fade(Graphic& g, float endAlpha, float duration);
  static Tween Fade(CanvasGroup& g, float endAlpha, float duration);
  static Tween Fade(SpriteRenderer& s, float endAlpha, float duration);
  static Tween Color(Graphic& g, engine::Color end, float duration);
  static Tween Color(SpriteRenderer& s, engine::Color end, float duration);
  static Tween Fill(Image& image, float endAmount, float duration);
  // A number shown in a text as it counts (rounded), e.g. a coin total.
  static Tween Number(Text& text, int from, int to, float duration, std::function<std::string(int)> format = {});
  // A float value with an update callback, bound to an owner's life when one is given.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                     const Component* owner = nullptr);
  // A call after a delay, bound to the object's life: it never runs once the object is gone.
  static Tween DelayedCall(const SceneObject& owner, float seconds, std::function<void()> fn);
  static Tween DelayedCall(const Component& owner, float seconds, std::function<void()> fn);
  static TweenSequence Sequence(const SceneObject* owner = nullptr);
  // Ends every tween of the target (a Transform, a component, an object); with complete, jumps to the ends.
  static int Kill(const void* target, bool complete = false);
  // Ends the tweens of an object, its transform, its components and everything below it, and no
  // others: closing one screen leaves the rest of the app's tweens running.
  static int KillTree(const SceneObject& root, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const void* target);
};

}  // namespace engine

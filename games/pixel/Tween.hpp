#pragma once
// The colouring game's own small tweens: a component on the object whose property it changes, at most
// one live tween per type on an object (a second request re-targets the running one), timed by the
// wall clock in milliseconds (engine::Clock::Milliseconds) rather than the game's scaled time.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::PixelArt {

class Tween : public engine::Behaviour {
 public:
  enum class TweenType : std::int32_t {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    ScaleX = 3,
    ScaleY = 4,
    ScaleZ = 5,
    RotateX = 6,
    RotateY = 7,
    RotateZ = 8,
    Rotation = 9,
    RotationPoint = 10,
    ColourGraphic = 11,
    ColourMaterial = 12,
    PivotX = 13,
    PivotY = 14,
    RectTransformWidth = 15,
    RectTransformHeight = 16,
    CanvaGroup = 17,
  };
  enum class TweenStyle : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2 };
  enum class LoopType : std::int32_t { None = 0, Reset = 1, Reverse = 2 };
  using OnTweenFinished = std::function<void(engine::SceneObject&)>;

  TweenType tweenType = TweenType::PositionX;
  TweenStyle tweenStyle = TweenStyle::Linear;
  float duration = 0;
  double startTime = 0, endTime = 0;
  LoopType loopType = LoopType::None;
  bool useRectTransform = false;
  OnTweenFinished finishCallback;
  bool isDestroyed = false;
  std::optional<engine::AnimationCurve> animationCurve;
  float fromValue = 0, toValue = 0;
  bool useLocal = false;
  engine::Vec3 point{};
  // The moving pivot (its world position), held weakly: a pivot destroyed mid-turn leaves `point`.
  engine::Ref<engine::SceneObject> pointT;
  engine::Vec3 axis{0, 0, 1};
  float angleSoFar = 0;
  engine::Vec3 fromPoint{}, toPoint{};
  engine::Color fromColour = engine::Color::White(), toColour = engine::Color::White();

  // The clock: milliseconds since 1970 in UTC, unscaled, running while paused.
  static double SystemTimeInMilliseconds();

  // Creation: each returns the object's live tween of that type, re-targeted, or a new one.
  static Tween* PositionX(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                          bool transformLocal = false, LoopType loop = LoopType::None);
  static Tween* PositionY(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                          bool transformLocal = false, LoopType loop = LoopType::None);
  static Tween* PositionZ(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                          bool transformLocal = false, LoopType loop = LoopType::None);
  static Tween* ScaleX(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                       LoopType loop = LoopType::None);
  static Tween* ScaleY(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                       LoopType loop = LoopType::None);
  static Tween* ScaleZ(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                       LoopType loop = LoopType::None);
  static Tween* RotateX(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                        LoopType loop = LoopType::None);
  static Tween* RotateY(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                        LoopType loop = LoopType::None);
  static Tween* RotateZ(engine::SceneObject* o, TweenStyle s, float from, float to, float duration,
                        LoopType loop = LoopType::None);
  static Tween* RotateAround(engine::SceneObject* o, TweenStyle s, engine::Vec3 point, engine::Vec3 axis, float angle,
                             float duration, LoopType loop = LoopType::None);
  static Tween* RotateAround(engine::SceneObject* o, TweenStyle s, engine::SceneObject* pivot, engine::Vec3 axis,
                             float angle, float duration, LoopType loop = LoopType::None);
  static Tween* Colour(engine::Graphic* graphic, TweenStyle s, engine::Color from, engine::Color to, float duration,
                       LoopType loop = LoopType::None);
  static Tween* Colour(engine::SpriteRenderer* renderer, TweenStyle s, engine::Color from, engine::Color to,
                       float duration, LoopType loop = LoopType::None);
  static Tween* PivotX(engine::RectTransform* rect, TweenStyle s, float from, float to, float duration);
  static Tween* PivotY(engine::RectTransform* rect, TweenStyle s, float from, float to, float duration);
  static Tween* RectTransformWidth(engine::RectTransform* rect, TweenStyle s, float from, float to, float duration);
  static Tween* RectTransformHeight(engine::RectTransform* rect, TweenStyle s, float from, float to, float duration);
  static Tween* CanvasGroupAlpha(engine::CanvasGroup* group, TweenStyle s, float from, float to, float duration);

  // Registry. The first tween of that type on the object, unless it is being destroyed.
  static Tween* GetTween(engine::SceneObject* o, TweenType type);
  static void RemoveTween(engine::SceneObject* o, TweenType type);
  static void RemoveAllTweens(engine::SceneObject* o);

  void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
  void SetUseRectTransform(bool flag) { useRectTransform = flag; }
  void SetAnimationCurve(engine::AnimationCurve curve) { animationCurve = std::move(curve); }
  // On a Rotation tween: the object's RotationPoint tween that moves its pivot; nothing on other types.
  Tween* TweenRotationPoint(TweenStyle s, engine::Vec3 from, engine::Vec3 to, float duration,
                            LoopType loop = LoopType::None);
  void SetTimes();
  void DestroyTween();
  float FromValue() const { return fromValue; }
  float ToValue() const { return toValue; }
  engine::Vec3 Point() const { return point; }
  void SetPoint(engine::Vec3 p) { point = p; }

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "PixelArt.Tween"; }

 private:
  static Tween* CreateTween(engine::SceneObject* o, TweenType type, TweenStyle s, float from, float to, float duration,
                            bool local, LoopType loop);
  static Tween* CreateRotationTween(engine::SceneObject* o, engine::Vec3 point, engine::SceneObject* pointT,
                                    engine::Vec3 axis, TweenStyle s, float angle, float duration, LoopType loop);
  static Tween* CreateColourTween(engine::SceneObject* o, TweenType type, TweenStyle s, engine::Color from,
                                  engine::Color to, float duration, LoopType loop);
  // The object's tween of that type (added when it has none), set to run `duration` seconds in style `s`.
  static Tween& GetOrAdd(engine::SceneObject& o, TweenType type, TweenStyle s, float duration, LoopType loop);

  float GetLerpT(double now) const;
  void Apply(float t);
  // Writes the end value (`to`) or the start value; a turn is undone whole to go back to its start.
  void WriteEnd(bool to);
  void Reverse();
  void WriteValue(float v);
  void WriteColour(engine::Color c);
  void WritePoint(engine::Vec3 p);
  void TurnBy(float degrees);
};

}  // namespace Quorvale::PixelArt

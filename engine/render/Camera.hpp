#pragma once
// An orthographic camera: its transform's position is the centre of the view.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;
  ~Camera() override;
  float orthographicSize = 5.f;  // half the view height in world units
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  bool clearColor = true;  // false: draws over what earlier cameras drew
  float depth = 0;         // cameras draw in rising depth
  unsigned cullingMask = 0xffffffffu;
  Rect viewport{0, 0, 1, 1};  // normalised part of the screen

  // The camera tagged "MainCamera", else the first enabled one.
  static Camera* main();
  // The enabled camera drawn last (highest depth; the main camera among equals): what the player sees
  // on top, so the one that places world objects on the screen for scripted taps.
  static Camera* topmost();
  // The enabled cameras a walk of the loaded scenes meets, in its order; read from the cameras that
  // exist (asked several times a frame, and a whole walk each time cost a share of every frame).
  static std::vector<Camera*> all();

  float aspect() const;
  Rect pixelRect() const;
  // World units visible: lower-left corner and size.
  Rect worldRect() const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 ViewportToWorldPoint(Vec2 viewportPoint) const;
  Vec2 WorldToViewportPoint(Vec2 world) const;
  float pixelsPerUnit() const;
  bool enabled = true;

  // The rule that sized this camera for the screen (a game's camera rule or its board layout), run
  // again whenever the screen changes size, so that a resized window shows the same world at once.
  std::function<void(Camera&)> fitToScreen;
  // Runs the enabled cameras' rules when the screen's size differs from the last frame's.
  static void FollowScreen();

 protected:
  void OnAdded() override;
};

}  // namespace engine

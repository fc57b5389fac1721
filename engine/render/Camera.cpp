#include "engine/render/Camera.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"

namespace engine {

std::vector<Camera*> Camera::all() {
  std::vector<Camera*> out;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->enabled) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : all()) {
    if (c->object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Camera* Camera::topmost() {
  Camera* top = main();
  for (Camera* c : all())
    if (!top || c->depth > top->depth) top = c;
  return top;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 ? p.width / p.height : 1.f;
}

void Camera::FollowScreen() {
  static int lastWidth = 0, lastHeight = 0;
  if (Screen::width() == lastWidth && Screen::height() == lastHeight) return;
  const bool first = lastWidth == 0;
  lastWidth = Screen::width();
  lastHeight = Screen::height();
  if (first) return;  // the rules ran when their cameras started
  for (Camera* c : all())
    if (c->fitToScreen) {
      auto rule = c->fitToScreen;  // the rule may replace itself
      rule(*c);
    }
}

float Camera::pixelsPerUnit() const {
  Rect p = pixelRect();
  return orthographicSize > 0 ? p.height / (2 * orthographicSize) : 1.f;
}

Rect Camera::worldRect() const {
  Vec3 c = transform().position();
  float h = 2 * orthographicSize, w = h * aspect();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Rect p = pixelRect();
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {p.x + p.width / 2 + (world.x - c.x) * ppu, p.y + p.height / 2 + (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Rect p = pixelRect();
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {c.x + (screen.x - p.x - p.width / 2) / ppu, c.y + (screen.y - p.y - p.height / 2) / ppu};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 v) const {
  Rect p = pixelRect();
  return ScreenToWorldPoint({p.x + v.x * p.width, p.y + v.y * p.height});
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  Rect p = pixelRect();
  Vec2 s = WorldToScreenPoint(world);
  return {(s.x - p.x) / p.width, (s.y - p.y) / p.height};
}

}  // namespace engine

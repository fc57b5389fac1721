#include "engine/render/Camera.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Renderable.hpp"

namespace engine {
namespace {

// Every camera on an object, in the order they were added. Never freed: the scenes' objects, and their
// cameras, may end after the other statics at exit.
std::vector<Camera*>& Cameras() {
  static auto* cameras = new std::vector<Camera*>;
  return *cameras;
}

template <class List, class T>
std::optional<long> IndexOf(const List& list, const T* item) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == item) return static_cast<long>(i);
  return std::nullopt;
}

// Where a walk of the loaded scenes meets the camera, as a key that sorts in the walk's order (scene,
// root, then each child's place, an object's components before its children), or none when the walk
// does not meet it (an inactive or dying object on the way, a scene not loaded).
std::optional<std::vector<long>> WalkPlace(const Camera& camera, const std::vector<Scene*>& scenes) {
  const SceneObject* o = &camera.object();
  std::optional<long> component = IndexOf(o->components(), &camera);
  if (!component) return std::nullopt;
  std::vector<long> key{*component, 0};
  for (; o->parentObject(); o = o->parentObject()) {
    if (o->destroyPending() || !o->activeSelf()) return std::nullopt;
    std::optional<long> child = IndexOf(o->parentObject()->children(), o);
    if (!child) return std::nullopt;
    key.push_back(*child + 1);
  }
  if (o->destroyPending() || !o->activeSelf() || !o->scene()) return std::nullopt;
  auto scene = std::find(scenes.begin(), scenes.end(), o->scene());
  if (scene == scenes.end()) return std::nullopt;
  std::optional<long> root = IndexOf((*scene)->roots(), o);
  if (!root) return std::nullopt;
  key.push_back(*root);
  key.push_back(static_cast<long>(scene - scenes.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

void Camera::OnAdded() { Cameras().push_back(this); }

Camera::~Camera() {
  auto& cameras = Cameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

std::vector<Camera*> Camera::all() {
  const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
  std::vector<std::pair<std::vector<long>, Camera*>> placed;
  for (Camera* c : Cameras())
    if (c->enabled && !c->destroyed())
      if (auto key = WalkPlace(*c, scenes)) placed.emplace_back(std::move(*key), c);
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Camera*> out;
  out.reserve(placed.size());
  for (auto& [key, c] : placed) out.push_back(c);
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

Vec2 RenderContext::ToScreen(Vec2 world) const { return camera->WorldToScreenPoint(world); }

}  // namespace engine

// The scene as scripts and tests see it: active objects by name, their place on the screen, and a dump.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderable.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Gives the first match in the order of the scene walk, or null. A word without a slash is
// compared with the object's own name only; one with a slash is also tried against the path, whole
// or as its end.
SceneObject* ScriptRunner::FindActive(const std::string& nameOrPath) {
  SceneObject* found = nullptr;
  // The leading slash keeps a suffix match on whole names: "Panel/Buy" matches "Canvas/Panel/Buy"
  // but not "Canvas/BigPanel/Buy".
  std::string suffix = "/" + nameOrPath;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (o.name() == nameOrPath) {
      found = &o;
      return true;
    }
    if (nameOrPath.find('/') != std::string::npos) {
      std::string p = o.path();
      if (p == nameOrPath ||
          (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)) {
        found = &o;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Answers in the engine's y-up pixels, so Tap injects the point without ScriptToScreen. A
// RectTransform needs no camera; other objects have no centre without one.
std::optional<Vec2> ScriptRunner::ScreenCenter(SceneObject& o) {
  if (RectTransform* rt = o.GetComponent<RectTransform>()) return rt->ScreenRect().center();
  Camera* cam = Camera::topmost();
  if (!cam) return std::nullopt;
  // The middle of the bounds comes before the transform's position, which may lie away from it.
  if (Renderable* r = o.GetComponent<Renderable>()) return cam->WorldToScreenPoint(r->bounds().center());
  Vec3 p = o.transform().position();
  return cam->WorldToScreenPoint({p.x, p.y});
}

bool ScriptRunner::Dump(const std::string& file) {
  using nlohmann::json;
  json objects = json::array();
  Camera* cam = Camera::topmost();
  SceneManager::ForEachObject(
      [&](SceneObject& o) {
        json j;
        j["path"] = ValidUtf8(o.path());
        j["active"] = o.activeInHierarchy();
        Vec3 p = o.transform().position();
        j["position"] = {p.x, p.y, p.z};
        // Stays empty for an object that has no RectTransform and no Renderable seen by a camera;
        // "screen" is then left out.
        std::optional<Rect> screen;
        if (RectTransform* rt = o.GetComponent<RectTransform>())
          screen = rt->ScreenRect();
        else if (Renderable* r = o.GetComponent<Renderable>(); r && cam) {
          Rect b = r->bounds();
          Vec2 a = cam->WorldToScreenPoint({b.x, b.y}), c = cam->WorldToScreenPoint({b.xMax(), b.yMax()});
          screen = Rect{a.x, a.y, c.x - a.x, c.y - a.y};
        }
        // The top edge in y-up pixels becomes the y: with a height of 960, a rectangle from y 100
        // to 150 is written with y 810.
        if (screen) {
          // Reported with the origin at the top left, like script coordinates.
          j["screen"] = {screen->x + static_cast<float>(Screen::frameX()),
                         static_cast<float>(Screen::height()) - screen->yMax(), screen->width, screen->height};
        }
        json types = json::array();
        for (auto& c : o.components()) types.push_back(ValidUtf8(c->TypeName()));
        j["components"] = types;
        // Looks at the object's own graphics, not its children's as TextOf does. With several
        // texts the last one stays, and a negative fill is left out.
        for (Graphic* g : o.GetComponents<Graphic>()) {
          if (auto* t = g->textForDump()) j["text"] = ValidUtf8(*t);
          if (float f = g->fillAmountForDump(); f >= 0) j["fill"] = f;
        }
        objects.push_back(std::move(j));
      },
      true);
  std::ofstream out(file);
  if (!out) return false;
  // Names and texts come from files too: whatever they hold, the dump is written, never thrown on.
  out << engine::DumpJson(json{{"objects", objects}}, 1, engine::InvalidUtf8::Replace) << "\n";
  return static_cast<bool>(out);
}

}  // namespace engine

#include "engine/ui/BackKey.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasWalk.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// Lower comes first. Resume comes last: a pause popup's way out of the level goes before it.
int Rank(ButtonRole role) {
  switch (role) {
    case ButtonRole::Close:
      return 0;
    case ButtonRole::NoThanks:
      return 1;
    case ButtonRole::Back:
      return 2;
    case ButtonRole::Home:
      return 3;
    case ButtonRole::Pause:
      return 4;
    case ButtonRole::Resume:
      return 5;
    default:
      return -1;
  }
}

Button* ButtonAbove(SceneObject* o) {
  for (; o; o = o->parentObject())
    if (auto* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

bool IsBelow(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (p == &root) return true;
  return false;
}

bool CoversFrame(Graphic& g) {
  auto* rt = g.object().GetComponent<RectTransform>();
  if (!rt) return false;
  const Rect r = rt->ScreenRect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return r.x <= 1 && r.y <= 1 && r.x + r.width >= w - 1 && r.y + r.height >= h - 1;
}

// The popup on top: the topmost layer that takes touches across the whole frame (its dim) and keeps a
// tap from a button drawn under it that is not the popup's own. Its root is the layer's parent.
SceneObject* TopPopup(const std::vector<UIEntry>& entries) {
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (!entries[i].raycastable || !CoversFrame(*entries[i].graphic)) continue;
    SceneObject& layer = entries[i].graphic->object();
    SceneObject* root = layer.parentObject() ? layer.parentObject() : &layer;
    for (std::size_t j = 0; j < i; ++j) {
      SceneObject& under = entries[j].graphic->object();
      if (entries[j].raycastable && ButtonAbove(&under) && !IsBelow(under, *root)) return root;
    }
    return nullptr;
  }
  return nullptr;
}

bool AnyRoleBelow(const SceneObject& o) {
  if (auto* b = o.GetComponent<Button>(); b && Rank(BackKey::RoleOf(*b)) >= 0) return true;
  for (const auto& c : o.children())
    if (AnyRoleBelow(*c)) return true;
  return false;
}

// A popup that names no way out but offers one button (a win's Next, a notice's OK) is left by it. One
// with a way out still to come (a "no thanks" that shows after a moment) waits for it.
Button* OnlyButtonOf(const std::vector<UIEntry>& entries) {
  SceneObject* popup = TopPopup(entries);
  if (!popup || AnyRoleBelow(*popup)) return nullptr;
  Button* only = nullptr;
  for (const auto& e : entries) {
    Button* b = e.raycastable ? ButtonAbove(&e.graphic->object()) : nullptr;
    if (!b || b == only || !IsBelow(b->object(), *popup) || !BackKey::TapPoint(*b)) continue;
    if (only) return nullptr;
    only = b;
  }
  return only;
}

}  // namespace

std::optional<Vec2> BackKey::TapPoint(Button& b) {
  auto* rt = b.object().GetComponent<RectTransform>();
  if (!rt || !b.isActiveAndEnabled() || !b.IsInteractable()) return std::nullopt;
  const Vec2 c = rt->ScreenRect().center();
  if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) || c.y > static_cast<float>(Screen::height()))
    return std::nullopt;
  SceneObject* top = EventSystem::RaycastTop(c);
  if (!top || ButtonAbove(top) != &b) return std::nullopt;
  return c;
}

void BackKey::SetRole(Button& button, ButtonRole role) {
  auto* r = button.object().GetComponent<BackKeyRole>();
  if (!r) r = &button.object().AddComponent<BackKeyRole>();
  r->role = role;
}

ButtonRole BackKey::RoleOf(const Button& button) {
  auto* r = button.object().GetComponent<BackKeyRole>();
  return r ? r->role : ButtonRole::None;
}

Button* BackKey::Target() {
  auto entries = CollectUI();
  Button* best = nullptr;
  int bestRank = 0;
  std::vector<Button*> seen;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->raycastable) continue;
    Button* b = ButtonAbove(&it->graphic->object());
    if (!b || std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
    seen.push_back(b);
    const int rank = Rank(RoleOf(*b));
    if (rank < 0 || (best && rank >= bestRank) || !TapPoint(*b)) continue;
    best = b;
    bestRank = rank;
  }
  return best ? best : OnlyButtonOf(entries);
}

void BackKey::SetAction(SceneObject& screen, std::function<void()> run) {
  auto* a = screen.GetComponent<BackKeyAction>();
  if (!a) a = &screen.AddComponent<BackKeyAction>();
  a->run = std::move(run);
}

BackKeyAction* BackKey::Action() {
  if (Target()) return nullptr;
  SceneObject* popup = TopPopup(CollectUI());
  BackKeyAction* found = nullptr;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) {
    auto* a = o.GetComponent<BackKeyAction>();
    if (a && a->run && (!popup || IsBelow(o, *popup))) found = a;
    return found != nullptr;
  });
  return found;
}

bool BackKey::Press() {
  Button* b = Target();
  if (!b) {
    BackKeyAction* a = Action();
    if (!a) return false;
    auto run = a->run;  // the action may destroy its screen
    run();
    return true;
  }
  auto at = TapPoint(*b);
  if (!at) return false;
  EventSystem::Tap(b->object(), *at);
  return true;
}

}  // namespace engine

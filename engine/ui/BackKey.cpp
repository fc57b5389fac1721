#include "engine/ui/BackKey.hpp"

#include <algorithm>
#include <optional>
#include <vector>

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
  return best;
}

bool BackKey::Press() {
  Button* b = Target();
  if (!b) return false;
  auto at = TapPoint(*b);
  if (!at) return false;
  EventSystem::Tap(b->object(), *at);
  return true;
}

}  // namespace engine

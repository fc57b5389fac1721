/*
 * Turns each pointer sample into enter, exit, down and up callbacks. Process picks the collider
 * under the pointer, compares it with the one kept from the previous call, then handles press and
 * release. Both remembered colliders share one static state, which Reset clears without sending
 * callbacks.
 */
#include "engine/physics/PointerPicker2D.hpp"

#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsEvent.hpp"

namespace engine {
namespace {

struct State {
  Ref<Collider2D> hovered;
  Ref<Collider2D> pressed;
};

State& S() {
  static State s;
  return s;
}

template <class Call>
void Notify(Collider2D* c, Call&& call) {
  if (!c || IsDeaf(c->object())) return;
  // Gathered before the first call, so a callback that adds or removes components cannot disturb
  // the walk over them.
  std::vector<std::pair<Ref<Component>, IPointerTarget2D*>> targets;
  for (const auto& comp : c->object().components())
    if (auto* t = As<IPointerTarget2D>(comp.get()); t && !comp->destroyed())
      targets.emplace_back(Ref<Component>(comp.get()), t);
  for (auto& [ref, target] : targets)
    if (ref && !ref->destroyed()) call(*target);
}

}  // namespace

void PointerPicker2D::Process(const Pointer& pointer, const std::function<Vec2(Vec2)>& screenToWorld,
                              const std::function<bool()>& asksOverInterface) {
  State& s = S();
  Collider2D* now = nullptr;
  if (!pointer.overInterface && screenToWorld) {
    now = Physics2D::PickAt(screenToWorld(pointer.screenPoint));
    if (now && asksOverInterface && asksOverInterface()) now = nullptr;
  }
  Collider2D* before = s.hovered.get();
  if (now != before) {
    s.hovered.Reset(now);
    Notify(before, [](IPointerTarget2D& t) { t.OnPointerExit2D(); });
    // Read again from the state, since an exit callback may have called Reset.
    Notify(s.hovered.get(), [](IPointerTarget2D& t) { t.OnPointerEnter2D(); });
  }
  if (pointer.pressedThisFrame) {
    s.pressed.Reset(s.hovered.get());
    Notify(s.pressed.get(), [](IPointerTarget2D& t) { t.OnPointerDown2D(); });
  }
  if (pointer.releasedThisFrame) {
    Collider2D* p = s.pressed.get();
    // Cleared before the callbacks run, so a nested Process call cannot send the same release
    // twice.
    s.pressed.Reset(nullptr);
    Notify(p, [](IPointerTarget2D& t) { t.OnPointerUp2D(); });
  }
}

Collider2D* PointerPicker2D::hovered() { return S().hovered.get(); }

void PointerPicker2D::Reset() { S() = State{}; }

}  // namespace engine

/*
 * Scales panel parts in through one sequence, or out side by side with a delayed callback. Null
 * parts are skipped, so a panel may lack some.
 */
#include "games/light/PanelAnimation.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void PanelAnimation::InOneAfterAnother(const SceneObject& owner, const std::vector<Part>& parts) {
  auto seq = Tweens::Sequence(&owner);
  for (const auto& [t, seconds] : parts) {
    if (!t) continue;
    // A tween still running from an exit would fight the new scale.
    Tweens::Kill(t);
    t->SetLocalScale({0, 0, 1});
    seq.Append(Tweens::Scale(*t, 1.f, seconds));
  }
}

void PanelAnimation::OutTogether(const SceneObject& owner, const std::vector<Part>& parts, std::function<void()> then) {
  float longest = 0;
  for (const auto& [t, seconds] : parts) {
    if (!t) continue;
    Tweens::Kill(t);
    Tweens::Scale(*t, 0.f, seconds);
    longest = std::max(longest, seconds);
  }
  // Parts of 0.1, 0.2 and 0.2 seconds give a delay of 0.2; with no parts it is 0.
  Tweens::DelayedCall(owner, longest, std::move(then));
}

}  // namespace Quorvale::Brenlow::Puzzle::UI

/*
 * Every change of a toggle's state passes through Toggle::Set, whether it comes from a click, from
 * code or from the group. Set checks the group's rule, stores the state, has the group switch the
 * others off, then updates the graphic and tells listeners. The group calls back into Set for
 * those others, and the chain ends there because turning off notifies no group. Group rules apply
 * only while both group and toggle are active and enabled.
 */
#include "engine/ui/Toggle.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

// ---- group ----

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (auto& t : toggles_)
    if (t.get() == &toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; }),
      toggles_.end());
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t) out.push_back(t.get());
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  for (Toggle* t : toggles())
    if (t != &toggle && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool saved = allowSwitchOff;
  // Without this, Set would refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) t->Set(false, sendCallback);
  allowSwitchOff = saved;
}

// ---- toggle ----

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.get() == group) return;
  if (group_) group_->UnregisterToggle(*this);
  group_ = Ref<ToggleGroup>(group);
  if (!group) return;
  // Must come before NotifyToggleOn: if A is on and B joins on, both are counted, so A may go off.
  // With B unregistered, A would count as the last one and stay on.
  group->RegisterToggle(*this);
  // Joining a group that already has a toggle on: only one may stay on.
  if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that must keep one stays on.
  if (grouped && !on && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
  // Stored before the group is notified, so the toggle being replaced sees two active ones and is
  // allowed to switch off.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(*this, sendCallback);
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->enabled = isOn_;
}

// Set returns early when the value is unchanged, so the initial state has to reach the graphic
// here.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnDestroy() {
  if (group_) group_->UnregisterToggle(*this);
}

void Toggle::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Toggle::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

void Toggle::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine

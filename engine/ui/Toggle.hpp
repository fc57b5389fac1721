#pragma once
// An on/off switch: a click flips it, its graphic (a check mark) is shown while it is on, and listeners
// hear every change. Toggles in one ToggleGroup are exclusive: turning one on turns the others off.
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace engine {

class Graphic;
class Toggle;

class ToggleGroup : public Behaviour {
 public:
  // Without it, the toggle that is on cannot be turned off by a click: one stays on.
  bool allowSwitchOff = false;

  // Turns every other member off (their listeners hear it when sendCallback).
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Toggles join through Toggle::SetGroup.
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  std::vector<Toggle*> toggles() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;  // shown while on
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  // What a click does, for code that presses a toggle (tests, keyboard).
  void Press();

  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine

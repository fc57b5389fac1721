#pragma once
// A clickable interface element. Listeners run in the order they were added.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {

class Graphic;

// A list of listeners that can be added to and removed from, also while it runs.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn fn) {
    listeners_.push_back({++nextId_, std::move(fn)});
    return nextId_;
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
  }
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& l : copy)
      if (l.fn && IsLive(l.id)) l.fn(args...);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l.fn; }),
                     listeners_.end());
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }

 private:
  bool IsLive(int id) const {
    for (auto& l : listeners_)
      if (l.id == id) return static_cast<bool>(l.fn);
    return false;
  }
  struct Listener {
    int id;
    Fn fn;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 0;
};

// Something an interface element can be pressed and tinted through.
class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // tinted by state; defaults to a graphic on the same object
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  bool colorTint = true;
  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  void Awake() override;
  void Update() override;

 protected:
  bool pressed_ = false;
};

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  // What a press does, for code that presses a button (tests, keyboard).
  void Press();
};

}  // namespace engine

#pragma once
// The message popup: a text and an optional action for its OK button. Each user places its own.
//   popup.OnShow("Not enough coins!", nullptr);
//   popup.OnShow("Watch AD to unlock this item", {*this, [this] { Unlock(); }});
#include <string>

#include "engine/core/Bound.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_Popup : public engine::Behaviour {
 public:
  engine::Text* notifyText = nullptr;
  engine::Transform* content = nullptr;  // the panel scaled in and out
  engine::Bound<void()> ac;              // the pending OK action, bound to the component that asked

  void OnShow(const std::string& notify, engine::Bound<void()> ac);
  void OnOKClick();
  void OnClose();

  // A complete popup (dim layer, panel, text, OK and close buttons) under an interface parent, hidden.
  // The panel's children are "Text", "OK" and "Close".
  static SortBall_Popup& Build(engine::SceneObject& parent);

 private:
  void ScaleOut();
};

}  // namespace Quorvale::SortBall

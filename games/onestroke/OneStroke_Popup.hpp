#pragma once
// A popup of the game: a message or a help page whose panel scales in and out.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace Quorvale::OneStroke {

class OneStroke_Popup : public engine::Behaviour {
 public:
  engine::Text* notify = nullptr;
  engine::Transform* content = nullptr;

  // A non-empty text replaces the popup's own; the panel scales to 1 over 0.2 s from where it is.
  virtual void OnShow(const std::string& text);
  // The panel scales to 0 over 0.2 s, then the popup hides.
  virtual void OnClose();
};

// Marks the help popup on one-way edges.
class OneStroke_PopupTutorialDirection : public engine::Behaviour {};
// Marks the help popup on edges of several passes.
class OneStroke_PopupTutorialRepeat : public engine::Behaviour {};

}  // namespace Quorvale::OneStroke

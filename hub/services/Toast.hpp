#pragma once
// A short message raised at the bottom of the screen for a second: Toast::Instance()->Show("...").
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"

namespace engine {
class SceneObject;
class Text;
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale {

// The first toast to wake is the one; none until it has been created.
class Toast : public engine::SingletonComponent<Toast, engine::KeepFirst> {
 public:
  enum class ToastColor { Dark = 0, Red = 1, Green = 2, Blue = 3, Magenta = 4, Pink = 5 };

  engine::Text* toastText = nullptr;
  engine::Image* toastColorImage = nullptr;
  engine::RectTransform* panel = nullptr;  // raised and lowered
  std::vector<engine::Color> co;

  float _counter = 0;
  float _duration = 1;
  bool _isToasting = false;
  bool _isToastShown = false;

  void Show(const std::string& text);
  void Show(const std::string& text, float duration);
  void Show(const std::string& text, float duration, ToastColor color);
  void Show();

  // The raise state ("isToastUp").
  bool isToastUp() const { return isToastUp_; }
  const std::string& text() const;

  // A toast on a top canvas of its own, kept across scene loads (a root of the persistent scene).
  static Toast& CreatePersistent();
  // A toast under an interface parent.
  static Toast& Build(engine::SceneObject& parent);

  void Awake() override;
  void Update() override;

 private:
  void SetUp(bool up);
  bool isToastUp_ = false;
};

}  // namespace Quorvale

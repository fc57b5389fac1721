#pragma once
// What the stand-in advertising service draws: a full-screen advertisement card with its countdown
// and close button, and the banner strip at the bottom, on a top canvas kept across scene loads.
// It also drives the service's clock.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {

class AdScreen : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 3000;  // above every screen and the toast

  // Creates the screen when there is none.
  static void Ensure();
  static void Forget();

  void Update() override;

 private:
  void Refresh();
  static inline engine::Ref<AdScreen> instance_;
  engine::SceneObject* full_ = nullptr;
  engine::SceneObject* close_ = nullptr;
  engine::SceneObject* banner_ = nullptr;
  engine::Text* kind_ = nullptr;
  engine::Text* countdown_ = nullptr;
};

}  // namespace Quorvale

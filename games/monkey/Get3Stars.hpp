#pragma once
// The offer of three stars for a rewarded advertisement: it waits `timeToIgnore` seconds on a
// countdown bar and then goes on with `action` (the normal win), unless an advertisement was opened,
// whose reward opens the three-star win instead.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Monkey {

class Get3Stars : public engine::Behaviour {
 public:
  std::vector<engine::Image*> list;  // the three stars
  engine::SceneObject* content = nullptr;
  engine::Text* text = nullptr;
  engine::Color colorDark{0.25f, 0.2f, 0.18f, 1};
  engine::Image* slider = nullptr;
  float timeToIgnore = 5.f;
  std::function<void()> action;
  bool stop = false;
  bool isStart = true;
  static constexpr engine::Color kYellow{1.f, 0.92f, 0.016f, 1.f};

  void SetInformation(int stars, std::function<void()> ac);
  void OnEnable() override;
  void WatchVideo();
  void No();
  // Opens the offer in the play scene for a win of `star` stars; declined, the win popup opens.
  static void OpenBox3Star(int level, int star, int coin);

 private:
  void Set3Star();
};

}  // namespace Quorvale::Monkey

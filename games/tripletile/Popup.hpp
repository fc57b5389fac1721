#pragma once
// The game's message popups ("no advertisement ready", "cannot undo that"), and its win and lose
// screens, each with a panel that drops in.
#include <functional>

#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Tesselot {

class Popup : public engine::Behaviour {
 public:
  engine::RectTransform* content = nullptr;
  void OnShow();
  void Close();
};

class WinComponent : public engine::Behaviour {
 public:
  // Where the banner comes to rest: low enough that its ribbon leaves the top bar and its progress
  // bar in sight.
  static constexpr float kBannerY = 150.f;
  engine::RectTransform* banner = nullptr;
  engine::SceneObject* buttonNextPlay = nullptr;
  engine::Behaviour* winEffect = nullptr;  // a MergeEffect burst behind the banner
  engine::Text* levelText = nullptr;
  bool isShow = false;

  void OnShow();
  void NextPlay();
  void WaitForAction(float time, std::function<void()> action);
  void OnDisable() override { isShow = false; }
};

class LoseComponent : public engine::Behaviour {
 public:
  engine::RectTransform* content = nullptr;
  engine::SceneObject* revive = nullptr;
  bool isShow = false;

  void OnShow();
  void Replay();
  void Revive();
  void OnDisable() override { isShow = false; }
};

}  // namespace Quorvale::Tesselot

#pragma once
// The game's two skin stores (balls, backgrounds) and their buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Image;
class SceneObject;
class RectTransform;
}  // namespace engine

namespace Quorvale::SortBall {

class SortBall_SkinButton;

class SortBall_StoreManager : public engine::Behaviour {
 public:
  enum class TYPE { BALL = 0, BACKGROUND = 1 };
  TYPE typeStore = TYPE::BALL;
  engine::RectTransform* contentUI = nullptr;
  engine::SceneObject* contentLevel = nullptr;
  std::vector<SortBall_SkinButton*> listButtonSkins;
  // Shows a choice on both of the game's stores; the template wires it to the interface controller.
  std::function<void()> refreshStores;

  void GenerateButtons();
  void RefreshSkinStore();
  void OnShow();
  void OnClose();
  void OnEnable() override;
};

class SortBall_SkinButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  SortBall_StoreManager::TYPE type = SortBall_StoreManager::TYPE::BALL;
  engine::Image* skinImage = nullptr;
  engine::Image* background = nullptr;
  engine::SceneObject* adIcon = nullptr;
  SortBall_StoreManager* store = nullptr;  // the store that made the button
  std::string skinName;
  bool isUnlock = false;

  void InitSkin(const std::string& name);
  void OnPointerClick(engine::PointerEventData& e) override;
  // A button (frame, picture, advertisement badge) under `parent`.
  static SortBall_SkinButton& Build(engine::SceneObject& parent, SortBall_StoreManager::TYPE type);
};

}  // namespace Quorvale::SortBall

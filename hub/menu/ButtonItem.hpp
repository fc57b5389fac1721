#pragma once
// One skin in the shop: its price badge while locked, a border while chosen; a tap selects an owned
// skin or buys a locked one with coins from the shared wallet.
#include <string>

#include "engine/core/Component.hpp"
#include "hub/services/GM_Utils.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {

class TabItem;

class ButtonItem : public engine::Behaviour {
 public:
  TypeItem type = TypeItem::BALL_SB;
  std::string IdSkin;
  int cost = 0;
  engine::Text* costText = nullptr;
  engine::SceneObject* costGO = nullptr;
  engine::SceneObject* itemChoosedBorderImage = nullptr;
  TabItem* tab = nullptr;
  bool unlocked = false;
  engine::Button* btn = nullptr;

  void Init(TypeItem type, TabItem* tab);
  void OnPointerClick();
  void SetItemInfor();
};

}  // namespace Quorvale

#pragma once
// The items of one kind of skin: redrawn every time the tab shows and after each selection.
#include <vector>

#include "engine/core/Component.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale {

class ButtonItem;

class TabItem : public engine::Behaviour {
 public:
  TypeItem type = TypeItem::BALL_SB;
  std::vector<ButtonItem*> buttonItems;

  void Init();
  void OnEnable() override;
};

}  // namespace Quorvale

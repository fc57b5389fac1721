/*
 * Hands each button this tab and its kind of skin, on enabling and whenever Init is called.
 */
#include "hub/menu/TabItem.hpp"

#include "engine/core/Log.hpp"
#include "hub/menu/ButtonItem.hpp"

namespace Quorvale {

void TabItem::OnEnable() {
  for (ButtonItem* b : buttonItems) b->Init(type, this);
}

void TabItem::Init() {
  engine::Log::Debug("Release Refresh UI");
  for (ButtonItem* b : buttonItems) b->Init(type, this);
}

}  // namespace Quorvale

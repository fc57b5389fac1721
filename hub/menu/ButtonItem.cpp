/*
 * Shows one skin's state in the shop and handles taps on it. Init reads from GM_Utils whether the
 * skin is owned and chosen; OnPointerClick then goes by the unlocked flag Init left, selecting an
 * owned skin or trying to buy a locked one. The tab's Init follows a selection, a purchase and a
 * refused purchase alike.
 */
#include "hub/menu/ButtonItem.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/menu/TabItem.hpp"
#include "hub/services/HubSounds.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale {

void ButtonItem::Init(TypeItem t, TabItem* owner) {
  // Init can run again on the same item: the listener is added only once, as a second would handle
  // each tap twice.
  if (!btn) {
    btn = object().GetComponent<engine::Button>();
    if (btn) btn->onClick.AddListener([this] { OnPointerClick(); });
  }
  if (!tab) tab = owner;
  type = t;
  if (costText) costText->SetText(std::to_string(cost));
  unlocked = GM_Utils::IsUnlockItem(type, IdSkin);
  if (costGO) costGO->SetActive(!unlocked);
  if (itemChoosedBorderImage) itemChoosedBorderImage->SetActive(GM_Utils::IsChoosedItem(type, IdSkin));
}

void ButtonItem::OnPointerClick() {
  if (unlocked) {
    SetItemInfor();
    return;
  }
  ShopComponent* shop = ShopComponent::Instance();
  // Exactly the price is enough: 100 coins buy a skin costing 100, while 99 lead to the coin
  // offer.
  if (GM_Utils::coin < cost) {
    if (shop) shop->RequestCoinADS();
    return;
  }
  // The coins go only once the owning game has taken the skin: an id it does not know costs nothing.
  GM_Utils::SelectItem(type, IdSkin);
  if (!GM_Utils::IsUnlockItem(type, IdSkin)) {
    HubSounds::PlayError();
    if (Toast::Instance()) Toast::Instance()->Show("This skin is not available");
    if (tab) tab->Init();
    return;
  }
  GM_Utils::AddCoins(-cost);
  if (shop) {
    shop->SetInfor();
    if (shop->popGotSkin) shop->popGotSkin->OnShow("You Got This Skin", nullptr);
  }
  if (tab) tab->Init();  // the game has selected it already
  HubSounds::PlayCoin();
}

void ButtonItem::SetItemInfor() {
  GM_Utils::SelectItem(type, IdSkin);
  if (tab) tab->Init();
}

}  // namespace Quorvale

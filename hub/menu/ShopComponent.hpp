#pragma once
// The skin shop: a panel sliding in from the right with one tab per kind of skin. The items of a
// kind are data (ShopCatalogue); a kind shows only when its file reads and its game has registered its
// skin owner.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/shop/ShopCatalogue.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {
namespace SortBall {
class SortBall_Popup;
}

// The latest shop to wake, else one found in the scene (inactive ones too).
class ShopComponent : public engine::SingletonComponent<ShopComponent, engine::LatestOrFound> {
 public:
  engine::Text* coin = nullptr;
  engine::Text* coin2 = nullptr;
  SortBall::SortBall_Popup* popupRequestCoin = nullptr;
  SortBall::SortBall_Popup* PopupGotCOIN = nullptr;
  SortBall::SortBall_Popup* popGotSkin = nullptr;
  engine::RectTransform* rect = nullptr;
  // Told whenever the shop changes the wallet, so that the hub's own coin bar follows.
  std::function<void()> onWalletChanged;

  void OnShow();
  void OnClose();
  void SetInfor();
  void RequestCoinADS();
  void OnX300CoinClicked();

  void Awake() override;

  // The shop panel inside the hub menu, hidden to the right, with a tab for every kind on sale.
  static ShopComponent& Build(engine::SceneObject& parent);

 private:
  float HiddenX() const;
};

}  // namespace Quorvale

#pragma once
// The skin shop: a panel sliding in from the right with one tab per kind of skin. The items of a
// kind are data, "shop/<KIND>.json", written by the game that owns the kind:
//   {"kind": "BALL_SB", "items": [{"id": "Default", "price": 0, "picture": "sortball/skins/ball_Default"}]}
// A kind shows only when its file reads and its game has registered its skin owner.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SingletonComponent.hpp"
#include "hub/services/GM_Utils.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale {
namespace SortBall {
class SortBall_Popup;
}

struct ShopEntry {
  std::string id;
  int price = 0;
  std::string picture;
  std::string name;  // shown under the picture; the id when the catalogue gives none
};

struct ShopCatalogue {
  // Each item is a tile of several objects: a catalogue holds at most this many (the shipped ones
  // hold 8 at most), and its texts at most kMaxText bytes each.
  static constexpr std::size_t kMaxItems = 120;
  static constexpr std::size_t kMaxText = 200;

  TypeItem kind = TypeItem::BALL_SB;
  std::vector<ShopEntry> items;

  // Answers none and a reason for a file that is not a catalogue of `kind`, or holds more than the
  // bounds above.
  static std::optional<ShopCatalogue> Parse(const std::string& json, TypeItem kind, std::string* error = nullptr);
  // "shop/<KIND>" read from the resources (or the reader tests put in its place).
  static std::optional<ShopCatalogue> Load(TypeItem kind);
  static const char* KindName(TypeItem kind);  // "BALL_SB" ...
  static std::function<std::optional<std::string>(const std::string& path)> reader;
};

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

/*
 * Builds and runs the skin shop, a panel that slides in from the right, and its offer of coins for
 * watching an ad. Build goes through kTabs, skips kinds that cannot be sold, and makes a tab
 * button and a scrolling page of tiles for the rest. The wallet is GM_Utils::coin; the shop holds
 * no copy, so SetInfor has to run after a change to bring the labels and the hub's coin bar up to
 * date. The coin offer runs from RequestCoinADS through its popup to OnX300CoinClicked and then to
 * the reward callback, where the coins are added.
 */
#include "hub/menu/ShopComponent.hpp"

#include "engine/core/Scene.hpp"
#include "engine/render/ReadyWhenShown.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/ButtonItem.hpp"
#include "hub/menu/TabItem.hpp"
#include "hub/menu/TabsUI.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubSounds.hpp"
#include "hub/services/SortBall_Popup.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void ShopComponent::Awake() {
  if (!rect) rect = object().GetComponent<RectTransform>();
  SetInstance();
  SetInfor();
}

float ShopComponent::HiddenX() const {
  // 1080 serves until the layout has given the panel a real width. One width already takes the
  // panel off the side; the extra half is margin, so 1080 gives 1620.
  float w = 1080;
  if (rect && rect->rect().width > 1) w = rect->rect().width;
  return 1.5f * w;
}

void ShopComponent::OnShow() {
  SetInfor();  // the games may have paid or spent since the shop last showed
  // The slide is sideways, so the panel's present height is kept for the target.
  float y = rect ? rect->anchoredPosition.y : 0.f;
  UiKit::SlideIn(object(), rect, {0.f, y});
}

void ShopComponent::OnClose() {
  if (ADSManager::Instance()) ADSManager::Instance()->OpenFullAdsBySeconds();
  float y = rect ? rect->anchoredPosition.y : 0.f;
  UiKit::SlideOut(object(), rect, {HiddenX(), y});
}

void ShopComponent::SetInfor() {
  std::string text = std::to_string(GM_Utils::coin);
  if (coin) coin->SetText(text);
  if (coin2) coin2->SetText(text);
  if (onWalletChanged) onWalletChanged();
}

void ShopComponent::RequestCoinADS() {
  // Nothing is paid here; agreeing in the popup leads on to the ad.
  if (popupRequestCoin) popupRequestCoin->OnShow("GET 300 COINS?", {*this, [this] { OnX300CoinClicked(); }});
}

void ShopComponent::OnX300CoinClicked() {
  Ref<ShopComponent> weak(this);
  auto reward = [weak] {
    // Added before the check because the wallet does not need the shop. What follows touches the
    // panel, which may have been destroyed while the ad was showing.
    GM_Utils::AddCoins(300);
    if (!weak) return;
    weak->SetInfor();
    HubSounds::PlayCoin();
    if (weak->PopupGotCOIN) weak->PopupGotCOIN->OnShow("YOU GOT 300 COINS!!", nullptr);
  };
  // Whether one was ready is not looked at: with none, the offer simply closes.
  if (ADSManager::Instance()) ADSManager::Instance()->OpenRewardedAd({*this, reward}, true, false);
}

namespace {
struct TabSpec {
  TypeItem kind;
  const char* caption;
};
// Tabs appear in this order; the first kind that passes the checks in Build becomes the open one.
const TabSpec kTabs[] = {{TypeItem::BALL_SB, "Balls"},       {TypeItem::BG_SB, "Themes"},
                         {TypeItem::PIN_PB, "Pins"},         {TypeItem::GUN_AIMLOFT, "Guns"},
                         {TypeItem::MONKEY_SKIN, "Monkeys"}, {TypeItem::BALL_SD, "Glass"}};
const Color kInk = Color::Hex("#3d2a6b");
const Color kTabActive = Color::White();
const Color kTabInactive(0.62f, 0.66f, 0.85f, 1);
constexpr float kTabHeightActive = 150, kTabHeightInactive = 112;
constexpr float kTileW = 310, kTileH = 350, kGapX = 30, kGapY = 34;
constexpr int kColumns = 3;

SortBall::SortBall_Popup& NamedPopup(SceneObject& parent, const char* name) {
  auto& p = SortBall::SortBall_Popup::Build(parent);
  p.object().SetName(name);
  return p;
}

ButtonItem& BuildItem(SceneObject& grid, const ShopEntry& e, int index) {
  // Tiles are 340 apart across and 384 down, centred on the middle column, with 20 left free at
  // the top. Index 4 is row 1, column 1: x is 0 and y is -175 - 20 - 384 = -579.
  int row = index / kColumns, col = index % kColumns;
  float x = (static_cast<float>(col) - (kColumns - 1) / 2.f) * (kTileW + kGapX);
  float y = -kTileH / 2 - 20 - static_cast<float>(row) * (kTileH + kGapY);
  auto& b = UiKit::Button(grid, "Item_" + e.id, "hub/tile_frame", {0.5f, 1}, {x, y}, {kTileW, kTileH}, nullptr);
  SceneObject& o = b.object();
  auto& item = o.AddComponent<ButtonItem>();
  item.IdSkin = e.id;
  item.cost = e.price;
  if (!e.picture.empty()) UiKit::Image(o, "Picture", e.picture, {0.5f, 1}, {0, -125}, {190, 190}).preserveAspect = true;
  // An entry without a name shows its id instead.
  UiKit::Label(o, "Name", e.name.empty() ? e.id : e.name, 34, {0.5f, 0}, {0, 100}, {280, 50}, kInk);
  auto& price = UiKit::Image(o, "Price", "hub/coin_bar", {0.5f, 0}, {0, 45}, {230, 72});
  UiKit::Image(price.object(), "Coin", "hub/coin", {0, 0.5f}, {36, 0}, {64, 64});
  item.costText = &UiKit::Label(price.object(), "Cost", "0", 40, {0.5f, 0.5f}, {24, 2}, {150, 60});
  item.costGO = &price.object();
  // Added last so that it is drawn over the tile's other parts.
  auto& border = UiKit::FillImage(o, "Chosen", "hub/item_border");
  item.itemChoosedBorderImage = &border.object();
  border.object().SetActive(false);
  return item;
}

// One tab's page: its grid of items, scrolled by a drag anywhere on it.
void BuildPage(SceneObject& pages, const std::string& kind, TypeItem type, const ShopCatalogue& catalogue) {
  SceneObject& page = UiKit::Fill(pages, "Page_" + kind);
  auto& catcher = page.AddComponent<engine::Image>();
  // Fully transparent: the image is here to catch touches, not to be seen.
  catcher.color = Color(1, 1, 1, 0);
  catcher.raycastTarget = true;  // drags anywhere on the page scroll it
  page.AddComponent<RectMask2D>();
  // Shown only once its tab is chosen: not made ready with the shop while it is not.
  page.AddComponent<engine::ReadyWhenShown>();
  auto& tab = page.AddComponent<TabItem>();
  tab.type = type;
  // Rounds up, so a part-filled row gets its full height: 7 items give (7 + 2) / 3 = 3 rows, and a
  // grid 40 + 3 * 384 = 1192 high.
  int rows = (static_cast<int>(catalogue.items.size()) + kColumns - 1) / kColumns;
  SceneObject& grid =
      UiKit::Rect(page, "Grid", {0.5f, 1}, {0, 0}, {1040, 40 + static_cast<float>(rows) * (kTileH + kGapY)});
  auto* gridRect = grid.GetComponent<RectTransform>();
  // With the pivot on its top edge the grid hangs from the top of the page, whatever its height,
  // and scrolling starts at the first row.
  gridRect->pivot = {0.5f, 1};
  auto& scroll = page.AddComponent<ScrollRect>();
  scroll.horizontal = false;
  scroll.content = Ref<RectTransform>(gridRect);
  scroll.movementType = ScrollRect::MovementType::Clamped;
  for (std::size_t i = 0; i < catalogue.items.size(); ++i) {
    ButtonItem& item = BuildItem(grid, catalogue.items[i], static_cast<int>(i));
    item.type = type;
    tab.buttonItems.push_back(&item);
  }
}
}  // namespace

ShopComponent& ShopComponent::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "ShopPanel");
  auto& bg = root.AddComponent<engine::Image>();
  bg.SetSprite("hub/background");
  bg.color = Color::Hex("#a9d8ff");
  bg.raycastTarget = true;
  auto& shop = root.AddComponent<ShopComponent>();
  shop.rect = root.GetComponent<RectTransform>();
  ShopComponent* s = &shop;

  auto& header = UiKit::Image(root, "Header", "hub/header", {0.5f, 1}, {0, -110}, {1080, 220});
  SceneObject& h = header.object();
  auto& coinBar = UiKit::Image(h, "CoinBar", "hub/coin_bar", {0, 0.5f}, {230, 0}, {380, 116});
  UiKit::Image(coinBar.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {58, 0}, {104, 104});
  shop.coin = &UiKit::Label(coinBar.object(), "ShopCoinText", "0", 60, {0.5f, 0.5f}, {36, 2}, {240, 90});
  shop.coin->outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
  UiKit::Button(coinBar.object(), "ShopFreeCoins", "hub/btn_freecoins", {1, 0.5f}, {30, 0}, {110, 110},
                [s] { s->RequestCoinADS(); });
  UiKit::Label(h, "Title", "SHOP", 84, {0.5f, 0.5f}, {170, 0}, {320, 120}).outlineColor = Color::Hex("#2a5aa0");
  UiKit::Button(h, "ShopClose", "hub/btn_close", {1, 0.5f}, {-120, 0}, {140, 140}, [s] { s->OnClose(); });

  // The board behind the pages; the switcher's own children are only its buttons and pages.
  auto& board = UiKit::Image(root, "Board", "hub/panel", {0.5f, 1}, {0, -1100}, {1060, 1340}, Color(1, 1, 1, 0.92f));
  board.type = engine::Image::Type::Sliced;
  SceneObject& tabsObj = UiKit::Rect(root, "Tabs", {0.5f, 1}, {0, -1020}, {1060, 1500});
  auto& tabs = tabsObj.AddComponent<Folio::Tabs::TabsUI>();
  tabs.tabColorInactive = kTabInactive;
  tabs.tabHeightInactive = kTabHeightInactive;
  SceneObject& buttons = UiKit::Rect(tabsObj, "TabButtons", {0.5f, 1}, {0, -80}, {1040, 160});
  auto& row = buttons.AddComponent<HorizontalLayoutGroup>();
  row.childAlignment = TextAnchor::LowerCenter;
  row.spacing = 12;
  // The row sets the buttons' sizes: spare width is shared out, while heights come from
  // preferredHeight. Aligned along the bottom, the active tab at 150 stands 38 above the others at
  // 112.
  row.childControlWidth = row.childControlHeight = true;
  row.childForceExpandWidth = true;
  row.childForceExpandHeight = false;
  SceneObject& pages = UiKit::Fill(tabsObj, "TabContents", 0, 20, 0, 180);

  // Counts tabs really built, not places in kTabs, so that skipped kinds leave no gap and the
  // first one built is the one shown open.
  int shown = 0;
  for (const TabSpec& t : kTabs) {
    if (!GM_Utils::HasSkinOwner(t.kind)) continue;
    auto catalogue = ShopCatalogue::Load(t.kind);
    if (!catalogue) continue;
    bool first = shown == 0;
    std::string kind = ShopCatalogue::KindName(t.kind);
    float height = first ? kTabHeightActive : kTabHeightInactive;
    auto& tb =
        UiKit::Button(buttons, "Tab_" + kind, "hub/button_blue", {0.5f, 0}, {0, 0}, {160, height}, nullptr, true);
    tb.object().GetComponent<engine::Image>()->color = first ? kTabActive : kTabInactive;
    tb.colorTint = false;  // the switcher draws the state itself
    tb.object().AddComponent<LayoutElement>().preferredHeight = height;
    tb.object().AddComponent<Folio::Tabs::TabButtonUI>();
    UiKit::Label(tb.object(), "Text", t.caption, 44, {0.5f, 0.5f}, {0, 4}, {160, 80});

    // The page is made in the same pass as its button, so the nth button and the nth page stay a
    // pair.
    BuildPage(pages, kind, t.kind, *catalogue);
    // The first page shows when the shop opens, as the switcher sets it then.
    if (!first) pages.children().back()->SetActive(false);
    ++shown;
  }
  // No kind passed the checks, so the board would be bare.
  if (shown == 0)
    UiKit::Label(root, "ShopEmpty", "New skins are on their way!", 56, {0.5f, 0.5f}, {0, 0}, {900, 200}, kInk);

  // Beside the panel, not in it: the hub's coin button opens the offer while the shop is hidden.
  shop.popupRequestCoin = &NamedPopup(parent, "ShopCoinOffer");
  shop.PopupGotCOIN = &NamedPopup(parent, "ShopGotCoins");
  shop.popGotSkin = &NamedPopup(parent, "ShopGotSkin");
  // Starts where OnClose leaves it, so the first OnShow slides in like later ones. HiddenX reads
  // rect, which was set above.
  shop.rect->anchoredPosition.x = shop.HiddenX();
  root.SetActive(false);
  return shop;
}

}  // namespace Quorvale

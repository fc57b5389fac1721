/*
 * Builds the hub menu as one object tree and wires its buttons. RegisterAll sets the stretch
 * borders of shared pictures and registers the scenes and templates; BuildMenu puts the tree
 * together for the MENU template. GM_Controller is created first because the header, tiles and
 * bottom bar store their widgets in it or call it back. The shop, the wheel and the settings are
 * built last and are reached through hooks in HubServices, so callers need no pointer to them. The
 * coin count is shared through GM_Utils, and showCoins copies it into the header.
 */
#include "hub/menu/HubMenu.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Text.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/GM_LoadingScene.hpp"
#include "hub/menu/GM_SettingsPopup.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/menu/SpinWheel.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/GameTable.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2a6b");

// The header: coins on the left, shop and settings on the right.
void BuildHeader(SceneObject& hub, GM_Controller& controller) {
  // The callbacks run long after this function has returned, so they capture this pointer by
  // value. The controller has to live as long as the buttons, which it does as part of the same
  // tree.
  GM_Controller* c = &controller;
  auto& header = UiKit::Image(hub, "Header", "hub/header", {0.5f, 1}, {0, -110}, {1080, 220});
  SceneObject& h = header.object();
  auto& coinBar = UiKit::Image(h, "CoinBar", "hub/coin_bar", {0, 0.5f}, {230, 0}, {380, 116});
  UiKit::Image(coinBar.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {58, 0}, {104, 104});
  // Kept in the controller so that showCoins can rewrite it; the 0 stands until the first refresh.
  controller.amount = &UiKit::Label(coinBar.object(), "CoinText", "0", 60, {0.5f, 0.5f}, {36, 2}, {240, 90},
                                    Color::White(), TextAnchor::MiddleCenter);
  controller.amount->outlineColor = Color(0.35f, 0.2f, 0, 0.6f);
  UiKit::Button(coinBar.object(), "FreeCoins", "hub/btn_freecoins", {1, 0.5f}, {30, 0}, {110, 110},
                [c] { c->OnShowAD(); });
  UiKit::Button(h, "Shop", "hub/btn_shop", {1, 0.5f}, {-300, 0}, {150, 150}, [c] { c->OnShowShop(); });
  UiKit::Button(h, "Settings", "hub/btn_settings", {1, 0.5f}, {-120, 0}, {150, 150},
                [] { HubServices::OpenSettings(); });
}

// A tile for each declared game, four to a row, in the places the games declare.
void BuildGameTiles(SceneObject& hub, GM_Controller& controller) {
  GM_Controller* c = &controller;
  const std::vector<GameRow>& tiles = GameTable::Rows();
  const int count = static_cast<int>(tiles.size());
  // The title's box ends above the first row, so no letter runs into a tile.
  SceneObject& grid = UiKit::Rect(hub, "Games", {0.5f, 1}, {0, -950}, {1040, 1200});
  const float tileW = 240, tileH = 290, gapX = 24, gapY = 26;
  for (int i = 0; i < count; ++i) {
    const GameRow& game = tiles[static_cast<std::size_t>(i)];
    // A copy, so the button's callback owns its string and does not lean on the table.
    const std::string id = game.id;
    int row = i / 4, col = i % 4;
    // A short last row is centred by its own width. With 10 games the third row holds 2: rowW is 2
    // * 240 + 24 = 504, so the tiles' centres fall at x -132 and 132.
    int inRow = std::min(4, count - row * 4);
    float rowW = static_cast<float>(inRow) * tileW + static_cast<float>(inRow - 1) * gapX;
    float x = -rowW / 2 + tileW / 2 + static_cast<float>(col) * (tileW + gapX);
    // 600 is half the grid's height, so rows count down from its top edge: the first is centred at
    // 455, the second at 139.
    float y = 600 - tileH / 2 - static_cast<float>(row) * (tileH + gapY);
    auto& b =
        UiKit::Button(grid, id, "hub/tile_frame", {0.5f, 0.5f}, {x, y}, {tileW, tileH}, [c, id] { c->JointGame(id); });
    SceneObject& tile = b.object();
    tile.AddComponent<CanvasGroup>();
    UiKit::Image(tile, "Picture", game.tile, {0.5f, 1}, {0, -112}, {200, 200});
    UiKit::Label(tile, "Name", game.title, 34, {0.5f, 0}, {0, 38}, {224, 56}, kInk);
    auto& soon = UiKit::Image(tile, "Soon", "hub/toast_bg", {0.5f, 1}, {0, -112}, {190, 64}, Color(1, 1, 1, 0.9f));
    UiKit::Label(soon.object(), "Text", "SOON", 36, {0.5f, 0.5f}, {0, 2}, {170, 56});
    soon.object().SetActive(false);
    controller.gameButtons.push_back({id, &tile});
  }
}

// The bottom bar: the wheel, rating and sharing.
void BuildBottomBar(SceneObject& hub, GM_Controller* c) {
  SceneObject& bar = UiKit::Rect(hub, "BottomBar", {0.5f, 0}, {0, 150}, {1000, 200});
  UiKit::Button(bar, "Spin", "hub/btn_spin", {0.5f, 0.5f}, {-300, 0}, {170, 170}, [] { HubServices::OpenSpin(); });
  UiKit::Button(bar, "Rate", "hub/btn_rate", {0.5f, 0.5f}, {0, 0}, {150, 150}, [c] { c->OnShowRate(); });
  UiKit::Button(bar, "Share", "hub/btn_share", {0.5f, 0.5f}, {300, 0}, {150, 150}, [c] { c->OnShowShare(); });
}

// The hub's screens, above everything else of the menu, and the hooks that open them from anywhere.
void BuildScreens(SceneObject& hub, GM_Controller& controller) {
  GM_Controller* c = &controller;
  auto showCoins = [c] {
    if (c->amount) c->amount->SetText(std::to_string(GM_Utils::coin));
  };
  ShopComponent& shop = ShopComponent::Build(hub);
  shop.onWalletChanged = showCoins;
  controller.shop = &shop;
  SpinWheel& wheel = SpinWheel::Build(hub);
  wheel.onWalletChanged = showCoins;
  GM_SettingsPopup& settings = GM_SettingsPopup::Build(hub);
  // The hooks live in HubServices, outside this tree, and may be called after the menu is gone.
  // They therefore hold a Ref and test it, doing nothing when the screen no longer exists.
  // Building the menu again replaces them.
  Ref<ShopComponent> shopRef(&shop);
  Ref<SpinWheel> wheelRef(&wheel);
  Ref<GM_SettingsPopup> settingsRef(&settings);
  HubServices::openShop = [shopRef] {
    if (shopRef) shopRef->OnShow();
  };
  HubServices::openCoinOffer = [shopRef] {
    if (shopRef) shopRef->RequestCoinADS();
  };
  HubServices::openSpin = [wheelRef] {
    if (wheelRef) wheelRef->OnShow();
  };
  HubServices::openSettings = [settingsRef] {
    if (settingsRef) settingsRef->Open();
  };
}

void BuildMenu(SceneObject& root) {
  root.AddComponent<Canvas>();
  SceneObject& hub = UiKit::Fill(root, "HubMenu");
  auto& controller = hub.AddComponent<GM_Controller>();
  controller.canvasGroup = &hub.AddComponent<CanvasGroup>();
  // RegisterAll registers this template ahead of MENU, so it can be found here.
  controller.loading = Templates::Find("Hub/LOADING");

  UiKit::FillImage(hub, "Background", "hub/background");
  BuildHeader(hub, controller);
  UiKit::Label(hub, "Title", "Pick a game", 84, {0.5f, 1}, {0, -280}, {900, 120}, kInk).outlineColor =
      Color(1, 1, 1, 0.9f);
  BuildGameTiles(hub, controller);
  BuildBottomBar(hub, &controller);
  controller.rate = &GM_Rate::Build(hub);
  BuildScreens(hub, controller);
}
}  // namespace

void HubMenu::RegisterTemplate() { Templates::Register("MENU", BuildMenu); }

void HubMenu::RegisterAll() {
  // Sliced pictures keep their border unstretched. The same panel is drawn at 860 by 980 for the
  // settings and 1060 by 1340 for the shop, and its corners look alike in both.
  Sprites::SetBorder("hub/panel", 60, 60, 60, 60);
  for (const char* b : {"hub/button_green", "hub/button_blue", "hub/button_orange"})
    Sprites::SetBorder(b, 40, 40, 40, 40);
  GM_LoadingScene::RegisterTemplate();
  GM_Loading::RegisterScene();
  GM_MENU::RegisterScene();
  RegisterTemplate();
}

}  // namespace Quorvale

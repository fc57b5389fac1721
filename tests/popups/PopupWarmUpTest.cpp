// Opening a panel (a win, lose, offer or pause popup, or one of the hub's screens) rasterises nothing: its pictures
// were made ready at the sizes it draws them at, with the halvings it grows through, when the scene was entered. The
// whole app in this process enters each game through its tile, drawing every frame into a software
// frame as the headless program does, plays on a while, then opens the panel by the game's own call
// and draws it opening.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/CallOn.hpp"
#include "engine/core/Store.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ScaledCache.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/UIController.hpp"
#include "games/light/UIController.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "games/rollball/RB_UIController.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/UIController.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/GM_LoadingScene.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AdScreen.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/support/SoftwareFrame.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace {

using engine::CallOn;
using engine::SceneManager;

struct Panel {
  const char* name;
  const char* entry;  // script lines from the hub's menu into the game's play
  // Opens the panel as the game does; false when the game's part that opens it is not there.
  std::function<bool()> open;
};

namespace Q = Quorvale;
using LightUI = Q::Brenlow::Puzzle::UI::UIController;

template <class T>
T* Find() {
  return SceneManager::FindObjectOfType<T>();
}

const char* const kTile = "tap Games/Tesselot\nwait 3.5";

const char* const kSortBall = "tap Games/Sortball\nwait 3\ntap SortBall_Popup/Panel/OK\nwait 0.5";
const char* const kGunwick = "tap Games/Bullet\nwait 3";
const char* const kLight = "tap Games/Light\nwait 3";

using Gunwick = Q::Gunwick::GameManager;
using RollBallUI = Q::RollBall::RB_UIController;

const Panel kPanels[] = {
    {"ballsort_win", kSortBall, CallOn<Q::SortBall::SortBall_UIController>([](auto& ui) { ui.ShowUIWin(); })},
    {"ballsort_failed", "tap Games/Sortball\nwait 3",
     CallOn<Q::SortBall::SortBall_UIController>([](auto& ui) { ui.ShowLevelFailed(1); })},
    {"ballsort_settings", kSortBall, CallOn<Q::SortBall::SortBall_UIController>([](auto& ui) { ui.ShowSettings(); })},
    {"blockfit_end", "tap Games/Jewel\nwait 3",
     [] {
       auto* ui = Find<Q::BlockFit::UIController>();
       if (ui && ui->endGameComponent) ui->endGameComponent->OnShow();
       return ui && ui->endGameComponent;
     }},
    {"gunwick_lose", kGunwick, CallOn<Gunwick>([](auto& gm) { gm.OpenPopupLoseGame(); })},
    {"gunwick_settings", kGunwick, CallOn<Gunwick>([](auto& gm) { gm.OpenSetting(); })},
    {"light_win", kLight, CallOn<LightUI>([](auto& ui) { ui.ShowWin(); })},
    {"light_lose", kLight, CallOn<LightUI>([](auto& ui) { ui.OnShowLose(); })},
    {"light_pause", kLight, CallOn<LightUI>([](auto& ui) { ui.OnShowPause(); })},
    {"light_more_time", kLight, CallOn<LightUI>([](auto& ui) { ui.ShowGetMoreTime(); })},
    {"onestroke_win", "tap Games/Onestroke\nwait 3\ntap Close\nwait 0.5",
     CallOn<Q::OneStroke::OneStroke_UIController>([](auto& ui) { ui.ShowWinPopup(); })},
    // Its doors close over the view as the panel opens.
    {"rollball_pause", "tap Games/RollBall\nwait 3.5\ntap Close\nwait 0.6",
     CallOn<RollBallUI>([](auto& ui) { ui.OpenPause(); })},
    {"tripletile_win", kTile,
     [] {
       auto* ui = Find<Q::Tesselot::UIController>();
       if (ui && ui->winUI) ui->winUI->OnShow();
       return ui && ui->winUI;
     }},
    {"tripletile_lose", kTile,
     [] {
       auto* ui = Find<Q::Tesselot::UIController>();
       if (ui && ui->loseUI) ui->loseUI->OnShow();
       return ui && ui->loseUI;
     }},
    {"tripletile_no_ads", kTile,
     [] {
       auto* ui = Find<Q::Tesselot::UIController>();
       if (ui && ui->noads) ui->noads->OnShow();
       return ui && ui->noads;
     }},
    {"unblock_win", "tap Games/Unblock\nwait 3\ntap Close\nwait 1.2",
     CallOn<Q::Unblock::UnBlock_UIController>([](auto& ui) { ui.OpenWinUI(); })},
};

// The hub's own screens, opened from the menu by the calls its buttons make; the menu was warmed up
// as it was built.
using HS = Quorvale::HubServices;
const char* const kMenu = "wait 0.5";
const Panel kHubScreens[] = {
    {"shop", kMenu, [] { return HS::openShop ? (HS::OpenShop(), true) : false; }},
    {"spin_wheel", kMenu, [] { return HS::openSpin ? (HS::OpenSpin(), true) : false; }},
    {"settings", kMenu, [] { return HS::openSettings ? (HS::OpenSettings(), true) : false; }},
    {"coin_offer", kMenu, [] { return HS::openCoinOffer ? (HS::OpenCoinOffer(), true) : false; }},
};
// Back from a game entered by its tile and left by its home button: the game's own warm-up came between.
const char* const kBackFromGame =
    "tap Games/Sortball\nwait 3\ntap SortBall_Popup/Panel/OK\nwait 5\ntap TopBar/Home\nwait 1";
const Panel kHubScreensAfterGame[] = {
    {"shop", kBackFromGame, [] { return HS::openShop ? (HS::OpenShop(), true) : false; }},
    {"spin_wheel", kBackFromGame, [] { return HS::openSpin ? (HS::OpenSpin(), true) : false; }},
};

void PrintTo(const Panel& panel, std::ostream* os) { *os << panel.name; }

// The whole app, every frame drawn into the software frame.
class DrawnApp : public hubtest::WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    ASSERT_TRUE(hubtest::SoftwareFrame::Bind()) << SDL_GetError();
  }
  void TearDown() override {
    hubtest::SoftwareFrame::Unbind();
    WholeAppFixture::TearDown();
  }

  static void Drawn(int frames) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Frame(kDt, true);
  }
  // Script lines, every frame drawn. `lastTwo`: the pictures rasterised until the script's last two
  // frames began (the press and release of a last tap).
  static void Run(const std::string& lines, std::uint64_t* lastTwo = nullptr) {
    engine::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load(lines, error)) << error;
    std::uint64_t before[2] = {engine::Texture2D::rasterisations(), engine::Texture2D::rasterisations()};
    auto frame = [&] {
      before[0] = before[1];
      before[1] = engine::Texture2D::rasterisations();
      Drawn(1);
    };
    for (;;) {
      const bool more = runner.BeforeFrame(kDt);
      ASSERT_FALSE(runner.failed()) << runner.failure();
      if (!more) break;
      frame();
    }
    frame();
    if (lastTwo) *lastTwo = before[0];
  }
  static std::size_t Shown() {
    std::size_t n = 0;
    for (const auto& e : engine::RenderSystem::CollectUI()) n += e.graphic != nullptr;
    return n;
  }
};

class PopupWarmUpTest : public DrawnApp, public ::testing::WithParamInterface<Panel> {};

TEST_P(PopupWarmUpTest, OpeningItRasterisesNothing) {
  const Panel& panel = GetParam();
  BootToMenu();
  Run(panel.entry);
  // Played on for longer than unused copies are kept.
  Drawn(240);
  const std::size_t before = Shown();
  const std::uint64_t rasterised = engine::Texture2D::rasterisations();
  ASSERT_TRUE(panel.open()) << panel.name;
  Drawn(90);
  EXPECT_GT(Shown(), before) << panel.name << ": the panel opened";
  EXPECT_EQ(engine::Texture2D::rasterisations() - rasterised, 0u) << panel.name;
}

// Played on in a game, a picture at rest that moves on and comes back to rest at the same size (Dot Path's
// hint finger, still at each point of its path and stretched from itself between them) keeps its copy:
// nothing is rasterised again once the game has settled in.
TEST_F(DrawnApp, APictureThatMovesAndRestsAgainIsNotRasterisedAgain) {
  BootToMenu();
  Run("tap TRZ\nwait 5");
  const std::uint64_t rasterised = engine::Texture2D::rasterisations();
  // Several rounds of the finger's path, each longer than unused copies are kept.
  Drawn(8 * 60);
  EXPECT_EQ(engine::Texture2D::rasterisations() - rasterised, 0u);
}

// The frame that builds the hub menu and makes it ready takes long: the screen still shows the hub's
// loading overlay meanwhile, drawn the frame before, not the empty scene.
TEST_F(DrawnApp, TheFrameThatBuildsTheHubMenuStillShowsTheLoadingOverlay) {
  SceneManager::LoadSceneNow("Splash");
  std::vector<std::uint32_t> before;
  bool covered = false;
  int frames = 0;
  for (; !SceneManager::FindObjectOfType<Q::GM_Controller>() && frames < 600; ++frames) {
    before = engine::Renderer::ReadPixels()->pixels();
    covered = SceneManager::FindObjectOfType<Q::GM_LoadingScene>() != nullptr;
    Drawn(1);
  }
  ASSERT_TRUE(SceneManager::FindObjectOfType<Q::GM_Controller>()) << "the menu is built";
  EXPECT_TRUE(covered) << "the loading overlay was drawn the frame before";
  EXPECT_TRUE(engine::Renderer::ReadPixels()->pixels() == before) << "the build frame shows the last one again";
  Drawn(1);
  EXPECT_FALSE(SceneManager::FindObjectOfType<Q::GM_LoadingScene>()) << "the overlay is gone once the menu shows";
  EXPECT_FALSE(engine::Renderer::ReadPixels()->pixels() == before) << "the menu shows";
}

// The rate popup opens only as the menu shows, on the third return from a game: it is made ready by the
// warm-up that follows then, not held closed on the other visits; and it opens rasterising nothing.
// Whether an image's picture is made ready at the size the image is drawn at now, or a pixel apart.
bool ReadyAsDrawn(const engine::Image& image, const engine::Texture2D& picture) {
  const engine::Rect r = image.rectTransform().ScreenRect();
  for (int dw = -1; dw <= 1; ++dw)
    for (int dh = -1; dh <= 1; ++dh)
      if (engine::ScaledCache::Prepared(picture, 0, 0, picture.width(), picture.height(),
                                        static_cast<int>(std::lround(r.width)) + dw,
                                        static_cast<int>(std::lround(r.height)) + dh))
        return true;
  return false;
}

TEST_F(DrawnApp, TheRatePopupIsMadeReadyOnlyOnTheVisitItOpens) {
  engine::Store::SetInt(Q::GM_Controller::COUNT_KEY, 2);
  BootToMenu();
  Drawn(30);
  auto* controller = SceneManager::FindObjectOfType<Q::GM_Controller>();
  ASSERT_TRUE(controller && controller->rate && controller->rate->rect);
  engine::Transform* star = controller->rate->rect->Find("Star0");
  auto* image = star ? star->object().GetComponent<engine::Image>() : nullptr;
  ASSERT_TRUE(image && image->sprite && image->sprite->texture);
  const engine::Texture2D& picture = *image->sprite->texture;
  // Its stars' picture at the size they are drawn at (the menu's bar shows it larger).
  auto starsReady = [&] { return ReadyAsDrawn(*image, picture); };
  EXPECT_FALSE(starsReady()) << "held for a popup that cannot open on this visit";
  // The third return: the popup opens in the frame the menu is made ready in again.
  Run("tap Games/Sortball\nwait 3\ntap SortBall_Popup/Panel/OK\nwait 5\ntap TopBar/Home");
  for (int i = 0; i < 240 && !SceneManager::FindObjectOfType<Q::GM_Rate>(); ++i) Drawn(1);
  ASSERT_TRUE(SceneManager::FindObjectOfType<Q::GM_Rate>()) << "the rate popup opened";
  const std::uint64_t rasterised = engine::Texture2D::rasterisations();
  Drawn(60);
  EXPECT_TRUE(starsReady());
  EXPECT_EQ(engine::Texture2D::rasterisations() - rasterised, 0u) << "rasterised as it opened";
}

// The full-screen advertisement is not held in every scene for one that may never show: it is made ready
// in the frame it opens, which shows the frame before again, and from the next frame it rasterises
// nothing, its close button that comes later included.
TEST_F(DrawnApp, TheAdvertisementScreenIsMadeReadyAsItOpensUnderTheFrameBefore) {
  BootToMenu();
  Drawn(30);
  auto* screen = SceneManager::FindObjectOfType<Q::AdScreen>();
  ASSERT_TRUE(screen);
  engine::Transform* card = screen->transform().Find("AdFullScreen/AdCard");
  auto* image = card ? card->object().GetComponent<engine::Image>() : nullptr;
  ASSERT_TRUE(image && image->sprite && image->sprite->texture);
  const engine::Texture2D& picture = *image->sprite->texture;
  // Its card at the size it is drawn at (the banner shows it smaller).
  auto cardReady = [&] { return ReadyAsDrawn(*image, picture); };
  EXPECT_FALSE(cardReady()) << "held with no advertisement showing";
  auto* ads = Q::ADSManager::Instance();
  ASSERT_TRUE(ads && ads->interstitialAd && ads->interstitialAd->IsLoaded());
  ads->OpenFullAd();
  int frames = 0;
  for (; frames < 60 && !Find("AdFullScreen"); ++frames) Drawn(1);
  ASSERT_TRUE(Find("AdFullScreen")) << "the advertisement opened";
  EXPECT_TRUE(engine::RenderSystem::lastFrameKept()) << "the frame it opened in showed it unready";
  EXPECT_TRUE(cardReady());
  const std::uint64_t rasterised = engine::Texture2D::rasterisations();
  Drawn(180);
  EXPECT_TRUE(Find("AdFullScreen/AdClose")) << "its close button showed";
  EXPECT_EQ(engine::Texture2D::rasterisations() - rasterised, 0u) << "rasterised as it showed";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, PopupWarmUpTest, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(HubMenu, PopupWarmUpTest, ::testing::ValuesIn(kHubScreens),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(HubMenuAfterGame, PopupWarmUpTest, ::testing::ValuesIn(kHubScreensAfterGame),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

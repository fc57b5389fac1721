// The colouring game's switcher, menus, popups, grids, works order, notifications and share image,
// on the real template inside the whole hub.
#include <filesystem>

#include "engine/core/Store.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "games/pixel/EntryPopups.hpp"
#include "games/pixel/LevelCompletePopup.hpp"
#include "games/pixel/PictureListItem.hpp"
#include "games/pixel/SharingController.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/games/pixel/game/PixelMenusFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

class PixelMenuTables : public PixelMenusFixture {
 protected:
  // Every test here starts on the game's main screen with no renderer bound. A fatal failure in
  // Enter() during SetUp() keeps the test body from running.
  void SetUp() override {
    PixelMenusFixture::SetUp();
    BootToMenu();
    Enter();
  }
};

// The hook counts the switches the switcher accepts, so a refused Show() is seen as a count that
// stays put as well as an unchanged screen id.
TEST_F(PixelMenuTables, TheSwitcherIgnoresTheSameScreenAShowWhileSlidingAndAnUnknownId) {
  ScreenTransitionController& s = Switcher();
  int shown = 0;
  s.OnSwitchingScreens = [&shown](const std::string&, const std::string&) { ++shown; };
  s.Show("main", false, true);  // already current
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(s.isAnimating);
  bool arrived = false;
  s.Show("game", false, true, [&arrived] { arrived = true; });
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(s.isAnimating);
  // Refused, not queued: the count is still 1 at the end of the slide, and "game" stays the
  // current screen.
  s.Show("main", true, true);  // while "game" slides in
  EXPECT_EQ(s.CurrentScreenId(), "game");
  EXPECT_EQ(shown, 1);
  // The two waits bracket the slide: it is still running after 0.2 s and has called back by 0.5 s.
  Seconds(0.2f);
  EXPECT_FALSE(arrived);
  Seconds(0.3f);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(s.isAnimating);
  s.Show("nowhere", false, true);
  EXPECT_EQ(s.CurrentScreenId(), "game");
  EXPECT_EQ(shown, 1);
  // Forward sends the old screen out to the left; back brings "main" in from the left.
  auto* main = s.GetScreenInfo("main")->RectT();
  EXPECT_FALSE(main->object().activeSelf()) << "out of sight, switched off";
  s.Show("main", true, true);
  // Two frames put the check in the middle of the slide, when both screens are off their resting
  // place.
  Frames(2);
  EXPECT_LT(main->anchoredPosition.x, 0.f);
  EXPECT_GT(s.GetScreenInfo("game")->RectT()->anchoredPosition.x, 0.f);
}

// The direction of a slide comes from the order of the menus, so each case depends on the menu the
// case before it left active: library to categories goes back, categories to works goes forward,
// works to library goes back.
TEST_F(PixelMenuTables, MenusSlideByTheirOrderAndTheCreatorNeedsTheCamera) {
  UIController& ui = Ui();
  struct Case {
    std::string to;
    bool back;
  };
  // From the library: categories lie before it, the works after it.
  for (const Case& c : {Case{"categories", true}, Case{"my_works", false}, Case{"library", true}}) {
    ui.ShowMenuScreenById(c.to, true);
    ASSERT_EQ(ui.ActiveMenuId(), c.to);
    Frames(2);
    auto* rect = ui.activeMenuScreen->screenRect;
    if (c.back)
      EXPECT_LT(rect->anchoredPosition.x, 0.f) << c.to;
    else
      EXPECT_GT(rect->anchoredPosition.x, 0.f) << c.to;
    // The slide must end at exactly 0 before the next case starts from this menu.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.f);
  }
  // The active menu again: nothing, not even a refresh of its items.
  const auto items = ui.libraryListItems;
  ui.ShowMenuScreenById("library", true);
  EXPECT_EQ(ui.libraryListItems, items);
  ui.ShowMenuScreenById("no_such_menu", true);
  EXPECT_EQ(ui.ActiveMenuId(), "library");

  // The creator without the camera: the permissions popup, the navigation as it was.
  engine::Permissions::Set(engine::Permissions::Kind::Camera, false);
  Tap("nav_create");
  EXPECT_EQ(ui.ActiveMenuId(), "library");
  EXPECT_TRUE(Find("nav_library")->GetComponent<MenuNavigationButton>()->selected);
  EXPECT_FALSE(Find("nav_create")->GetComponent<MenuNavigationButton>()->selected);
  ASSERT_NE(Find("permissions_popup"), nullptr);
  // The message is built from the permission's name, so the same popup serves the camera here and
  // storage below.
  EXPECT_EQ(TextOf("permissions_popup/Panel/Message"), PermissionsPopup::Message("Camera"));
  EXPECT_NE(
      PermissionsPopup::Message("Storage").find("give this application the required Storage permission. Thank you!"),
      std::string::npos);
  Seconds(0.5f);
  Tap("OkButton");
  Seconds(0.5f);
  // The same tap with only the permission changed, which shows that the camera alone held the
  // creator back.
  engine::Permissions::Set(engine::Permissions::Kind::Camera, true);
  Tap("nav_create");
  EXPECT_EQ(ui.ActiveMenuId(), "create");
  EXPECT_TRUE(Find("nav_create")->GetComponent<MenuNavigationButton>()->selected);
  // Coming back to "main" from colouring while the creator is active lands on the works.
  Seconds(0.5f);
  ui.StartLevel(Game().PictureInfos[0]);
  Seconds(0.5f);
  Switcher().Show("main", true, true);
  // Checked with no frame in between: the menu is replaced as the switch begins, not when the
  // slide ends.
  EXPECT_EQ(ui.ActiveMenuId(), "my_works");
}

// A tapped category is the only one selected (the one chosen before lets go), and the library shows it.
TEST_F(PixelMenuTables, ATappedCategoryIsTheOnlyOneSelectedAndTheLibraryShowsIt) {
  UIController& ui = Ui();
  // The picks below go up to index 2, so three categories are the least this test can work with.
  ASSERT_GE(ui.listCategory.size(), 3u);
  ASSERT_TRUE(ui.listCategory[0]->isSelected);
  // Neither pick is category 0, which is selected at the start. The second pass shows that a
  // tapped category also lets go, not just the initial one.
  for (std::size_t pick : {std::size_t{2}, std::size_t{1}}) {
    SCOPED_TRACE(pick);
    // Choosing a category leads back to the library, so each round has to open the categories
    // again.
    Tap("nav_categories");
    Seconds(0.5f);
    Tap(ui.listCategory[pick]->object().name());
    for (std::size_t i = 0; i < ui.listCategory.size(); ++i) EXPECT_EQ(ui.listCategory[i]->isSelected, i == pick) << i;
    EXPECT_EQ(ui.activeCategoryInfo, ui.listCategory[pick]->categoryInfo);
    EXPECT_EQ(ui.ActiveMenuId(), "library");
    Seconds(0.5f);
  }
}

// One popup is taken through its whole life. The first callback is replaced before any close, so
// its count must stay 0, and the second may be called for the first close only.
TEST_F(PixelMenuTables, ThePopupProtocolCallsBackOnceReplacesTheCallbackAndReopensDuringItsClose) {
  Popup& p = *PopupById("not_enough_coins");
  int calls = 0;
  bool lastCancelled = false;
  p.Hide(true);  // not open: no callback to call, nothing happens
  p.Show({}, [&](bool cancelled, const PopupData&) {
    ++calls;
    lastCancelled = cancelled;
  });
  EXPECT_TRUE(p.isShowing);
  int second = 0;
  p.Show({}, [&](bool, const PopupData&) { ++second; });  // open: only the callback is replaced
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(p.uiContainer->transform().localScale().x, 1.f);
  // The callback runs inside Hide() itself, before the closing animation: the count is checked
  // without a frame passing.
  p.Hide(false);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(second, 1);
  p.Hide(false);  // already closing
  EXPECT_EQ(second, 1);
  // Shown again within its 350 ms close: it opens and stays open.
  Seconds(0.1f);
  p.Show();
  EXPECT_TRUE(p.isShowing);
  // Well past the point where the first close would have ended, so a leftover step of it would
  // have switched the popup off by now.
  Seconds(1.f);
  EXPECT_TRUE(p.object().activeSelf());
  EXPECT_FLOAT_EQ(p.uiContainer->transform().localScale().y, 1.f);
  p.Hide(true);
  Seconds(0.5f);
  EXPECT_FALSE(p.object().activeSelf());
  EXPECT_EQ(second, 1) << "Show() without a callback cleared it";
  (void)lastCancelled;

  // An unknown id opens nothing.
  PopupController::Instance()->Show("no_such_popup");
  for (const auto& info : PopupController::Instance()->popupInfos) EXPECT_FALSE(info.popup->isShowing) << info.popupId;
}

TEST_F(PixelMenuTables, GridIndicesFollowTheScrollAndTheCellSizeFitsTwoColumns) {
  UIController& ui = Ui();
  engine::RectTransform& c = *ui.libraryListContainer;
  auto* g = c.object().GetComponent<engine::GridLayoutGroup>();
  const float width = c.size().x;
  // Two columns share what the side margins and the single gap leave. With a width of 500, margins
  // of 10 and a gap of 20, a cell is (500 - 20 - 20) / 2 = 230 wide.
  EXPECT_FLOAT_EQ(g->cellSize.x, (width - g->padding.left - g->padding.right - g->spacing.x) / 2);
  // A grid of our own numbers: cells 100, spacing 10, top margin 20, a view of 250.
  const auto keep = std::make_tuple(g->cellSize, g->spacing, g->padding);
  g->cellSize = {100, 100};
  g->spacing = {10, 10};
  g->padding.top = 20;
  // The view is the height of the list's parent, and the expected values are worked out from it.
  const float view = c.transform().parent()->object().GetComponent<engine::RectTransform>()->size().y;
  struct Case {
    float top;
    int start, end;
  };
  // A row takes 110, cell and gap together, after the top margin of 20. For a view of 250, (250 -
  // 20) / 110 gives row 2 as the last one in sight, and the end index, which is exclusive, is (2 +
  // 1) * 2 = 6.
  const int lastRow = static_cast<int>((view - 20) / 110);
  // Row 0 spans 20 to 120, so at a scroll of 120 it has just left and the start is index 2. At
  // -50, pulled down past the top, the start stays 0 and fewer rows fit: with a view of 250, (250
  // - 70) / 110 gives row 1 and an end of 4.
  for (const Case& k :
       {Case{0, 0, (lastRow + 1) * 2}, Case{120, 2, (static_cast<int>((120 + view - 20) / 110) + 1) * 2},
        Case{-50, 0, (std::max(0, static_cast<int>(std::floor((view - 70) / 110))) + 1) * 2}}) {
    c.anchoredPosition.y = k.top;
    // No valid index is -1, so an output left unwritten would fail the check.
    int s = -1, e = -1;
    ui.GetStartEndIndices(c, s, e);
    EXPECT_EQ(s, k.start) << k.top;
    EXPECT_EQ(e, k.end) << k.top;
  }
  // The tuple holds copies, so the changes made through g did not touch them and the grid gets its
  // own layout back.
  std::tie(g->cellSize, g->spacing, g->padding) = keep;
  c.anchoredPosition.y = 0;
}

// The pictures are played in the opposite order to the one expected on screen, so a list that
// merely kept the playing order would fail.
TEST_F(PixelMenuTables, TheWorksShowTheFinishedFirstAndAPlaceholderWhenThereAreNone) {
  UIController& ui = Ui();
  GameController& gc = Game();
  EXPECT_TRUE(ui.myWorksNoLevelsContainer->activeSelf());
  EXPECT_EQ(ui.myWorksListContainer->transform().childCount(), 0);
  // Two in progress, then three finished, in the order played.
  std::vector<PictureInformation*> played(gc.PictureInfos.begin(), gc.PictureInfos.begin() + 5);
  for (int i = 0; i < 5; ++i) {
    PictureInformation* p = played[static_cast<size_t>(i)];
    gc.PlayedPictureInfos.push_back(p);
    if (i < 2) {
      p->InitProgress();
    } else {
      // The finished mark and the progress are separate: a finished picture keeps the mark with no
      // progress left.
      p->completed = true;
      p->ClearProgress();
    }
  }
  ui.ShowMenuScreenById("my_works", false);
  // Called by hand because "main" is already the current screen, and Show() would ignore it.
  Switcher().OnShowingScreen("main");
  Frames(3);
  EXPECT_FALSE(ui.myWorksNoLevelsContainer->activeSelf());
  // An item exists only for cells in view, so this also requires all five to fit.
  ASSERT_EQ(ui.myWorksListItems.size(), 5u);
  for (PictureListItem* item : ui.myWorksListItems) {
    EXPECT_EQ(item->isCompletedItem, item->cellIndex < 3) << item->cellIndex;
    // Each group keeps its playing order: cells 0 to 2 show played[2] to played[4], and cells 3
    // and 4 show played[0] and played[1].
    EXPECT_EQ(item->pictureInfo,
              played[static_cast<size_t>(item->cellIndex < 3 ? item->cellIndex + 2 : item->cellIndex - 3)]);
    EXPECT_EQ(item->continueIcon->activeSelf(), !item->isCompletedItem);
  }
}

TEST_F(PixelMenuTables, TwoNotificationsWithinASecondFadeOutWithTheFirst) {
  // The cast is unchecked, so the id has to belong to a popup of this very type.
  auto& popup = *static_cast<ContinueLevelPopup*>(PopupById("continue_level_popup"));
  popup.Show();
  engine::CanvasGroup& group = *popup.notification.notificationContainer;
  popup.ShowNotification("first");
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group.alpha, 1.f);
  // Replaces the text at once but does not push back the fade-out already due for the first.
  popup.ShowNotification("second");
  EXPECT_EQ(popup.notification.notificationText->text, "second");
  Seconds(0.9f);  // 1.4 s after the first: its fade-out ran, the second's second is not over
  EXPECT_LT(group.alpha, 0.05f);
}

// A block's side is the target size divided by the longer side of the picture in whole pixels, and
// at least 1. With 40 cells, 1080 gives 27, 40 gives 1, and 10 would give 0 but is raised to 1, so
// the image may be larger than asked.
TEST_F(PixelMenuTables, TheShareImageIsABlockPerCellWithBlankCellsWhite) {
  SharingController& s = *SharingController::Instance();
  engine::Texture2D picture(30, 40);
  picture.Fill(engine::Color(0.2f, 0.4f, 0.6f, 1));
  // A cell with zero alpha stands for a blank one; in the shared image it must come out as opaque
  // white.
  picture.SetPixel(0, 0, engine::Color(0, 0, 0, 0));
  struct Case {
    int size, block;
  };
  for (const Case& c : {Case{1080, 27}, Case{40, 1}, Case{10, 1}}) {
    s.shareImageSize = c.size;
    auto img = s.CreateTextureToShare(picture);
    EXPECT_EQ(img->width(), 30 * c.block) << c.size;
    EXPECT_EQ(img->height(), 40 * c.block) << c.size;
    EXPECT_EQ(img->GetPixelRGBA(0, 0), 0xffffffffu);
    // The last pixel belongs to the block of cell (29, 39), so a shift or a flip of the blocks
    // would show here.
    EXPECT_EQ(img->GetPixelRGBA(c.block * 30 - 1, c.block * 40 - 1), picture.GetPixelRGBA(29, 39));
  }
  s.shareImageSize = 1080;
  const std::string path = s.SaveImageForSharing(picture);
  EXPECT_EQ(path, (dir_ / "images" / "share_image.png").string());
  // Read back from disk, which checks the written file and not just the returned path: 30 * 27 =
  // 810 by 40 * 27 = 1080.
  auto back = engine::Texture2D::LoadFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 810);
  EXPECT_EQ(back->height(), 1080);
}

TEST_F(PixelMenuTables, TheLevelCompletePopupShowsTheAwardOnlyWhenOneWasPaid) {
  auto& popup = *static_cast<LevelCompletePopup*>(PopupById("level_complete_popup"));
  auto picture = std::make_shared<engine::Texture2D>(3, 2);
  picture->Fill(engine::Color(1, 0, 0, 1));
  picture->SetPixel(1, 1, engine::Color(0, 0, 0, 0));
  struct Case {
    int award;
    bool shown;
    std::string text;
  };
  // The same popup is shown twice, the paid award first, so the second case also proves that the
  // award is hidden again.
  for (const Case& c : {Case{50, true, "+50"}, Case{0, false, "+0"}}) {
    popup.Show({picture, c.award}, {});
    EXPECT_EQ(popup.awardAmountContainer->activeSelf(), c.shown) << c.award;
    EXPECT_EQ(popup.awardAmountText->text, c.text);
    // Grey at first where there is colour; a blank cell stays transparent.
    EXPECT_EQ(popup.textureOrigin->GetPixelRGBA(1, 1) >> 24, 0u);
    const engine::Color g = popup.textureOrigin->GetPixel(0, 0);
    // Pure red turned to grey by the usual luma weights is 0.299 in each channel; the tolerance
    // leaves room for rounding to 8 bits.
    EXPECT_NEAR(g.r, 0.299f, 0.01f);
    EXPECT_NEAR(g.g, 0.299f, 0.01f);
    // Long enough for both rows of this small picture to get their colour back.
    Seconds(1.f);
    EXPECT_EQ(popup.textureOrigin->GetPixelRGBA(0, 0), picture->GetPixelRGBA(0, 0));
    EXPECT_EQ(popup.textureOrigin->GetPixelRGBA(1, 1) >> 24, 0u);
    // It runs for 5 s, far longer than the close, so finding it inactive afterwards could only
    // mean that it had been stopped.
    auto other = engine::Tweens::Value(0, 1, 5.f, [](float) {});  // someone else's, e.g. the hub's
    popup.Hide(false);
    Seconds(0.5f);
    EXPECT_FALSE(popup.object().activeSelf());
    EXPECT_TRUE(other.IsActive()) << "the popup stops only its own animations";
    EXPECT_FLOAT_EQ(popup.ShareObj->transform().localScale().x, 0.f) << "its own pulse stopped with it";
  }
}

// Each switch is checked in three places after one tap: the flag in memory, the stored value and
// the picture on the toggle.
TEST_F(PixelMenuTables, SettingsTogglesStoreTheirSwitchesAndTheRateBoxOpensTheStorePage) {
  Tap("SettingsButton");
  ASSERT_NE(Find("settings_popup"), nullptr);
  Seconds(0.5f);
  struct Case {
    const char* toggle;
    const char* key;
    bool* flag;
  };
  for (const Case& c : {Case{"MusicToggle", "MUSIC KEY", &Utils::music}, Case{"SoundToggle", "SFX KEY", &Utils::sfx},
                        Case{"VibrateToggle", "VIBRATE KEY", &Utils::vibrate}}) {
    // The starting value is read, not assumed, so the check holds whichever way the switch stands.
    const bool before = *c.flag;
    auto* image = Find(c.toggle)->GetComponent<engine::Image>();
    // Comparing sprites this way relies on Load() giving an equal sprite each time for the same
    // path.
    EXPECT_EQ(image->sprite, engine::Sprites::Load(before ? "paint/art/toggle_on" : "paint/art/toggle_off"))
        << c.toggle;
    Tap(c.toggle);
    EXPECT_EQ(*c.flag, !before) << c.toggle;
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(engine::Store::GetInt(c.key, -1), before ? 0 : 1) << c.toggle;
    EXPECT_EQ(image->sprite, engine::Sprites::Load(before ? "paint/art/toggle_off" : "paint/art/toggle_on"));
  }
  Tap("PolicyButton");
  ASSERT_FALSE(engine::Url::opened().empty());
  EXPECT_EQ(engine::Url::opened().back(), HubServices::kPolicyUrl);
  // The policy button also closes the settings, which frees the main screen for the next tap.
  Seconds(0.5f);
  EXPECT_EQ(Find("settings_popup"), nullptr);

  Tap("RateButton");
  ASSERT_NE(Find("rate_box"), nullptr);
  Seconds(0.5f);
  Tap("RateNowButton");
  EXPECT_EQ(engine::Url::opened().back(), engine::AppInfo::StorePageUrl());
  Seconds(0.5f);
  EXPECT_EQ(Find("rate_box"), nullptr);
}

// Needs no app, only the device services. Parse() and SetInstalled() return an error text, and an
// empty one means the spec was accepted.
TEST(PixelDeviceFlags, PermissionAndShareTargetSpecsAreReadStrictly) {
  struct Case {
    std::string spec;
    bool ok;
  };
  // Refused are an empty spec, a name without a value, a value other than 0 or 1, an unknown name
  // and a trailing comma.
  for (const Case& c :
       {Case{"camera=0,storage=0,photos=0", true}, Case{"camera=1", true}, Case{"", false}, Case{"camera", false},
        Case{"camera=2", false}, Case{"mic=0", false}, Case{"camera=0,", false}}) {
    // Each case starts from the defaults, so an earlier spec cannot affect it.
    engine::Permissions::Reset();
    EXPECT_EQ(engine::Permissions::Parse(c.spec).empty(), c.ok) << c.spec;
  }
  engine::Permissions::Reset();
  ASSERT_TRUE(engine::Permissions::Parse("storage=0,camera=1").empty());
  EXPECT_FALSE(engine::Permissions::Has(engine::Permissions::Kind::Storage));
  EXPECT_TRUE(engine::Permissions::Has(engine::Permissions::Kind::Camera));
  // Photos was not named in the spec, so it keeps its default, which is granted.
  EXPECT_TRUE(engine::Permissions::Has(engine::Permissions::Kind::Photos));
  engine::Permissions::Reset();
  // Names match whatever their case, and naming one target makes the unnamed ones count as not
  // installed.
  ASSERT_TRUE(engine::ShareTargets::SetInstalled("Twitter").empty());
  EXPECT_TRUE(engine::ShareTargets::Installed("twitter"));
  EXPECT_FALSE(engine::ShareTargets::Installed("instagram"));
  EXPECT_FALSE(engine::ShareTargets::SetInstalled("twitter++").empty());
  engine::ShareTargets::Reset();
  // After a reset the list no longer limits anything here: a target that was missing above is
  // installed again.
  EXPECT_TRUE(engine::ShareTargets::Installed("instagram"));
}

}  // namespace
}  // namespace Quorvale::PixelArt

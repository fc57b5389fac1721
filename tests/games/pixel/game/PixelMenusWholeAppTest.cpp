// The colouring game's menus through the whole hub: the library of the first category on entry with
// items only for the rows in view, a picture opened from it (an interstitial only past its gap),
// coloured by taps, the level-complete popup's colour-in, sharing, saving and the way to the works;
// play again and delete from the works; a locked picture bought or not.
#include <filesystem>

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Paths.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "games/pixel/LevelCompletePopup.hpp"
#include "games/pixel/SharingController.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/games/pixel/game/PixelMenusFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

namespace fs = std::filesystem;
using engine::Store;

class PixelMenus : public PixelMenusFixture {};

TEST_F(PixelMenus, ALibraryPictureColouredSharedSavedAndFoundAgainInTheWorks) {
  BindRenderer();
  BootToMenu();
  Enter();
  UIController& ui = Ui();
  EXPECT_EQ(Switcher().CurrentScreenId(), "main");
  EXPECT_EQ(ui.ActiveMenuId(), "library");
  EXPECT_TRUE(ui.isInitialized);
  for (const char* nav : {"nav_categories", "nav_library", "nav_my_works", "nav_create"})
    ASSERT_NE(Find(nav), nullptr) << nav;
  EXPECT_TRUE(Find("nav_library")->GetComponent<MenuNavigationButton>()->selected);
  EXPECT_FALSE(Find("nav_my_works")->GetComponent<MenuNavigationButton>()->selected);
  ASSERT_EQ(ui.listCategory.size(), 5u);
  EXPECT_EQ(ui.listCategory[0]->object().name(), "category_0");
  EXPECT_TRUE(ui.listCategory[0]->isSelected);
  EXPECT_FALSE(ui.listCategory[1]->isSelected);

  // The first category's pictures, a list item only in the rows in view (and the one partly in).
  GameController& gc = Game();
  CategoryInfo& first = gc.CategoryInfos[0];
  ASSERT_EQ(ui.activeCategoryInfo, &first);
  ASSERT_GT(first.PictureInfos.size(), 8u);
  EXPECT_EQ(ui.libraryListContainer->transform().childCount(), static_cast<int>(first.PictureInfos.size()));
  auto* grid = ui.libraryListContainer->object().GetComponent<engine::GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->constraintCount, 2);
  const float view =
      ui.libraryListContainer->transform().parent()->object().GetComponent<engine::RectTransform>()->size().y;
  const float row = grid->cellSize.y + grid->spacing.y;
  const int rowsInView = static_cast<int>(view / row) + 1;
  EXPECT_LE(ui.libraryListItems.size(), static_cast<size_t>((rowsInView + 1) * 2));
  EXPECT_GE(ui.libraryListItems.size(), static_cast<size_t>(rowsInView * 2));
  // Scrolled down: the items that left the view went back to the pool; the new rows have theirs.
  ui.libraryListContainer->anchoredPosition.y = row * 2.5f;
  ui.OnLibraryScolled();
  int start = 0, end = 0;
  ui.GetStartEndIndices(*ui.libraryListContainer, start, end);
  EXPECT_EQ(start, 4);
  for (PictureListItem* i : ui.libraryListItems) {
    EXPECT_GE(i->cellIndex, start);
    EXPECT_LT(i->cellIndex, end);
  }
  EXPECT_LE(ui.libraryListItems.size(), static_cast<size_t>((rowsInView + 1) * 2));
  ui.libraryListContainer->anchoredPosition.y = 0;
  ui.OnLibraryScolled();
  Frames(2);

  // Opened from the list: inside the advertising gap no interstitial, and the colouring screen slides in.
  PictureInformation* picture = first.PictureInfos[0];
  const int shownBefore = CountHistory("show interstitial");
  Tap("item_" + picture->Id());
  EXPECT_EQ(CountHistory("show interstitial"), shownBefore);
  EXPECT_EQ(gc.ActivePictureInfo, picture);
  EXPECT_EQ(Switcher().CurrentScreenId(), "game");
  EXPECT_TRUE(Switcher().isAnimating);
  Seconds(0.5f);
  EXPECT_FALSE(Switcher().isAnimating);
  ColourAll();
  ASSERT_TRUE(gc.win);

  // 3 s later the popup: the win reported once, the copy grey, then coloured row by row.
  Seconds(2.9f);
  EXPECT_EQ(Find("level_complete_popup"), nullptr);
  while (!Find("level_complete_popup")) Frames(1);
  auto* popup = Find("level_complete_popup")->GetComponent<LevelCompletePopup>();
  EXPECT_EQ(Events("Paint_Color_win_complete"), 1);
  EXPECT_FALSE(popup->awardAmountContainer->activeSelf()) << "the first picture pays no award";
  ASSERT_NE(popup->textureOrigin, nullptr);
  const auto& colored = *gc.ColoredTexture();
  int greyCells = 0;
  for (int y = 0; y < picture->YCells(); ++y)
    for (int x = 0; x < picture->XCells(); ++x) {
      const engine::Color c = popup->textureOrigin->GetPixel(x, y);
      if (picture->NumberAt(x, y) < 0) {
        EXPECT_EQ(c.a, 0.f);
        continue;
      }
      EXPECT_NEAR(c.r, c.g, 1e-6f);
      EXPECT_NEAR(c.g, c.b, 1e-6f);
      ++greyCells;
    }
  EXPECT_EQ(greyCells, picture->NumberedCells());
  Seconds(0.3f);  // some rows in
  EXPECT_GT(popup->rowsColoured, 0);
  EXPECT_LT(popup->rowsColoured, picture->YCells());
  for (int x = 0; x < picture->XCells(); ++x)  // the bottom row is back in colour
    EXPECT_EQ(popup->textureOrigin->GetPixelRGBA(x, 0), colored.GetPixelRGBA(x, 0));
  Seconds(1.5f);
  EXPECT_EQ(popup->rowsColoured, picture->YCells());
  for (int y = 0; y < picture->YCells(); ++y)
    for (int x = 0; x < picture->XCells(); ++x)
      EXPECT_EQ(popup->textureOrigin->GetPixelRGBA(x, y), colored.GetPixelRGBA(x, y));
  EXPECT_EQ(Events("Paint_Color_win_complete"), 1);

  // The share image: one block of pixels per cell.
  Tap("ShareOtherButton");
  const fs::path share = dir_ / "images" / "share_image.png";
  ASSERT_TRUE(fs::exists(share));
  auto img = engine::Texture2D::LoadFile(share.string());
  ASSERT_NE(img, nullptr);
  const int block = 1080 / std::max(picture->XCells(), picture->YCells());
  EXPECT_EQ(img->width(), block * picture->XCells());
  EXPECT_EQ(img->height(), block * picture->YCells());
  ASSERT_FALSE(engine::ShareSheet::sharedFiles().empty());
  EXPECT_EQ(engine::ShareSheet::sharedFiles().back(), share.string());

  // A named target: not installed, its notification; installed, a copy in its outbox.
  engine::ShareTargets::SetInstalled("instagram");
  Tap("TwitterButton");
  EXPECT_EQ(TextOf("level_complete_popup/Panel/notification/Text"), "Twitter is not installed");
  Tap("InstagramButton");
  EXPECT_TRUE(fs::exists(dir_ / "outbox" / "instagram" / "share_image.png"));
  EXPECT_FALSE(fs::exists(dir_ / "outbox" / "twitter"));

  // Saving to the gallery, then with storage refused: the permissions popup names it.
  Tap("SaveToDeviceButton");
  ASSERT_EQ(engine::Gallery::saved().size(), 1u);
  EXPECT_TRUE(fs::exists(engine::Gallery::saved()[0]));
  EXPECT_EQ(TextOf("level_complete_popup/Panel/notification/Text"), "Picture save to device!");
  engine::Permissions::Set(engine::Permissions::Kind::Storage, false);
  Tap("SaveToDeviceButton");
  EXPECT_EQ(engine::Gallery::saved().size(), 1u);
  ASSERT_NE(Find("permissions_popup"), nullptr);
  EXPECT_NE(TextOf("permissions_popup/Panel/Message").find("the required Storage permission. Thank you!"),
            std::string::npos);
  Seconds(0.5f);
  Tap("OkButton");
  Seconds(0.5f);
  EXPECT_EQ(Find("permissions_popup"), nullptr);
  engine::Permissions::Set(engine::Permissions::Kind::Storage, true);

  // The screen shot, at the screen's size.
  Tap("ScreenShotShareButton");
  const fs::path shot = engine::Paths::CacheDir() / "shared img.png";
  ASSERT_TRUE(fs::exists(shot));
  auto screen = engine::Texture2D::LoadFile(shot.string());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->width(), 540);
  EXPECT_EQ(screen->height(), 960);

  // Continue: the works menu at once, under the main screen sliding in from the left.
  Tap("ContinueButton");
  EXPECT_EQ(ui.ActiveMenuId(), "my_works");
  EXPECT_EQ(Switcher().CurrentScreenId(), "main");
  auto* mainRect = Find("MainScreen")->GetComponent<engine::RectTransform>();
  EXPECT_LT(mainRect->anchoredPosition.x, 0.f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(mainRect->anchoredPosition.x, 0.f);
  EXPECT_EQ(Find("level_complete_popup"), nullptr);
  ASSERT_FALSE(ui.completedPictureInfos.empty());
  EXPECT_EQ(ui.completedPictureInfos[0], picture);
  PictureListItem* work = ItemFor(ui.myWorksListItems, picture);
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(work->isCompletedItem);
  EXPECT_EQ(work->cellIndex, 0);
  EXPECT_TRUE(work->completedIcon->activeSelf());

  // Play again starts it afresh; delete on the finished work keeps its finished mark.
  Tap("item_" + picture->Id());
  ASSERT_NE(Find("completed_level_popup"), nullptr);
  Seconds(0.5f);
  Tap("PlayAgainButton");
  Seconds(0.5f);
  EXPECT_EQ(Switcher().CurrentScreenId(), "game");
  EXPECT_EQ(gc.ActivePictureInfo, picture);
  EXPECT_TRUE(picture->HasProgress());
  EXPECT_EQ(picture->GetColorsLeft(), picture->NumberedCells());
  EXPECT_FALSE(gc.win);
  Tap("BackButton");
  Seconds(0.5f);
  EXPECT_EQ(Switcher().CurrentScreenId(), "main");
  EXPECT_EQ(ui.ActiveMenuId(), "my_works");
  EXPECT_EQ(ui.completedPictureInfos.size(), 1u);
  EXPECT_EQ(ui.progressedPictureInfos.size(), 1u);  // finished, and being coloured again
  Frames(2);
  EXPECT_EQ(ui.myWorksListItems.size(), 2u);
  // The finished one comes first: its popup deletes the progress only.
  Tap("item_" + picture->Id());
  ASSERT_NE(Find("completed_level_popup"), nullptr);
  Seconds(0.5f);
  Tap("DeleteButton");
  Frames(2);
  EXPECT_FALSE(picture->HasProgress());
  EXPECT_TRUE(picture->completed);
  EXPECT_EQ(ui.completedPictureInfos.size(), 1u);
  EXPECT_TRUE(ui.progressedPictureInfos.empty());

  // Home from the main screen's top bar.
  Seconds(0.5f);
  Tap("HomeButton");
  Seconds(1.f);
  EXPECT_EQ(Find("PAINT"), nullptr);
  ASSERT_NE(Find("HubMenu"), nullptr);
}

TEST_F(PixelMenus, AnInterstitialIsAskedPastItsGapWhenAPictureIsOpened) {
  BootToMenu();
  Enter();
  ADSManager::Instance()->TimePerFullAds = 2;
  Seconds(3.f);
  const int before = CountHistory("show interstitial");
  PictureInformation* p = Ui().activeCategoryInfo->PictureInfos[1];
  Tap("item_" + p->Id());
  EXPECT_EQ(CountHistory("show interstitial"), before + 1);
  EXPECT_EQ(Game().ActivePictureInfo, p);
}

// The first locked picture of the library, with its category active and its item in view.
PictureListItem* ShowLocked(PixelMenusFixture& f, UIController& ui, GameController& gc, int skip = 0) {
  for (CategoryInfo& c : gc.CategoryInfos)
    for (size_t i = 0; i < c.PictureInfos.size(); ++i) {
      PictureInformation* p = c.PictureInfos[i];
      if (!p->IsLocked() || skip-- > 0) continue;
      ui.OnCategoryListItemClicked(&c);
      for (int k = 0; k < 3; ++k) engine::FrameLoop::Frame(1.f / 60, false);
      auto* g = ui.libraryListContainer->object().GetComponent<engine::GridLayoutGroup>();
      ui.libraryListContainer->anchoredPosition.y = static_cast<float>(i / 2) * (g->cellSize.y + g->spacing.y);
      ui.OnLibraryScolled();
      (void)f;
      for (PictureListItem* item : ui.libraryListItems)
        if (item->pictureInfo == p) return item;
    }
  return nullptr;
}

TEST_F(PixelMenus, ALockedPictureIsBoughtWithEnoughCoinsAndOtherwiseOffersCoinsForAnAdvertisement) {
  BootToMenu();
  Enter();
  UIController& ui = Ui();
  GameController& gc = Game();
  PictureListItem* item = ShowLocked(*this, ui, gc);
  ASSERT_NE(item, nullptr);
  PictureInformation* p = item->pictureInfo;
  ASSERT_EQ(p->File().unlockAmount, 100) << p->Id();
  EXPECT_TRUE(item->lockedIndicator->activeSelf());
  EXPECT_EQ(item->unlockAmountText->text, "100");
  GM_Utils::COIN(120);
  Seconds(0.6f);
  Tap("item_" + p->Id());
  ASSERT_NE(Find("level_locked_popup"), nullptr);
  EXPECT_EQ(TextOf("level_locked_popup/Panel/UnlockButton/Price"), "100");
  // Cancelled: nothing changes.
  Seconds(0.5f);
  Tap("CloseButton");
  Seconds(0.5f);
  EXPECT_TRUE(p->IsLocked());
  EXPECT_EQ(GM_Utils::coin, 120);
  Tap("item_" + p->Id());
  Seconds(0.5f);
  Tap("UnlockButton");
  EXPECT_EQ(GM_Utils::coin, 20);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 20);
  EXPECT_FALSE(p->IsLocked());
  EXPECT_FALSE(item->lockedIndicator->activeSelf());
  EXPECT_EQ(gc.ActivePictureInfo, p);
  Seconds(0.5f);
  EXPECT_EQ(Switcher().CurrentScreenId(), "game");
  Tap("BackButton");
  Seconds(0.5f);

  // 80 coins for a picture of 100 or more: too few, and 100 more for an advertisement.
  PictureListItem* other = ShowLocked(*this, ui, gc);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->pictureInfo, p);
  GM_Utils::COIN(80);
  Seconds(0.6f);
  Tap("item_" + other->pictureInfo->Id());
  Seconds(0.5f);
  Tap("UnlockButton");
  ASSERT_NE(Find("not_enough_coins"), nullptr);
  EXPECT_TRUE(other->pictureInfo->IsLocked());
  EXPECT_EQ(GM_Utils::coin, 80);
  Seconds(0.5f);
  ADSManager::Instance()->canPassReward = true;
  Tap("Get100CoinsButton");
  EXPECT_EQ(GM_Utils::coin, 180);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 180);
}

}  // namespace
}  // namespace Quorvale::PixelArt

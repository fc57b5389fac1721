// The whole hub, headless, in this process: into the colouring game from the hub's tile, the first
// picture coloured by number through real taps (a wrong colour changes nothing), the bomb and the
// wand through their buttons, a second picture finished by the fill-all for an advertisement with its
// award paid once, a third left half coloured; home, save.json, and the half picture back after
// re-entry. Also a garbage save.json, and a FIFO in its place, kept aside, and a save the disk refuses
// kept until it has room.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/json/JsonText.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/ColorNumbersText.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/UIController.hpp"
#include "games/pixel/rules/SaveFile.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "tests/support/DrawnText.hpp"
#include "tests/support/FifoWatch.hpp"
#include "tests/support/FullDisk.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::PixelArt {
namespace {

using engine::Store;

class PixelWholeApp : public hubtest::WholeAppFixture {
 protected:
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
    AnalyticsSink::Reset();
  }
  GameController& Controller() {
    EXPECT_TRUE(GameController::Exists());
    return *GameController::Instance();
  }
  // Into the game; with `open`, the first picture of the first category's library is opened.
  void Enter(bool open = true) {
    Tap("Paint");
    Seconds(5.5f);  // the hub's overlay, then the game's own 2.3 s
    ASSERT_NE(Find("PAINT"), nullptr);
    ASSERT_EQ(Find("LoadingOverlay"), nullptr);
    if (!open) return;
    Tap("item_" + Controller().CategoryInfos[0].PictureInfos[0]->Id());
    Seconds(0.5f);  // the colouring screen slides in
  }
  // The level-complete popup 3 s after a completion; its continue button once it has popped in.
  void ContinueToWorks() {
    Seconds(3.2f);
    ASSERT_NE(Find("level_complete_popup"), nullptr);
    Seconds(2.f);
    Tap("ContinueButton");
    Seconds(0.5f);
  }
  // A picture opened as from a list, the colouring screen slid in.
  void Open(PictureInformation* p) {
    UIController::Instance()->StartLevel(p);
    Seconds(0.5f);
  }
  // The screen centre of cell (x, y) of the open picture.
  engine::Vec2 CellCentre(GameController& gc, int x, int y) {
    auto c = gc.pictureContentArea->GetWorldCorners();  // lower left, upper left, upper right, lower right
    const float w = static_cast<float>(gc.ActivePictureInfo->XCells());
    const float h = static_cast<float>(gc.ActivePictureInfo->YCells());
    return {c[0].x + (x + 0.5f) / w * (c[2].x - c[0].x), c[0].y + (y + 0.5f) / h * (c[2].y - c[0].y)};
  }
  void TapCell(GameController& gc, int x, int y) {
    const engine::Vec2 p = CellCentre(gc, x, y);
    engine::Input::InjectPress(p);
    Frames(1);
    engine::Input::InjectRelease(p);
    Frames(1);
  }
  // Every unpainted cell of each colour, the colour chosen on its swatch first.
  void ColourAll(GameController& gc) {
    PictureInformation& p = *gc.ActivePictureInfo;
    for (size_t c = 0; c < p.File().colors.size() && !gc.win; ++c) {
      if (p.IsColorComplete(static_cast<int>(c))) continue;
      Tap("Color" + std::to_string(c));
      ASSERT_EQ(gc.selectedColorIndex, static_cast<int>(c));
      for (int y = 0; y < p.YCells(); ++y)
        for (int x = 0; x < p.XCells(); ++x)
          if (p.HasProgress() && p.NumberAt(x, y) == static_cast<int>(c) && !p.IsPainted(x, y)) TapCell(gc, x, y);
    }
  }
  PictureInformation* ById(GameController& gc, const std::string& id) {
    for (PictureInformation* p : gc.PictureInfos)
      if (p->Id() == id) return p;
    ADD_FAILURE() << id;
    return nullptr;
  }
  nlohmann::json SaveJson() {
    std::ifstream f(dir_ / "save.json");
    std::stringstream s;
    s << f.rdbuf();
    return engine::ParseJsonOrDiscarded<nlohmann::json>(s.str());
  }
};

TEST_F(PixelWholeApp, FromTheHubThroughThreePicturesAndBackAgain) {
  BootToMenu();
  ASSERT_NE(Find("HubMenu"), nullptr);
  EXPECT_EQ(GM_Utils::coin, 1000);
  Enter();
  EXPECT_EQ(Store::GetString("GM_ORDER_", "").substr(0, 1), "2");
  EXPECT_EQ(Store::GetInt("PlayerPaint1", 0), 1);
  EXPECT_EQ(Store::GetInt("BOMB_KEY", 0), 10);
  EXPECT_EQ(Store::GetInt("WAND_KEY", 0), 10);
  EXPECT_EQ(Store::GetInt("PlayerPaint", 0), 1);
  EXPECT_EQ(Store::GetInt("SFX KEY", -1), 1);

  GameController& gc = Controller();
  ASSERT_EQ(gc.CategoryInfos.size(), 5u);
  EXPECT_EQ(gc.PictureInfos.size(), 54u);
  ASSERT_NE(gc.ActivePictureInfo, nullptr);
  EXPECT_EQ(gc.ActivePictureInfo, gc.CategoryInfos[0].PictureInfos[0]);
  // Fitted: 40-unit cells at the opening zoom, 120 at full zoom.
  EXPECT_FLOAT_EQ(gc.CellOnScreen(), 40.f);
  EXPECT_FLOAT_EQ(gc.CellOnScreen() * gc.MaxZoom, 120.f);
  // Numbers over every cell at the opening size, just readable: alpha 0 at 40 units.
  ASSERT_NE(gc.colorNumbersText, nullptr);
  EXPECT_EQ(gc.colorNumbersText->EndX, gc.ActivePictureInfo->XCells() - 1);
  EXPECT_EQ(gc.colorNumbersText->EndY, gc.ActivePictureInfo->YCells() - 1);
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 0.f);
  // The wheel's zoom about a point stops at full zoom and comes back to the fitted view.
  const auto corners = gc.pictureContentArea->GetWorldCorners();
  const engine::Vec2 mid{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  gc.ZoomAt(mid, 10.f);
  EXPECT_FLOAT_EQ(gc.CellOnScreen(), 120.f);
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 1.f);
  gc.ZoomAt(mid, 0.01f);
  EXPECT_FLOAT_EQ(gc.CellOnScreen(), 40.f);

  PictureInformation& first = *gc.ActivePictureInfo;
  const std::string firstId = first.Id();  // the records go with the game at home
  // A wrong colour changes nothing.
  int wx = -1, wy = -1;
  for (int y = 0; y < first.YCells() && wx < 0; ++y)
    for (int x = 0; x < first.XCells(); ++x)
      if (first.NumberAt(x, y) == 1) {
        wx = x;
        wy = y;
        break;
      }
  Tap("Color0");
  TapCell(gc, wx, wy);
  EXPECT_FALSE(first.IsPainted(wx, wy));
  EXPECT_EQ(gc.COLORED(), 0);
  Tap("Color1");
  TapCell(gc, wx, wy);
  EXPECT_TRUE(first.IsPainted(wx, wy));
  EXPECT_EQ(gc.COLORED(), 1);

  // The bomb through its button: one use, a disc of cells painted with their own numbers.
  Tap("bombPowerUpButton");
  EXPECT_EQ(gc.selectedPowerUp, PowerUp::Bomb);
  const int before = gc.COLORED();
  TapCell(gc, first.XCells() / 2, first.YCells() / 2);
  EXPECT_EQ(Store::GetInt("BOMB_KEY", 0), 9);
  EXPECT_GT(gc.COLORED(), before + 10);
  EXPECT_EQ(gc.selectedPowerUp, PowerUp::None);
  // The wand on a cell still to paint.
  int ux = -1, uy = -1;
  for (int y = 0; y < first.YCells() && ux < 0; ++y)
    for (int x = 0; x < first.XCells(); ++x)
      if (first.NumberAt(x, y) >= 0 && !first.IsPainted(x, y)) {
        ux = x;
        uy = y;
        break;
      }
  Tap("wandPowerUpButton");
  const int beforeWand = gc.COLORED();
  TapCell(gc, ux, uy);
  EXPECT_EQ(Store::GetInt("WAND_KEY", 0), 9);
  EXPECT_TRUE(first.IsPainted(ux, uy));
  EXPECT_GT(gc.COLORED(), beforeWand);

  ColourAll(gc);
  EXPECT_TRUE(gc.win);
  EXPECT_TRUE(first.completed);
  EXPECT_FALSE(first.HasProgress());
  Tap("Color0");  // choosing a colour on a finished picture does not start it again
  EXPECT_FALSE(first.HasProgress());
  EXPECT_EQ(GM_Utils::coin, 1000);  // the first picture pays no award
  ContinueToWorks();

  // A second picture, with an award, finished by the fill-all for an advertisement.
  PictureInformation* second = ById(gc, "penguin");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->File().awardOnComplete);
  const int award = second->File().awardAmount;
  Open(second);
  EXPECT_FALSE(gc.win);
  EXPECT_EQ(ScreenTransitionController::Instance()->CurrentScreenId(), "game");
  EXPECT_NE(Find("FillAllButton"), nullptr);
  EXPECT_EQ(Find("level_complete_popup"), nullptr);
  EXPECT_FLOAT_EQ(Find("GameScreen")->GetComponent<engine::RectTransform>()->anchoredPosition.x, 0.f);
  ADSManager::Instance()->canPassReward = true;
  Tap("FillAllButton");
  Seconds(gc.TimeFillWithOption + 1.f);
  EXPECT_TRUE(gc.win);
  EXPECT_EQ(GM_Utils::coin, 1000 + award);
  EXPECT_EQ(Store::GetInt("GM COIN", 0), 1000 + award);
  // Finished again: no second award.
  ContinueToWorks();
  Open(second);
  Tap("FillAllButton");
  Seconds(gc.TimeFillWithOption + 1.f);
  EXPECT_TRUE(gc.win);
  EXPECT_EQ(GM_Utils::coin, 1000 + award);

  // A third picture, half coloured, then home.
  PictureInformation* third = ById(gc, "cat");
  ContinueToWorks();
  Open(third);
  Tap("Color0");
  int painted = 0;
  for (int y = 0; y < third->YCells() && painted < 5; ++y)
    for (int x = 0; x < third->XCells() && painted < 5; ++x)
      if (third->NumberAt(x, y) == 0) {
        TapCell(gc, x, y);
        ++painted;
      }
  EXPECT_EQ(gc.COLORED(), 5);
  Tap("BackButton");
  Seconds(0.5f);
  Tap("HomeButton");
  Seconds(1.f);
  EXPECT_EQ(Find("PAINT"), nullptr);
  EXPECT_FALSE(GameController::Exists());
  ASSERT_NE(Find("HubMenu"), nullptr);

  const nlohmann::json save = SaveJson();
  ASSERT_TRUE(save.is_object());
  ASSERT_EQ(save["picture_infos"].size(), 3u);
  EXPECT_EQ(save["picture_infos"][0]["id"], firstId);
  EXPECT_EQ(save["picture_infos"][0]["completed"], true);
  EXPECT_EQ(save["picture_infos"][1]["id"], "penguin");
  EXPECT_EQ(save["picture_infos"][1]["completed"], true);
  EXPECT_EQ(save["picture_infos"][1]["has_progress"], false);
  EXPECT_EQ(save["picture_infos"][2]["id"], "cat");
  EXPECT_EQ(save["picture_infos"][2]["has_progress"], true);
  EXPECT_EQ(save["currency_amount"], 100);

  // Back in: the half-coloured picture comes back as it was left.
  Enter(false);
  GameController& again = Controller();
  ASSERT_EQ(again.PlayedPictureInfos.size(), 3u);
  PictureInformation* cat = again.PlayedPictureInfos[2];
  EXPECT_EQ(cat->Id(), "cat");
  ASSERT_TRUE(cat->HasProgress());
  again.StartLevel(cat);
  Frames(2);
  EXPECT_EQ(again.COLORED(), 5);
  EXPECT_TRUE(again.PlayedPictureInfos[0]->completed);
}

TEST_F(PixelWholeApp, PowerUpsWithNoUsesNeedTheRewardAndAFillAllStopsWhenThePictureIsLeft) {
  Store::SetInt("PLAYER", 1);
  Store::SetInt("BOMB_KEY", 0);
  Store::SetInt("WAND_KEY", 0);
  BootToMenu();
  Enter();
  GameController& gc = Controller();
  ASSERT_EQ(gc.bombCost, 0);
  ASSERT_NE(Find("bombPowerUpButton/AdIcon"), nullptr);
  // With no uses left the power-up is selected only by the advertisement's reward.
  ADSManager::Instance()->canPassReward = true;
  Tap("wandPowerUpButton");
  EXPECT_EQ(gc.selectedPowerUp, PowerUp::Wand);
  PictureInformation& p = *gc.ActivePictureInfo;
  int x0 = -1, y0 = -1;
  for (int y = 0; y < p.YCells() && x0 < 0; ++y)
    for (int x = 0; x < p.XCells(); ++x)
      if (p.NumberAt(x, y) >= 0) {
        x0 = x;
        y0 = y;
        break;
      }
  TapCell(gc, x0, y0);
  EXPECT_TRUE(p.IsPainted(x0, y0));
  EXPECT_EQ(Store::GetInt("WAND_KEY", -1), 0);  // the rewarded use costs nothing

  // A fill-all of a large picture, left halfway: the other picture is not touched by it.
  PictureInformation* big = gc.CategoryInfos[0].PictureInfos.back();
  gc.StartLevel(big);
  Frames(2);
  EXPECT_LT(gc.CellOnScreen(), gc.minCellSizeForNumbers);
  EXPECT_EQ(gc.colorNumbersText->EndX, -1);  // too small to read at the opening size: no cell
  EXPECT_FLOAT_EQ(gc.colorNumbersText->color.a, 0.f);
  Tap("FillAllButton");
  Seconds(0.3f);  // a row a frame at most: about 18 of its 64 rows
  const int left = big->GetColorsLeft();
  EXPECT_GT(left, 0);
  EXPECT_LT(left, gc.NumberOfPixels);
  gc.StartLevel(&p);
  Seconds(gc.TimeFillWithOption);
  EXPECT_EQ(big->GetColorsLeft(), left);
  EXPECT_FALSE(p.IsLevelComplete());
}

// The game saves as it is left; a disk that refuses it lost the game's coins and progress.
TEST_F(PixelWholeApp, ASaveTheDiskRefusesIsKeptShownAndWrittenOnceThereIsRoom) {
  BootToMenu();
  auto leave = [this] {
    Tap("HomeButton");
    Seconds(1.f);
    ASSERT_NE(Find("HubMenu"), nullptr);
  };
  {
    hubtest::FileSizeLimit disk;
    disk.Fill();
    Enter(false);
    Controller().CurrencyAmount = 345;
    leave();
    EXPECT_NE(Find("SaveNotice/Panel"), nullptr) << "the player is told the game was not saved";
    Enter(false);
    EXPECT_EQ(Controller().CurrencyAmount, 345) << "the game comes back as it was left";
    disk.Free();
    leave();
  }
  EXPECT_EQ(Find("SaveNotice/Panel"), nullptr);
  EXPECT_EQ(SaveJson()["currency_amount"], 345);
  {
    // Left while the disk is full, and the app ends after it has room: its exit writes the save.
    hubtest::FileSizeLimit disk;
    disk.Fill();
    Enter(false);
    Controller().CurrencyAmount = 400;
    leave();
    disk.Free();
  }
  EXPECT_TRUE(engine::Paths::WriteKeptFiles());
  EXPECT_EQ(SaveJson()["currency_amount"], 400);
}

TEST_F(PixelWholeApp, AGarbageSaveIsKeptAsideAndTheGameStartsClean) {
  {
    std::ofstream f(dir_ / "save.json");
    f << "{\"picture_infos\": [ garbage";
  }
  BootToMenu();
  Enter();
  GameController& gc = Controller();
  EXPECT_TRUE(gc.PlayedPictureInfos.size() == 1u);  // only the picture just opened
  EXPECT_EQ(gc.CurrencyAmount, 100);
  bool aside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().rfind("save.json.bad-", 0) == 0) aside = true;
  EXPECT_TRUE(aside);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.json"));
}

// Progress saved for the cat as it shipped on its earlier 16 x 16 grid: the game names the picture and
// the reason, keeps its flags, and opens it on its own grid with every cell to paint.
TEST_F(PixelWholeApp, ProgressOfAPictureOnItsEarlierGridIsRefusedNamedAndStartedFresh) {
  int earlierCells = 0;
  {
    const std::string path = "paint/pictures/cat.csv";
    std::ifstream in(std::filesystem::path(HUB_TEST_RESOURCES) / ".." / "tests" / "data" / "paint" / "earlier" /
                     "cat.csv");
    std::stringstream text;
    text << in.rdbuf();
    PictureInformation earlier(text.str(), path);
    ASSERT_TRUE(earlier.Load()) << earlier.LoadError();
    earlier.InitProgress();
    int painted = 0;
    for (int y = 0; y < earlier.YCells() && painted < 20; ++y)
      for (int x = 0; x < earlier.XCells() && painted < 20; ++x)
        if (earlier.NumberAt(x, y) >= 0) painted += earlier.ColorCell(x, y, earlier.NumberAt(x, y));
    earlier.unlocked = true;
    earlierCells = earlier.XCells() * earlier.YCells();
    std::ofstream(dir_ / "save.json") << SaveText({&earlier}, 100);
  }
  engine::Log::StartCapture();
  BootToMenu();
  Enter(false);
  auto lines = engine::Log::StopCapture();
  bool named = false;
  for (const auto& l : lines)
    named |= l.level == engine::LogLevel::Error &&
             l.text.find("\"cat\" dropped: progress does not fit the picture") != std::string::npos;
  EXPECT_TRUE(named);
  GameController& gc = Controller();
  ASSERT_EQ(gc.PlayedPictureInfos.size(), 1u);
  PictureInformation* cat = gc.PlayedPictureInfos[0];
  EXPECT_EQ(cat->Id(), "cat");
  EXPECT_TRUE(cat->unlocked);
  EXPECT_FALSE(cat->HasProgress());
  Open(cat);
  EXPECT_EQ(gc.ActivePictureInfo, cat);
  EXPECT_EQ(gc.COLORED(), 0);
  EXPECT_NE(cat->XCells() * cat->YCells(), earlierCells);
  int toPaint = 0;
  for (int y = 0; y < cat->YCells(); ++y)
    for (int x = 0; x < cat->XCells(); ++x) toPaint += cat->NumberAt(x, y) >= 0;
  EXPECT_EQ(cat->GetColorsLeft(), toPaint);
  // Saved again, the entry is the picture's own grid.
  gc.Save();
  const nlohmann::json save = SaveJson();
  ASSERT_EQ(save["picture_infos"].size(), 1u);
  EXPECT_EQ(save["picture_infos"][0]["id"], "cat");
  ASSERT_EQ(save["picture_infos"][0]["has_progress"], true);
  EXPECT_EQ(save["picture_infos"][0]["progress"].size(), static_cast<std::size_t>(cat->YCells()));
}

TEST_F(PixelWholeApp, ANegativeCoinCountIsReadAsNoneAndTheFileIsNamed) {
  {
    std::ofstream f(dir_ / "save.json");
    f << "{\"picture_infos\":[],\"currency_amount\":-5}";
  }
  engine::Log::StartCapture();
  BootToMenu();
  Enter(false);
  auto lines = engine::Log::StopCapture();
  GameController& gc = Controller();
  EXPECT_EQ(gc.CurrencyAmount, 0);
  bool named = false;
  for (const auto& l : lines)
    named |= l.level == engine::LogLevel::Error && l.text.find((dir_ / "save.json").string()) != std::string::npos &&
             l.text.find("currency_amount -5 is below 0") != std::string::npos;
  EXPECT_TRUE(named);
  // The next save writes the count as read.
  gc.Save();
  EXPECT_EQ(SaveJson()["currency_amount"], 0);
}

// A FIFO with no writer as save.json: nothing opens it for reading (that would wait for ever), the
// error names it, and it is kept aside as a bad save is; the game starts clean and saves anew.
TEST_F(PixelWholeApp, ASaveThatIsAFifoIsRefusedWithoutWaitingAndKeptAside) {
  hubtest::FifoWatch fifo(dir_ / "save.json");
  engine::Log::StartCapture();
  BootToMenu();
  Enter();
  const std::vector<engine::LogLine> lines = engine::Log::StopCapture();
  EXPECT_FALSE(fifo.readerSeen()) << "save.json was opened for reading";
  GameController& gc = Controller();
  EXPECT_EQ(gc.CurrencyAmount, 100);
  bool named = false;
  for (const engine::LogLine& l : lines)
    named = named ||
            (l.level == engine::LogLevel::Error && l.text.find("save.json is not a regular file") != std::string::npos);
  EXPECT_TRUE(named);
  bool aside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().rfind("save.json.bad-", 0) == 0) aside = e.is_fifo();
  EXPECT_TRUE(aside);
  gc.Save();
  EXPECT_TRUE(SaveJson().is_object());
}

// The finish's confetti moves while it shows: its picture or its place changes from one moment to the
// next, for the whole 3 s before the popup.
TEST_F(PixelWholeApp, TheFinishConfettiMovesWhileItShows) {
  BootToMenu();
  Enter();
  GameController& gc = Controller();
  ColourAll(gc);
  ASSERT_TRUE(gc.win);
  ASSERT_NE(gc.confetti, nullptr);
  auto* image = gc.confetti->GetComponent<engine::Image>();
  auto* rect = gc.confetti->GetComponent<engine::RectTransform>();
  ASSERT_TRUE(image && rect);
  auto look = [&] { return std::pair{image->sprite.get(), rect->anchoredPosition}; };
  for (float at = 0.f; at < 2.6f; at += 0.5f) {
    ASSERT_TRUE(gc.confetti->activeInHierarchy()) << at;
    const auto before = look();
    Seconds(0.25f);
    const auto after = look();
    EXPECT_TRUE(before.first != after.first || !(before.second == after.second)) << "still at " << at << " s";
    Seconds(0.25f);
  }
}

// A wallet of seven digits reads in the top bar's badge at about its usual size, and the badge, the title
// and the rating star keep apart at every size.
TEST_F(PixelWholeApp, TheTopBarReadsASevenDigitWalletAndKeepsItsPartsApart) {
  BootToMenu();
  Enter(false);
  engine::SceneObject* coinText = Find("Coins/CoinText");
  ASSERT_NE(coinText, nullptr);
  auto* text = coinText->GetComponent<engine::Text>();
  GM_Utils::coin = 7;
  Frames(2);
  const auto one = hubtest::DrawnText(*text);
  GM_Utils::coin = 1234567;
  Frames(2);
  ASSERT_EQ(text->text, "1234567");
  const auto seven = hubtest::DrawnText(*text);
  ASSERT_TRUE(one && seven);
  EXPECT_GE(seven->height, 0.8f * one->height) << hubtest::Shown(*one) << " " << hubtest::Shown(*seven);
  auto* title = Find("MainTopBar/Title")->GetComponent<engine::Text>();
  for (auto [w, h] : hubtest::kLayoutSizes) {
    engine::Screen::SetWindow(w, h);
    Frames(2);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    hubtest::ExpectTextInItsSlot(*text, {"MainTopBar/Title"}, at, 0.f);
    EXPECT_TRUE(hubtest::Inside(title->rectTransform().ScreenRect(),
                                Find("MainTopBar")->GetComponent<engine::RectTransform>()->ScreenRect()))
        << at;
    hubtest::ExpectTextInItsSlot(*title, {"MainTopBar/Coins", "MainTopBar/RateButton"}, at);
    const engine::Rect badge = Find("MainTopBar/Coins")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect home = Find("MainTopBar/HomeButton")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(hubtest::Gap(badge, home), 16.f * title->rectTransform().canvas()->scaleFactor()) << at;
  }
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace Quorvale::PixelArt

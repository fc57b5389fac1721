// The routes to every screen: the hub's, and each game's from its tile on the hub. Points in script lines
// are given on the default 540 x 960 frame and scaled to the frame of the run.
#include <tuple>

#include "engine/core/CallOn.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "games/blockfit/EndGameComponent.hpp"
#include "games/blockfit/UIController.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/light/UIController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/Get3Stars.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "games/numberpath/CN_UIController.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "games/pixel/Popup.hpp"
#include "games/rollball/RB_UIController.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/tripletile/Popup.hpp"
#include "games/tripletile/UIController.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "hub/services/GM_Rate.hpp"
#include "tools/layoutcheck/LayoutCheck.hpp"

namespace Quorvale::Layout {
namespace {

using engine::CallOn;
using engine::SceneManager;
using engine::SceneObject;

// Any object by name, active or not.
SceneObject* Any(const std::string& name) {
  SceneObject* found = nullptr;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) { return (found = o.name() == name ? &o : nullptr); }, true);
  return found;
}

// The active object of that name, else any: popups of one kind share a name.
SceneObject* Shown(const std::string& name) {
  SceneObject* found = nullptr;
  SceneManager::ForEachObjectUntil([&](SceneObject& o) { return (found = o.name() == name ? &o : nullptr); });
  return found ? found : Any(name);
}

// Puts a popup away after its look, so that the next one is seen alone.
std::function<bool()> Hide(const std::string& name) {
  return [name] {
    SceneObject* o = Shown(name);
    if (o) o->SetActive(false);
    return o != nullptr;
  };
}

ScreenSpec Screen(std::string name, std::vector<std::string> bars = {}, std::vector<std::string> cells = {}) {
  ScreenSpec s;
  s.name = std::move(name);
  s.bars = std::move(bars);
  s.cells = std::move(cells);
  return s;
}

ScreenSpec PopupScreen(std::string name, std::string popup, std::vector<std::string> hidden = {}) {
  ScreenSpec s;
  s.name = std::move(name);
  s.popups = {std::move(popup)};
  s.hidden = std::move(hidden);
  return s;
}

// Opens a popup by the game's own call, looks at it alone, and puts it away.
template <class T>
Route& Popup(Route& r, const std::string& game, const std::string& popup, std::function<void(T&)> open,
             float wait = 1.2f) {
  return r.Call(CallOn<T>(std::move(open)))
      .Run("wait " + std::to_string(wait))
      .Check(PopupScreen(game + "/" + popup, popup))
      .Call(Hide(popup));
}

Route Hub() {
  Route r;
  r.name = "hub";
  r.Check(Screen("hub/menu"));
  return r;
}

Route DotPath() {
  Route r;
  r.name = "dotpath";
  const std::vector<std::string> bars = {"PlayUI/TopBar", "PlayUI/BottomBar"};
  using Trazel::UIController;
  r.Run("tap Games/TRZ\nwait 6").Check(Screen("dotpath/play", bars, {"Point"}));
  // The level list's Home goes back to the hub (the game's own menu is never shown): in again for the
  // dialogs.
  r.Run("tap LevelSelect\nwait 1.5").Check(Screen("dotpath/levels"));
  r.Run("tap LevelsHome\nwait 2\ntap Games/TRZ\nwait 4");
  const std::pair<const char*, void (UIController::*)()> dialogs[] = {
      {"OptionsDialog", &UIController::ClickToShowOption},
      {"WinPanel", &UIController::OnWinGame},
      {"GameOver", &UIController::OnLoseGame},
      {"LevelFailed", &UIController::ShowLevelFailed},
      {"ComingSoon", &UIController::OpenCommingSoon},
      {"RateDialog", &UIController::OpenDialogRateMe},
      {"NoVideo", &UIController::OpenDialogNotAvailableADS},
  };
  for (auto [name, open] : dialogs)
    r.Call(CallOn<UIController>([open](UIController& ui) { (ui.*open)(); }))
        .Run("wait 1")
        .Check(PopupScreen(std::string("dotpath/") + name, name))
        .Call(Hide(name));
  return r;
}

Route OneStroke() {
  Route r;
  r.name = "onestroke";
  using OneStroke::OneStroke_UIController;
  r.Run("tap Games/Onestroke\nwait 4").Check(PopupScreen("onestroke/first-help", "PopupLevel1"));
  r.Run("tap Close\nwait 0.6").Check(Screen("onestroke/play", {"InGame/TopBar"}, {"Ball"}));
  r.Call(CallOn<OneStroke_UIController>([](OneStroke_UIController& ui) { ui.ShowWinPopup(); }))
      .Run("wait 1.5")
      .Check(PopupScreen("onestroke/win", "WinPopup"))
      .Call(Hide("WinPopup"));
  r.Run("tap Levels\nwait 1").Check(PopupScreen("onestroke/levels", "LevelSelect"));
  return r;
}

Route RollBall() {
  Route r;
  r.name = "rollball";
  const std::vector<std::string> bars = {"GameScreen/TopBar", "GameScreen/BottomBar"};
  // The largest boards come late in the list.
  r.Run("store-set \"ROLL BALL\" 1\ntap Games/RollBall\nwait 5")
      .Check(PopupScreen("rollball/first-help", "TutorialPopup"));
  r.Run("tap Close\nwait 0.6").Check(Screen("rollball/play", bars, {"RB_Tile_"}));
  r.Run("tap Pause\nwait 1.2").Check(PopupScreen("rollball/pause", "PauseScreen")).Call(Hide("PauseScreen"));
  r.Call(CallOn<RollBall::RB_UIController>([](RollBall::RB_UIController& ui) { ui.OpenWin(); }))
      .Run("wait 1.5")
      .Check(PopupScreen("rollball/win", "WinPanel"))
      .Call(Hide("WinPanel"));
  return r;
}

Route RollBallLarge(int level) {
  Route r;
  r.name = "rollball-level-" + std::to_string(level);
  const std::vector<std::string> bars = {"GameScreen/TopBar", "GameScreen/BottomBar"};
  // The game's first run puts the level back to 1 unless it has been marked as run.
  r.Run("store-set \"ROLLBALL\" 1\nstore-set \"ROLL BALL\" " + std::to_string(level) + "\ntap Games/RollBall\nwait 4")
      .Check(Screen("rollball/play-level-" + std::to_string(level), bars, {"RB_Tile_"}));
  return r;
}

Route Light() {
  Route r;
  r.name = "light";
  namespace UI = Brenlow::Puzzle::UI;
  r.Run("tap Games/Light\nwait 3").Check(Screen("light/play-tutorial"));
  const std::pair<const char*, void (UI::UIController::*)()> popups[] = {
      {"MoreTime", &UI::UIController::ShowGetMoreTime},
      {"Lose", &UI::UIController::OnShowLose},
      {"Pause", &UI::UIController::OnShowPause},
      {"Win", &UI::UIController::ShowWin},
  };
  for (auto [name, open] : popups)
    r.Call(CallOn<UI::UIController>([open](UI::UIController& ui) { (ui.*open)(); }))
        .Run("wait 1.2")
        .Check(PopupScreen(std::string("light/") + name, name))
        .Call(Hide(name));
  r.Call(CallOn<UI::UIController>([](UI::UIController& ui) { ui.OnShowLevelSelect(); }))
      .Run("wait 1")
      .Check(Screen("light/levels"));
  return r;
}

Route Shooter() {
  Route r;
  r.name = "shooter";
  // A level past a hundred: its name is as long as they come.
  r.Run("store-set \"LEVEL KEY GUNWICK\" 122\ntap Games/Bullet\nwait 3").Check(Screen("shooter/play"));
  r.Call([] {
     SceneObject* banner = Any("HostageBanner");
     if (banner) banner->SetActive(true);
     return banner != nullptr;
   })
      .Run("frames 2")
      .Check(Screen("shooter/hostage"))
      .Call(Hide("HostageBanner"));
  using Gunwick::GameManager;
  r.Call(CallOn<GameManager>([](GameManager& g) { g.OpenPopupWinGame(3); }))
      .Run("wait 1.5")
      .Check(PopupScreen("shooter/win", "WinGame"))
      .Call(Hide("WinGame"));
  r.Call(CallOn<GameManager>([](GameManager& g) { g.OpenPopupLoseGame(); }))
      .Run("wait 1.5")
      .Check(PopupScreen("shooter/lose", "LoseGame"))
      .Call(Hide("LoseGame"));
  return r;
}

// The last cell of the picture, at its bottom right, where the view's buttons sit.
std::vector<std::pair<std::string, engine::Rect>> PictureCorner() {
  auto* gc = PixelArt::GameController::Instance();
  if (!gc || !gc->pictureContentArea) return {};
  const engine::Rect area = gc->pictureContentArea->ScreenRect();
  const float cell = gc->CellOnScreen() * gc->pictureContentArea->canvas()->scaleFactor();
  return {{"picture's bottom right", engine::Rect{area.xMax() - cell, area.y, cell, cell}}};
}

Route Pixel() {
  Route r;
  r.name = "pixel";
  r.Run("tap Games/Paint\nwait 5.5").Check(Screen("pixel/menu"));
  // The picture maker with the camera running: its shot and switch buttons.
  r.Run("tap nav_create\nwait 1").Check(Screen("pixel/create"));
  r.Run("tap CaptureButton\nwait 1.5").Check(Screen("pixel/camera"));
  r.Run("tap nav_library\nwait 1");
  r.Run("tap item_cat\nwait 1").Check(Screen("pixel/play"));
  // Zoomed in all the way, then the picture pulled as far up and left as it goes (as a long drag
  // would): its bottom-right cell clear of the zoom button.
  ScreenSpec zoomed = Screen("pixel/play-zoomed", {"ZoomButton"});
  zoomed.moreCells = PictureCorner;
  r.Call([] {
     auto* gc = PixelArt::GameController::Instance();
     if (!gc || !gc->pictureScrollArea || !gc->pictureScrollArea->content) return false;
     gc->ZoomAt(gc->pictureScrollArea->RectT().ScreenRect().center(), 1000.f);
     gc->pictureScrollArea->content->anchoredPosition = {-1e5f, 1e5f};
     gc->pictureScrollArea->KeepInScrollArea();
     return true;
   })
      .Run("wait 0.5")
      .Check(zoomed);
  r.Call([] {
     auto* gc = PixelArt::GameController::Instance();
     if (!gc || !PixelArt::PopupController::Exists()) return false;
     PixelArt::PopupController::Instance()->Show("level_complete_popup", {gc->ColoredTexture(), 20});
     return true;
   })
      .Run("wait 1.5")
      .Check(PopupScreen("pixel/complete", "level_complete_popup"))
      .Call(Hide("level_complete_popup"));
  return r;
}

Route GlassDrop() {
  Route r;
  r.name = "glassdrop";
  using Shardrop::GameManager;
  r.Run("tap Games/SD\nwait 3").Check(Screen("glassdrop/tutorial"));
  r.Run("tap Tutorial\nwait 0.6").Check(Screen("glassdrop/play"));
  r.Run("tap Pause\nwait 0.6").Check(PopupScreen("glassdrop/pause", "PauseGame")).Call(Hide("PauseGame"));
  // The ball waiting to be dropped is no part of an end-of-level dialog. The offer of more balls comes
  // only once every ball is dropped, so none waits in play; here it is called with one up there.
  const std::tuple<const char*, void (GameManager::*)(), bool> dialogs[] = {
      {"GetMoreBall", &GameManager::OpenDialogLoseGame, false},
      {"LoseGame", &GameManager::ShowLoseDialog, true},
      {"WinGame", &GameManager::OpenDialogWinGame, true},
  };
  for (auto [name, open, endOfLevel] : dialogs)
    r.Call(CallOn<GameManager>([open = open](GameManager& g) { (g.*open)(); }))
        .Run("wait 1.5")
        .Check(PopupScreen(std::string("glassdrop/") + name, name,
                           endOfLevel ? std::vector<std::string>{"tag:Ball"} : std::vector<std::string>{}))
        .Call(Hide(name));
  return r;
}

Route BallSort() {
  Route r;
  r.name = "ballsort";
  using UI = SortBall::SortBall_UIController;
  const std::vector<std::string> bars = {"Interface/TopBar", "Interface/BottomBar"};
  r.Run("tap Games/Sortball\nwait 3").Check(PopupScreen("ballsort/first-help", "SortBall_Popup"));
  r.Run("tap OK\nwait 0.6").Check(Screen("ballsort/play", bars, {"Ball"}));
  r.Run("tap Levels\nwait 1").Check(Screen("ballsort/levels"));
  r.Call(CallOn<UI>([](UI& ui) { ui.BackGameOnClick(); })).Run("wait 0.5");
  r.Run("tap SettingsButton\nwait 1").Check(PopupScreen("ballsort/settings", "Settings")).Call(Hide("Settings"));
  r.Run("tap BallStore\nwait 1").Check(Screen("ballsort/ball-store"));
  r.Call(CallOn<UI>([](UI& ui) { ui.CloseStoreUI(); })).Run("wait 0.6");
  r.Run("tap BackgroundStore\nwait 1").Check(Screen("ballsort/background-store"));
  r.Call(CallOn<UI>([](UI& ui) { ui.CloseStoreBackgroundUI(); })).Run("wait 0.6");
  // The notices share the tutorial's popup: the one on screen is the one looked at.
  Popup<UI>(r, "ballsort", "SortBall_Popup", [](UI& ui) { ui.ShowCannotAddMoreTube(); });
  Popup<UI>(r, "ballsort", "WinPopup", [](UI& ui) { ui.ShowUIWin(); });
  Popup<UI>(r, "ballsort", "RatePopup", [](UI& ui) {
    if (ui.ratebox) ui.ratebox->Open();
  });
  return r;
}

// Every fifth level's win offers a new skin before its dialog.
Route BallSortOffer() {
  Route r;
  r.name = "ballsort-level-5";
  using UI = SortBall::SortBall_UIController;
  r.Run("store-set \"Sortball\" 1\nstore-set \"Sortball level\" 5\ntap Games/Sortball\nwait 3");
  Popup<UI>(r, "ballsort", "RewardedSkin", [](UI& ui) { ui.ShowUIWin(); });
  return r;
}

Route BlockFit() {
  Route r;
  r.name = "blockfit";
  r.Run("tap Games/Jewel\nwait 3").Check(Screen("blockfit/play"));
  // Its buttons grow in after a pause.
  Popup<BlockFit::UIController>(
      r, "blockfit", "EndGame",
      [](BlockFit::UIController& ui) {
        if (ui.endGameComponent) ui.endGameComponent->OnShow();
      },
      2.f);
  return r;
}

Route NumberPath() {
  Route r;
  r.name = "numberpath";
  using UI = ChainsNumber::CN_UIController;
  const std::vector<std::string> bars = {"InGame/TopBar", "InGame/BottomBar"};
  r.Run("tap Games/NumberConnect\nwait 3").Check(PopupScreen("numberpath/first-help", "TutorialPopup"));
  r.Run("tap Container/Close\nwait 0.6").Check(Screen("numberpath/play", bars, {"Cell"}));
  r.Run("tap Levels\nwait 1").Check(Screen("numberpath/levels"));
  r.Call(CallOn<UI>([](UI& ui) { ui.OnCloseLevelUI(); })).Run("wait 0.6");
  Popup<UI>(r, "numberpath", "WinPopup", [](UI& ui) { ui.OnShowWinUI(); });
  return r;
}

Route PinPull() {
  Route r;
  r.name = "pinpull";
  using UI = PinPull::PB_UIController;
  r.Run("tap Games/Pin\nwait 3").Check(Screen("pinpull/play"));
  Popup<UI>(r, "pinpull", "Win", [](UI& ui) { ui.OpenWinGame(); });
  Popup<UI>(r, "pinpull", "Lose", [](UI& ui) { ui.OpenLoseGame(); });
  Popup<UI>(r, "pinpull", "Rewarded", [](UI& ui) {
    if (ui.rewarded) ui.rewarded->OnShow(nullptr);
  });
  return r;
}

Route PinPullTutorial() {
  Route r;
  r.name = "pinpull-level-2";
  // Its first run puts the level back to 1 unless it has been marked as run.
  r.Run("store-set \"PIN Player1\" 1\nstore-set \"Pin/Level\" 2\nstore-set \"Pin/Name\" 2\ntap Games/Pin\nwait 3")
      .Check(PopupScreen("pinpull/tutorial", "Tutorial 2"));
  return r;
}

Route TripleTile() {
  Route r;
  r.name = "tripletile";
  using UI = Tesselot::UIController;
  r.Run("tap Games/Tesselot\nwait 3.5").Check(Screen("tripletile/play", {"TopBar", "Aids"}, {"Tile"}));
  Popup<UI>(r, "tripletile", "Win", [](UI& ui) {
    if (ui.winUI) ui.winUI->OnShow();
  });
  Popup<UI>(r, "tripletile", "Lose", [](UI& ui) {
    if (ui.loseUI) ui.loseUI->OnShow();
  });
  Popup<UI>(r, "tripletile", "NoAds", [](UI& ui) {
    if (ui.noads) ui.noads->OnShow();
  });
  Popup<UI>(r, "tripletile", "CannotUndo", [](UI& ui) {
    if (ui.cannotbackthismovment) ui.cannotbackthismovment->OnShow();
  });
  Popup<UI>(r, "tripletile", "LevelError", [](UI& ui) { ui.ShowLevelError(); });
  return r;
}

Route Unblock() {
  Route r;
  r.name = "unblock";
  using UI = Unblock::UnBlock_UIController;
  r.Run("tap Games/Unblock\nwait 3").Check(PopupScreen("unblock/first-help", "TutorialPopup"));
  r.Run("tap Content/Close\nwait 0.6").Check(Screen("unblock/play"));
  Popup<UI>(r, "unblock", "WinPopup", [](UI& ui) { ui.OpenWinUI(); });
  return r;
}

// The monkey game opens on its play scene; its menu, chapters and panels are a scene of their own, reached
// by the pause's Home.
Route Monkey() {
  Route r;
  r.name = "monkey";
  using Monkey::GameManager;
  const std::vector<std::string> bars = {"InGameCanvas/Bar"};
  r.Run("tap Games/Monkey\nwait 4").Check(Screen("monkey/play", bars));
  r.Run("tap Pause\nwait 1").Check(PopupScreen("monkey/pause", "PopUpPauseGame"));
  r.Run("tap PauseHome\nwait 4").Check(Screen("monkey/menu"));
  r.Run("tap ClickSound\nwait 1").Check(PopupScreen("monkey/settings", "settingsBox"));
  r.Run("tap Privacy\nwait 1").Check(PopupScreen("monkey/privacy", "PrivacyBox")).Call(Hide("settingsBox"));
  for (auto [button, popup] : {std::pair{"RateMe", "ratingBox"}, std::pair{"ShareNative", "ShareGO"},
                               std::pair{"simulationBtn", "simulationPopup"}})
    r.Run(std::string("tap ") + button + "\nwait 1")
        .Check(PopupScreen(std::string("monkey/") + popup, popup))
        .Call(Hide(popup));
  r.Run("tap OpenSelectLevel\nwait 1").Check(Screen("monkey/levels"));
  r.Run("tap NextButton\nwait 1").Check(Screen("monkey/levels-next"));
  // As a locked level's button opens it.
  r.Call([] {
     auto* locked = SceneManager::FindObjectOfType<Monkey::LevelLockedPopup>(true);
     if (locked) locked->OpenPopupLevelLocked();
     return locked != nullptr;
   })
      .Run("wait 1")
      .Check(PopupScreen("monkey/LevelLocked", "LevelLocked"))
      .Call(Hide("LevelLocked"));
  // Back to play by the first chapter's first level, for the end of a level: the offer of more monkeys,
  // the loss behind its No, thanks, the offer of a third star and the win.
  r.Run("tap BackButton\nwait 1\ntap \"Slot 1\"\nwait 4");
  r.Call(CallOn<GameManager>([](GameManager& g) { g.OpenPopupLoseGame(); }))
      .Run("wait 1")
      .Check(PopupScreen("monkey/revive", "RevivePopup"));
  r.Run("tap NoThanks\nwait 1").Check(PopupScreen("monkey/lose", "PopUpLoseGame")).Call(Hide("PopUpLoseGame"));
  r.Call([] {
     Monkey::Get3Stars::OpenBox3Star(1, 2, 20);
     return SceneManager::FindObjectOfType<Monkey::Get3Stars>() != nullptr;
   })
      .Run("wait 1.2")
      .Check(PopupScreen("monkey/Get3Stars", "Get3Stars"))
      .Call(Hide("Get3Stars"));
  Popup<GameManager>(r, "monkey", "WinPopUp", [](GameManager& g) { g.OpenPopupWinGame(1, 3, 20); });
  return r;
}

// Past the last level the game says more are coming.
Route MonkeyLast() {
  Route r;
  r.name = "monkey-past-last";
  r.Run("store-set \"MONKEY LEVEL CURRENT\" 350\ntap Games/Monkey\nwait 4")
      .Check(PopupScreen("monkey/coming-soon", "CommingSoon"));
  return r;
}

}  // namespace

std::vector<Route> Routes() {
  return {Hub(),        DotPath(),    OneStroke(),  RollBallLarge(258), RollBall(),
          Light(),      Shooter(),    BallSort(),   BallSortOffer(),    BlockFit(),
          Monkey(),     MonkeyLast(), NumberPath(), PinPull(),          PinPullTutorial(),
          TripleTile(), Unblock(),    Pixel(),      GlassDrop()};
}

}  // namespace Quorvale::Layout

// The popups of the game's template: win, how to play and the level list.
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_Confetti.hpp"
#include "games/numberpath/CN_LevelButton.hpp"
#include "games/numberpath/CN_LevelSelectUI.hpp"
#include "games/numberpath/CN_PopupTutorial.hpp"
#include "games/numberpath/CN_Template.hpp"
#include "games/numberpath/CN_UIController.hpp"
#include "games/numberpath/CN_WinPopup.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#27325c");

// The backing of the win popup and the level list. Sliced drawing lets one picture serve both
// sizes without bending its corners, and taking touches keeps a press on the panel from reaching
// what lies behind it.
Image& Panel(SceneObject& parent, Vec2 size) {
  auto& panel = UiKit::Image(parent, "Container", "numberschain/panel", {0.5f, 0.5f}, {0, 0}, size);
  panel.type = Image::Type::Sliced;
  panel.raycastTarget = true;
  return panel;
}

// The game's popup button, with its caption when it has one.
Button& PopupButton(SceneObject& panel, const UiKit::PopupButton& b, std::function<void()> onClick) {
  Button& button = GameButton(panel, b.name, b.sprite, b.anchor, b.pos, b.size, std::move(onClick));
  if (!b.caption.empty()) Caption(button.object(), b.caption, 60);
  return button;
}

// Makes 36 pieces under one holder, so that showing or hiding the holder does the same for them
// all. The popup keeps the holder, while the confetti component keeps the pieces.
void BuildConfetti(SceneObject& popup, CN_WinPopup& win) {
  SceneObject& c = UiKit::Fill(popup, "Confetti");
  auto& confetti = c.AddComponent<CN_Confetti>();
  const Color colours[] = {Color::Hex("#ff5a5f"), Color::Hex("#ffc93c"), Color::Hex("#3ec1d3"),
                           Color::Hex("#7ed957"), Color::Hex("#b983ff"), Color::Hex("#ff8fab")};
  // Every third piece is a dot, so there are 12 dots and 24 strips. The colours repeat every six
  // pieces, which gives the dots only entries 0 and 3 of the list: piece 3 takes colour 3, piece 6
  // takes colour 0. Each piece waits 1200 above the centre.
  for (int i = 0; i < 36; ++i) {
    auto& piece =
        UiKit::Image(c, "Piece" + std::to_string(i), i % 3 ? "numberschain/confetti" : "numberschain/confetti_dot",
                     {0.5f, 0.5f}, {0, 1200}, i % 3 ? Vec2{26, 44} : Vec2{30, 30}, colours[i % 6]);
    confetti.pieces.push_back(&piece.rectTransform());
  }
  win.confetti = &c;
  c.SetActive(false);
}
}  // namespace

// Builds the win popup and fills the pointers and lists that CN_WinPopup works with. The dim goes
// in before the panel and the confetti after it, so that they lie behind and in front of it.
CN_WinPopup& BuildWinPopup(SceneObject& canvas) {
  SceneObject& popupObj = UiKit::Fill(canvas, "WinPopup");
  UiKit::Dim(popupObj, "Dim", 0.6f);
  auto& popup = popupObj.AddComponent<CN_WinPopup>();
  SceneObject& p = Panel(popupObj, {920, 1180}).object();
  p.GetComponent<RectTransform>()->anchoredPosition = {0, 20};
  auto& ribbon = UiKit::Image(p, "Banner", "numberschain/ribbon", {0.5f, 1}, {0, -10}, {900, 200});
  popup.bannerWin = &ribbon.rectTransform();
  UiKit::Label(ribbon.object(), "Title", "Level Complete!", 70, {0.5f, 0.5f}, {0, 18}, {720, 110}).outlineColor =
      Color(0.4f, 0.1f, 0.1f, 0.55f);
  // Offsets from the middle of the panel's top edge: the centre star stands 40 units higher than
  // its neighbours, which makes a shallow arch.
  const float starX[3] = {-240, 0, 240};
  const float starY[3] = {-320, -280, -320};
  for (int i = 0; i < 3; ++i) {
    // The slot is made before its star and at the same spot, so the star covers it and the empty
    // slot shows whenever the star does not. Only the star goes into popup.stars, in order from
    // left to right.
    UiKit::Image(p, "StarSlot" + std::to_string(i + 1), "numberschain/star_slot", {0.5f, 1}, {starX[i], starY[i]},
                 {200, 200});
    auto& star = UiKit::Image(p, "Star" + std::to_string(i + 1), "numberschain/star", {0.5f, 1}, {starX[i], starY[i]},
                              {200, 200});
    popup.stars.push_back(&star.transform());
  }
  SceneObject& sumHolder = UiKit::Rect(p, "CoinSumHolder", {0.5f, 0.5f}, {0, 40}, {500, 130});
  popup.coinSum =
      &UiKit::Label(sumHolder, "CoinSum", "+35", 100, {0.5f, 0.5f}, {0, 0}, {500, 130}, Color::Hex("#ffb400"));
  popup.coinSum->outlineColor = Color(0.4f, 0.2f, 0, 0.7f);
  auto& bar = UiKit::Image(p, "CoinBar", "numberschain/pill", {0.5f, 0.5f}, {0, -100}, {420, 110});
  UiKit::Image(bar.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {55, 0}, {96, 96});
  popup.coinPlay = &UiKit::Label(bar.object(), "CoinPlay", "0", 58, {0.5f, 0.5f}, {36, 2}, {260, 90});

  // The handlers copy this pointer; the component they call sits on an ancestor of the buttons.
  CN_WinPopup* w = &popup;
  auto& next = GameButton(p, "Next", "numberschain/btn_wide_green", {0.5f, 0}, {0, 300}, {560, 160},
                          [w] { w->OnNextLevelClicked(); });
  Caption(next.object(), "Next", 64);
  auto& x2 = GameButton(p, "X2Coin", "numberschain/btn_wide_orange", {0.5f, 0}, {0, 130}, {560, 140},
                        [w] { w->OnX2CoinClicked(); });
  // The caption right of the video icon, not pushed off it by blanks.
  UiKit::Label(x2.object(), "Text", "x2 Coins", 54, {0.5f, 0.5f}, {40, 6}, {420, 110}).outlineColor =
      Color(0, 0, 0, 0.3f);
  UiKit::Image(x2.object(), "AdIcon", "numberschain/icon_ad", {0, 0.5f}, {80, 6}, {84, 66});
  auto& replay = GameButton(p, "ReplayWin", "numberschain/btn_replay", {0.5f, 0}, {-360, 230}, {130, 130},
                            [w] { w->OnReplayClicked(); });
  auto& home =
      GameButton(p, "HomeWin", "numberschain/btn_home", {0.5f, 0}, {360, 230}, {130, 130}, [w] { w->OnHomeClicked(); });
  // The list keeps this order: Next, x2 Coins, Replay, Home. Code that walks popup.btn meets the
  // buttons in that order, not by their place on the panel.
  for (Button* b : {&next, &x2, &replay, &home}) popup.btn.push_back(&b->transform());
  BuildConfetti(popupObj, popup);
  // The popup is hidden last, once all its parts are in place, and stays so until it is shown
  // after a win.
  popupObj.SetActive(false);
  return popup;
}

// Describes the popup as data and lets UiKit::MessagePopup build it. Passing PopupButton as the
// last argument gives the close button the game's own press effect and caption style, and the
// handler receives the popup itself, so nothing has to be captured.
CN_PopupTutorial& BuildTutorialPopup(SceneObject& canvas) {
  auto parts = UiKit::MessagePopup<CN_PopupTutorial>(
      canvas,
      {.name = "TutorialPopup",
       .dim = Color(0, 0, 0, 0.55f),
       .panelName = "Container",
       .sprite = "numberschain/panel",
       .size = {920, 1120},
       .panelTakesTouches = true,
       .title = UiKit::PopupLabel{"Title", "How to play", 74, {0.5f, 1}, {0, -100}, {760, 110}, kInk},
       .body = UiKit::PopupLabel{"Text",
                                 "Draw one path from 1 through every cell, in number order. Steps may go sideways or "
                                 "diagonally. Empty cells take the missing numbers.",
                                 42,
                                 {0.5f, 0.5f},
                                 {0, -250},
                                 {780, 260},
                                 kInk}},
      {{{"Close", "numberschain/btn_wide_green", "Got it!", {0.5f, 0}, {0, 110}, {440, 150}},
        [](CN_PopupTutorial& t) { t.OnClose(); }}},
      PopupButton);
  // OnShow and OnClose slide this panel; without the pointer the popup would appear and vanish
  // with no movement.
  parts.popup.container = &parts.panel.rectTransform();
  UiKit::Image(parts.panel.object(), "Picture", "numberschain/tutorial_board", {0.5f, 1}, {0, -420}, {420, 420});
  return parts.popup;
}

// Builds the level list hidden, with a fixed page of 30 buttons. The close button goes through the
// controller, while the level buttons and the page arrows are created without a click handler.
CN_LevelSelectUI& BuildLevelSelect(SceneObject& canvas, CN_UIController& ui) {
  SceneObject& popupObj = UiKit::Fill(canvas, "LevelSelect");
  UiKit::Dim(popupObj, "Dim", 0.6f);
  auto& list = popupObj.AddComponent<CN_LevelSelectUI>();
  auto& panel = Panel(popupObj, {980, 1500});
  SceneObject& p = panel.object();
  auto& ribbon = UiKit::Image(p, "Banner", "numberschain/ribbon", {0.5f, 1}, {0, -10}, {860, 190});
  UiKit::Label(ribbon.object(), "Title", "Levels", 70, {0.5f, 0.5f}, {0, 16}, {600, 110}).outlineColor =
      Color(0.4f, 0.1f, 0.1f, 0.55f);
  CN_UIController* c = &ui;
  // The list gets the flash as a callback, so it needs to know nothing about the controller.
  list.flash = [c] { c->SplashScreen(); };
  GameButton(p, "CloseLevels", "numberschain/btn_close", {1, 1}, {-40, -40}, {110, 110}, [c] { c->OnCloseLevelUI(); });
  for (int i = 0; i < 30; ++i) {
    // Five columns 170 apart and six rows 165 apart, filled row by row. Index 7 gives column 2 and
    // row 1, so x is -340 + 340 = 0 and y is 420 - 165 = 255; the last, index 29, lands at 340,
    // -405.
    const int col = i % 5, row = i / 5;
    const Vec2 at{-340.f + 170.f * static_cast<float>(col), 420.f - 165.f * static_cast<float>(row)};
    auto& b = GameButton(p, "Level" + std::to_string(i + 1), "numberschain/level_button", {0.5f, 0.5f}, at, {146, 146},
                         nullptr);
    // The texts start as 1 to 30, in line with the first page's "1 - 30". The level button keeps a
    // pointer to its label, so the number can change without a new button.
    auto& label = UiKit::Label(b.object(), "Text", std::to_string(i + 1), 54, {0.5f, 0.5f}, {0, 4}, {140, 80});
    label.outlineColor = Color(0.1f, 0.12f, 0.3f, 0.4f);
    auto& cb = b.object().AddComponent<CN_LevelButton>();
    cb.levelText = &label;
    // The list's order is the reading order on the panel: entry i is the button in slot i of the
    // page.
    list.levelButtons.push_back(&cb);
  }
  list.previous =
      &GameButton(p, "PrevPage", "numberschain/btn_arrow_left", {0.5f, 0}, {-300, 120}, {130, 130}, nullptr);
  list.next = &GameButton(p, "NextPage", "numberschain/btn_arrow_right", {0.5f, 0}, {300, 120}, {130, 130}, nullptr);
  list.pageText = &UiKit::Label(p, "PageText", "1 - 30", 54, {0.5f, 0}, {0, 120}, {360, 90}, kInk);
  popupObj.SetActive(false);
  return list;
}

}  // namespace Quorvale::ChainsNumber

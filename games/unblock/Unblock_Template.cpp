/*
 * Builds the game as one object tree and registers that builder under the template path.
 * BuildUnblock makes the sound channels first, then the canvas with the in-game buttons and both
 * popups, and last the manager with the board, car pool and hand. Each step stores plain pointers
 * to the pieces it made in the components that use them later, so a piece that is moved or
 * replaced here must be wired up again. Button handlers likewise hold a pointer to their
 * controller or popup and call its methods.
 */
#include "games/unblock/Unblock_Template.hpp"

#include <map>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/ResolutionMatch.hpp"
#include "games/unblock/UB_PopupTutorial.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_AnimationButton.hpp"
#include "games/unblock/Unblock_Car.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_Pooling.hpp"
#include "games/unblock/Unblock_SoundManager.hpp"
#include "games/unblock/Unblock_WinPopup.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Unblock {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2a6b");
// Above the exit at -5 and below the tutorial hand at 50, so a car covers the gate as it passes
// and the hand stays visible over the car.
constexpr int kCarOrder = 10;
constexpr float kArtPitch = 1.8f;  // the cell the art is drawn for

// The art is drawn around a corner or a fingertip, not the centre: the same texture with another pivot.
// The board art is drawn for a 1.8-unit cell; at the template's pitch it is drawn smaller by the same
// factor, so one cell of art still covers one cell of the board.
SpriteRef WithPivot(const std::string& path, Vec2 pivot, float pitch = kArtPitch) {
  static std::map<std::string, SpriteRef> cache;
  SpriteRef base = Sprites::Load(path);
  auto it = cache.find(path);
  // A kept copy whose base texture has changed since is not handed out again; a new one takes its
  // place below.
  if (it != cache.end() && it->second->texture == base->texture && it->second->pivot == pivot) return it->second;
  // The changes go to a copy, because the loaded sprite is shared and its other users need its own
  // pivot and scale.
  auto s = std::make_shared<Sprite>(*base);
  s->pivot = pivot;
  // More pixels per unit means smaller art. At a pitch of 1.62 the factor is 1.8 / 1.62, about
  // 1.11, so art that was 1.8 units wide comes out 1.62 wide, exactly one cell.
  s->pixelsPerUnit = base->pixelsPerUnit * kArtPitch / pitch;
  cache[path] = s;
  return s;
}

// The pool calls this once for each new car. The renderer gets no sprite here, only its sorting
// order, and the car is given a pointer to it.
Unblock_Car& BuildCar(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Car", parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sortingOrder = kCarOrder;
  o.AddComponent<BoxCollider2D>();
  auto& car = o.AddComponent<Unblock_Car>();
  car.sr = &sr;
  return car;
}

// The game's buttons only click (their own sound, no swell).
Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<Unblock_AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

Text& Caption(SceneObject& on, const std::string& text, int size) {
  // The text box is 60 units narrower than its button, so a 420-unit button leaves 360 for the
  // words. The size is read from the button's RectTransform, which must therefore exist already.
  auto& label = UiKit::Label(on, "Text", text, size, {0.5f, 0.5f}, {0, 6},
                             {on.GetComponent<RectTransform>()->sizeDelta.x - 60, 110});
  label.outlineColor = Color(0, 0, 0, 0.35f);
  return label;
}

void BuildWorld(SceneObject& root, Unblock_GameManager& gm) {
  // The manager's default cell is 1.8 units, so it has to be given the pitch the board art is
  // scaled to, or cars and cells would not line up.
  gm.sizeOfOneUnit = kBoardPitch;
  auto& bg = SceneObject::Create("Background", root).AddComponent<SpriteRenderer>();
  bg.SetSprite("unblock/background");
  bg.sortingOrder = -20;
  SceneObject& boardObj = SceneObject::Create("Board", root);
  auto& board = boardObj.AddComponent<SpriteRenderer>();
  board.sprite = WithPivot("unblock/board", {0.5f, 0.5f}, kBoardPitch);
  board.sortingOrder = -10;
  // The exit gate on the right edge of the main car's row (row 2: the half pitch below the centre).
  SceneObject& exitObj = SceneObject::Create("Exit", root);
  // The board is centred on the origin and six cells wide, so its right edge lies three cells out,
  // at x = 4.86. The row's middle is half a cell below the centre, at y = -0.81.
  exitObj.transform().SetPosition({3 * kBoardPitch, -0.5f * kBoardPitch, 0});
  auto& exitSr = exitObj.AddComponent<SpriteRenderer>();
  exitSr.sprite = WithPivot("unblock/exit", {0.35f, 0.5f}, kBoardPitch);  // mostly in the margin
  exitSr.sortingOrder = -5;

  // All five car sprites take the same pitch as the board, so a car covers whole cells. A sprite
  // left at the default pitch would stick out over its neighbours.
  gm.t1 = WithPivot("unblock/car_main", {0, 0}, kBoardPitch);
  gm.t2 = WithPivot("unblock/car_h2", {0, 0}, kBoardPitch);
  gm.t3 = WithPivot("unblock/car_v2", {0, 0}, kBoardPitch);
  gm.t4 = WithPivot("unblock/car_h3", {0, 0}, kBoardPitch);
  gm.t5 = WithPivot("unblock/car_v3", {0, 0}, kBoardPitch);

  SceneObject& poolObj = SceneObject::Create("Pool", gm.object());
  // GetCar returns null until this builder is set.
  poolObj.AddComponent<Unblock_Pooling>().carPrefabs = BuildCar;

  SceneObject& hand = SceneObject::Create("Hand", gm.object());
  auto& handSr = hand.AddComponent<SpriteRenderer>();
  // The pivot sits near the upper left of the picture, at the fingertip, so placing the hand at a
  // point makes the finger touch it. It keeps the default pitch, and with it the size it was drawn
  // at.
  handSr.sprite = WithPivot("unblock/hand", {0.32f, 0.92f});
  handSr.sortingOrder = 50;
  hand.SetActive(false);
  gm.handTutorial = &hand;
}

void BuildInGame(SceneObject& canvas, UnBlock_UIController& ui) {
  SceneObject& inGame = UiKit::Fill(canvas, "InGame");
  ui.inGameUI = &inGame;

  auto& holder = UiKit::Image(inGame, "LevelHolder", "unblock/level_holder", {0.5f, 1}, {0, 0}, {460, 230});
  // With the pivot on the top edge as well as the anchor, the holder hangs down from the top of
  // the screen instead of being cut in half by it.
  holder.rectTransform().pivot = {0.5f, 1};
  ui.levelHolder = &holder.rectTransform();
  UiKit::Label(holder.object(), "Caption", "LEVEL", 44, {0.5f, 0.5f}, {0, 50}, {300, 60}, Color::Hex("#ffe9a8"));
  ui.levelName = &UiKit::Label(holder.object(), "LevelName", "1", 88, {0.5f, 0.5f}, {0, -28}, {360, 110});
  ui.levelName->outlineColor = Color(0.2f, 0.1f, 0.3f, 0.6f);

  // The handlers copy this pointer. The controller sits on the canvas that also holds the buttons.
  UnBlock_UIController* c = &ui;
  auto& home =
      GameButton(inGame, "Home", "unblock/btn_home", {0.5f, 1}, {-400, -140}, {170, 170}, [c] { c->OnHomeClicked(); });
  ui.homeButton = home.object().GetComponent<RectTransform>();
  GameButton(inGame, "Tutorial", "unblock/btn_help", {0.5f, 1}, {400, -140}, {170, 170},
             [c] { c->OnTutorialClicked(); });

  // Restart and Skip are 420 wide with centres 255 either side of the middle, which leaves a gap
  // of 90 between them.
  auto& restart = GameButton(inGame, "Restart", "unblock/btn_wide_blue", {0.5f, 0}, {-255, 300}, {420, 170},
                             [c] { c->OnRestartClicked(); });
  Caption(restart.object(), "Restart", 56);
  ui.restartButton = restart.object().GetComponent<RectTransform>();
  auto& skip = GameButton(inGame, "Skip", "unblock/btn_wide_orange", {0.5f, 0}, {255, 300}, {420, 170},
                          [c] { c->OnSkipClicked(); });
  Caption(skip.object(), "Skip", 56);
  UiKit::Image(skip.object(), "Video", "unblock/icon_video", {0, 0.5f}, {70, 6}, {80, 80});
  ui.skipButton = skip.object().GetComponent<RectTransform>();
}

Unblock_WinPopup& BuildWinPopup(SceneObject& canvas) {
  SceneObject& popupObj = UiKit::Fill(canvas, "WinPopup");
  UiKit::Dim(popupObj, "Dim", 0.55f);
  auto& popup = popupObj.AddComponent<Unblock_WinPopup>();
  auto& panel = UiKit::Image(popupObj, "Container", "unblock/panel", {0.5f, 0.5f}, {0, 0}, {960, 1280});
  panel.type = Image::Type::Sliced;
  SceneObject& p = panel.object();
  popup.containerUI = &panel.rectTransform();
  auto& ribbon = UiKit::Image(p, "Ribbon", "unblock/ribbon", {0.5f, 1}, {0, -20}, {860, 200});
  UiKit::Label(ribbon.object(), "Title", "Level Complete!", 72, {0.5f, 0.5f}, {0, 16}, {700, 110}).outlineColor =
      Color(0.45f, 0.1f, 0.1f, 0.6f);
  // The middle star sits 40 units higher than the outer two.
  const float starX[3] = {-250, 0, 250};
  const float starY[3] = {-330, -290, -330};
  for (int i = 0; i < 3; ++i) {
    // The slot stays in place behind its star, so an empty socket shows while the star is scaled
    // to zero.
    UiKit::Image(p, "StarSlot" + std::to_string(i + 1), "unblock/star_slot", {0.5f, 1}, {starX[i], starY[i]},
                 {210, 210});
    auto& star =
        UiKit::Image(p, "Star" + std::to_string(i + 1), "unblock/star", {0.5f, 1}, {starX[i], starY[i]}, {210, 210});
    // The order of this list, left to right, is the order in which the stars pop and the index of
    // the bell each one rings.
    popup.starList.push_back(&star.transform());
  }
  // The texts given here and to CoinUser are only starting values; OnShow writes both anew at each
  // win.
  popup.coinGameState =
      &UiKit::Label(p, "CoinGameState", "+35", 96, {0.5f, 0.5f}, {0, 40}, {500, 130}, Color::Hex("#ffb400"));
  popup.coinGameState->outlineColor = Color(0.4f, 0.2f, 0, 0.7f);
  auto& bar = UiKit::Image(p, "CoinBar", "hub/coin_bar", {0.5f, 0.5f}, {0, -110}, {420, 120});
  UiKit::Image(bar.object(), "CoinIcon", "hub/coin", {0, 0.5f}, {58, 0}, {104, 104});
  popup.coinUser = &UiKit::Label(bar.object(), "CoinUser", "0", 60, {0.5f, 0.5f}, {36, 2}, {260, 90});

  Unblock_WinPopup* w = &popup;
  auto& next = GameButton(p, "Next", "unblock/btn_wide_green", {0.5f, 0}, {0, 330}, {560, 170},
                          [w] { w->OnNextButtonClicked(); });
  Caption(next.object(), "Next", 64);
  auto& video =
      GameButton(p, "Video", "unblock/btn_wide_orange", {0.5f, 0}, {0, 150}, {560, 150}, [w] { w->OnVideoClicked(); });
  Caption(video.object(), "x2 Coins", 54);
  UiKit::Image(video.object(), "VideoIcon", "unblock/icon_video", {0, 0.5f}, {70, 6}, {80, 80});
  popup.videoButton = &video;
  // Replay and Home stand at 240, halfway between the heights of Next at 330 and Video at 150, one
  // on each side.
  GameButton(p, "Replay", "unblock/btn_replay", {0.5f, 0}, {-360, 240}, {150, 150},
             [w] { w->OnReplayButtonClicked(); });
  GameButton(p, "HomeWin", "unblock/btn_home", {0.5f, 0}, {360, 240}, {150, 150}, [w] { w->OnHomeClicked(); });
  // Stays inactive until OnShow switches it on.
  popupObj.SetActive(false);
  return popup;
}

// The game's popup button, with its caption when it has one.
Button& PopupButton(SceneObject& panel, const UiKit::PopupButton& b, std::function<void()> onClick) {
  Button& button = GameButton(panel, b.name, b.sprite, b.anchor, b.pos, b.size, std::move(onClick));
  // A button without a caption gets no text object at all.
  if (!b.caption.empty()) Caption(button.object(), b.caption, 60);
  return button;
}

UB_PopupTutorial& BuildTutorialPopup(SceneObject& canvas) {
  // PopupButton goes in as the button maker, so the popup's OK button looks and sounds like the
  // game's other buttons.
  auto parts = UiKit::MessagePopup<UB_PopupTutorial>(
      canvas,
      {.name = "TutorialPopup",
       .dim = Color(0, 0, 0, 0.5f),
       .sprite = "unblock/panel",
       .size = {900, 900},
       .title = UiKit::PopupLabel{"Title", "How to play", 72, {0.5f, 1}, {0, -110}, {760, 110}, kInk},
       .body = UiKit::PopupLabel{"Text",
                                 "Slide the cars along their lanes and drive the red car out through the gate.",
                                 46,
                                 {0.5f, 0.5f},
                                 {0, -150},
                                 {760, 200},
                                 kInk}},
      {{{"Close", "unblock/btn_wide_green", "OK", {0.5f, 0}, {0, 110}, {420, 150}},
        [](UB_PopupTutorial& t) { t.OnClose(); }}},
      PopupButton);
  parts.popup.content = &parts.panel.rectTransform();
  SceneObject& p = parts.panel.object();
  // Midway between the title and the text.
  UiKit::Image(p, "Picture", "unblock/car_main", {0.5f, 0.5f}, {-60, 115}, {300, 150});
  // The car picture spans -210 to 90 across and the gate 135 to 245, so the gate stands just to
  // the right of the car, as on the board.
  UiKit::Image(p, "Arrow", "unblock/exit", {0.5f, 0.5f}, {190, 115}, {110, 150});
  return parts.popup;
}
}  // namespace

void BuildUnblock(SceneObject& root) {
  root.SetName("UNBLOCK");
  root.AddComponent<ResolutionMatch>();

  SceneObject& sound = SceneObject::Create("Sound", root);
  auto& sm = sound.AddComponent<Unblock_SoundManager>();
  auto& sfx = CreateSoundChannel(sound, "SFX");
  auto& bgm = CreateSoundChannel(sound, "BG");
  bgm.loop = true;
  bgm.volume = 0.5f;
  // Both sources have to be set before the sound manager's Start runs, since that is where the
  // music begins.
  sm.sfxAudio = &sfx;
  sm.bgAudio = &bgm;

  SceneObject& canvas = UiKit::Canvas(root, "UnblockUI", 10);
  auto& ui = canvas.AddComponent<UnBlock_UIController>();
  BuildInGame(canvas, ui);
  ui.winUI = &BuildWinPopup(canvas);
  ui.tutorialPopup = &BuildTutorialPopup(canvas);

  // The interface is built before the manager, which takes a pointer to it.
  SceneObject& managerObj = SceneObject::Create("GameManager", root);
  auto& gm = managerObj.AddComponent<Unblock_GameManager>();
  gm.ui = &ui;
  BuildWorld(root, gm);
}

}  // namespace Quorvale::Unblock

namespace Quorvale {
void RegisterUnblock() {
  // The border keeps the panel's corners in shape when it is drawn sliced, as the win popup does
  // at 960 by 1280.
  engine::Sprites::SetBorder("unblock/panel", 70, 70, 70, 70);
  engine::Templates::Register(Unblock::kTemplatePath, Unblock::BuildUnblock);
}
}  // namespace Quorvale

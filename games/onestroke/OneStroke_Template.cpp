#include "games/onestroke/OneStroke_Template.hpp"

#include <map>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/onestroke/OneStroke_AnimationButton.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_LevelButton.hpp"
#include "games/onestroke/OneStroke_LevelSelectedUI.hpp"
#include "games/onestroke/OneStroke_Pooling.hpp"
#include "games/onestroke/OneStroke_Popup.hpp"
#include "games/onestroke/OneStroke_PopupWin.hpp"
#include "games/onestroke/OneStroke_RepeatBox.hpp"
#include "games/onestroke/OneStroke_ResolutionMatch.hpp"
#include "games/onestroke/OneStroke_SoundManager.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "hub/services/GM_Rate.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#2b3a67");
const Color kCream = Color::Hex("#fff6dc");
constexpr int kLineOrder = 0, kStrokeOrder = 2, kArrowOrder = 3, kBallOrder = 5, kHandOrder = 50;

std::string Art(const std::string& name) { return "onestroke/art/" + name; }

// Art drawn around a fingertip, not its centre: the same texture with another pivot.
SpriteRef WithPivot(const std::string& path, Vec2 pivot) {
  static std::map<std::string, SpriteRef> cache;
  SpriteRef base = Sprites::Load(path);
  auto it = cache.find(path);
  if (it != cache.end() && base && it->second->texture == base->texture) return it->second;
  if (!base) return base;
  auto s = std::make_shared<Sprite>(*base);
  s->pivot = pivot;
  cache[path] = s;
  return s;
}

Button& GameButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 pos,
                   Vec2 size, std::function<void()> onClick) {
  return UiKit::Button<OneStroke_AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(onClick));
}

Button& WideButton(SceneObject& parent, const std::string& name, const std::string& caption, Vec2 pos,
                   std::function<void()> onClick, const std::string& sprite = Art("btn_green")) {
  auto& b = GameButton(parent, name, sprite, {0.5f, 0}, pos, {440, 160}, std::move(onClick));
  auto& label = UiKit::Label(b.object(), "Text", caption, 62, {0.5f, 0.5f}, {0, 6}, {380, 110});
  label.outlineColor = Color(0, 0, 0, 0.3f);
  return b;
}

// A number in a round badge at the corner of a button; the badge is the text's parent.
Text& Badge(SceneObject& on, const std::string& name) {
  auto& badge = UiKit::Image(on, name + "Badge", Art("badge"), {1, 1}, {-18, -18}, {70, 70});
  return UiKit::Label(badge.object(), name, "0", 40, {0.5f, 0.5f}, {0, 2}, {60, 56});
}

// ---- world ----

OneStroke_BallAgent& BuildBall(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Ball", parent);
  o.SetLayer(kBallLayer);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite(Art("ball"));
  sr.sortingOrder = kBallOrder;
  o.AddComponent<CircleCollider2D>().SetRadius(OneStroke_GameManager::kBallRadius);
  SceneObject& effect = SceneObject::Create("Effect", o);
  auto& glow = effect.AddComponent<SpriteRenderer>();
  glow.SetSprite(Art("ball_glow"));
  glow.sortingOrder = kBallOrder - 1;
  auto& ball = o.AddComponent<OneStroke_BallAgent>();
  ball.effectBall = &effect.transform();
  return ball;
}

LineRenderer& BuildLine(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Line", parent);
  auto& lr = o.AddComponent<LineRenderer>();
  lr.SetWidth(0.17f);
  lr.style.numCapVertices = 6;
  lr.sortingOrder = kLineOrder;
  return lr;
}

SceneObject& BuildArrow(SceneObject& parent) {
  SceneObject& o = SceneObject::Create("Arrow", parent);
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite(Art("arrow"));
  sr.sortingOrder = kArrowOrder;
  return o;
}

OneStroke_RepeatBox& BuildRepeatBox(SceneObject& parent) {
  auto& img = UiKit::Image(parent, "RepeatBox", Art("repeat_box"), {0, 0}, {0, 0}, {84, 84});
  auto& box = img.object().AddComponent<OneStroke_RepeatBox>();
  box.repeatText = &UiKit::Label(img.object(), "RepeatText", "2", 48, {0.5f, 0.5f}, {0, 2}, {70, 64}, kInk);
  return box;
}

void BuildWorld(SceneObject& root, OneStroke_GameManager& gm, SceneObject& labels) {
  auto& bg = SceneObject::Create("Background", root).AddComponent<SpriteRenderer>();
  bg.SetSprite(Art("background"));
  bg.sortingOrder = -20;

  SceneObject& poolObj = SceneObject::Create("Pool", root);
  auto& pool = poolObj.AddComponent<OneStroke_Pooling>();
  pool.ballPrefab = BuildBall;
  pool.linePrefab = BuildLine;
  pool.muiTenPrefab = BuildArrow;
  pool.repeatPrefab = BuildRepeatBox;
  pool.repeatParent = &labels;

  auto& stroke = SceneObject::Create("Stroke", root).AddComponent<LineRenderer>();
  stroke.SetWidth(0.24f);
  stroke.SetColor(Color::Hex("#ffffff"));
  stroke.style.numCapVertices = 6;
  stroke.style.numCornerVertices = 4;
  stroke.sortingOrder = kStrokeOrder;
  gm.mainLr = &stroke;

  // The hand is a world sprite without a collider: it never takes a touch.
  SceneObject& hand = SceneObject::Create("Hand", root);
  auto& handSr = hand.AddComponent<SpriteRenderer>();
  handSr.sprite = WithPivot(Art("hand"), {0.3f, 0.93f});
  handSr.sortingOrder = kHandOrder;
  hand.SetActive(false);
  gm.handTutorial = &hand.transform();
  gm.ballMask = 1 << kBallLayer;
}

// ---- screen ----

OneStroke_Popup& BuildPopup(SceneObject& canvas, const std::string& name, const std::string& title,
                            const std::string& text, const std::string& picture, const std::string& close) {
  SceneObject& popupObj = UiKit::Fill(canvas, name);
  UiKit::Dim(popupObj, "Dim", 0.55f);
  auto& popup = popupObj.AddComponent<OneStroke_Popup>();
  auto& panel =
      UiKit::Image(popupObj, "Content", Art("panel"), {0.5f, 0.5f}, {0, 40}, {920, picture.empty() ? 700.f : 1040.f});
  panel.type = Image::Type::Sliced;
  SceneObject& p = panel.object();
  popup.content = &panel.transform();
  panel.transform().SetLocalScale(0.f);
  auto& ribbon = UiKit::Image(p, "Ribbon", Art("ribbon"), {0.5f, 1}, {0, 10}, {820, 180});
  UiKit::Label(ribbon.object(), "Title", title, 66, {0.5f, 0.5f}, {0, 14}, {640, 100}).outlineColor =
      Color(0.3f, 0.1f, 0.1f, 0.5f);
  float textY = 20;
  if (!picture.empty()) {
    // The picture and the text share the room under the ribbon evenly.
    UiKit::Image(p, "Picture", Art(picture), {0.5f, 1}, {0, -310}, {520, 316});
    textY = -125;
  }
  popup.notify = &UiKit::Label(p, "Text", text, 48, {0.5f, 0.5f}, {0, textY}, {800, 230}, kInk);
  OneStroke_Popup* self = &popup;
  WideButton(p, "Close", close, {0, 120}, [self] { self->OnClose(); });
  popupObj.SetActive(false);
  return popup;
}

OneStroke_PopupWin& BuildWinPopup(SceneObject& canvas) {
  SceneObject& popupObj = UiKit::Fill(canvas, "WinPopup");
  UiKit::Dim(popupObj, "Dim", 0.6f);
  auto& popup = popupObj.AddComponent<OneStroke_PopupWin>();
  // Its top where it was; it ends a button's spacing below Next, with no empty band above Next.
  auto& panel = UiKit::Image(popupObj, "Container", Art("panel"), {0.5f, 0.5f}, {0, 110}, {920, 940});
  panel.type = Image::Type::Sliced;
  SceneObject& p = panel.object();
  auto& rays = UiKit::Image(p, "Rays", Art("rays"), {0.5f, 1}, {0, -330}, {760, 760});
  rays.color = Color(1, 1, 1, 0.8f);
  popup.particleEffectImage = &rays.object();
  auto& ribbon = UiKit::Image(p, "Ribbon", Art("ribbon"), {0.5f, 1}, {0, 10}, {860, 190});
  UiKit::Label(ribbon.object(), "Title", "Well done!", 72, {0.5f, 0.5f}, {0, 14}, {660, 110}).outlineColor =
      Color(0.3f, 0.1f, 0.1f, 0.5f);
  popup.headerImage = &ribbon.object();
  // The stars sit as far below the ribbon as the reward sits below them.
  const float starX[3] = {-240, 0, 240}, starY[3] = {-290, -240, -290};
  for (int i = 0; i < 3; ++i) {
    UiKit::Image(p, "StarSlot" + std::to_string(i + 1), Art("star_slot"), {0.5f, 1}, {starX[i], starY[i]}, {200, 200});
    auto& s = UiKit::Image(p, "Star" + std::to_string(i + 1), Art("star"), {0.5f, 1}, {starX[i], starY[i]}, {200, 200});
    popup.star.push_back(&s.transform());
  }
  auto& reward = UiKit::Image(p, "Reward", Art("coin_bar"), {0.5f, 0.5f}, {0, -90}, {400, 130});
  UiKit::Image(reward.object(), "Coin", Art("coin"), {0, 0.5f}, {70, 0}, {110, 110});
  UiKit::Label(reward.object(), "RewardText", "+35", 72, {0.5f, 0.5f}, {40, 4}, {240, 100}, Color::Hex("#ffd54f"))
      .outlineColor = Color(0.3f, 0.15f, 0, 0.8f);
  popup.rewaredImage = &reward.object();
  OneStroke_PopupWin* w = &popup;
  auto& next = WideButton(p, "Next", "Next", {0, 140}, [w] { w->NextClickButton(); });
  popup.nextBtn = &next.transform();
  popupObj.SetActive(false);
  return popup;
}

OneStroke_LevelButton& BuildLevelButton(SceneObject& parent, int index) {
  const int col = index % 5, row = index / 5;
  auto& b = GameButton(parent, "LevelButton" + std::to_string(index + 1), Art("level_locked"), {0.5f, 1},
                       {-320.f + 160.f * static_cast<float>(col), -90.f - 160.f * static_cast<float>(row)}, {140, 140},
                       nullptr);
  auto& lb = b.object().AddComponent<OneStroke_LevelButton>();
  lb.button = &b;
  lb.buttonBackground = b.object().GetComponent<Image>();
  lb.levelPassed = &UiKit::Label(b.object(), "Passed", "1", 52, {0.5f, 0.5f}, {0, 6}, {120, 80});
  lb.levelCurrent = &UiKit::Label(b.object(), "Current", "1", 56, {0.5f, 0.5f}, {0, 6}, {120, 80});
  lb.levelCurrent->outlineColor = Color(0.4f, 0.2f, 0, 0.6f);
  lb.levelLocked =
      &UiKit::Label(b.object(), "Locked", "1", 40, {0.5f, 0.5f}, {0, -30}, {120, 50}, Color(1, 1, 1, 0.75f));
  return lb;
}

OneStroke_LevelSelectedUI& BuildLevelSelect(SceneObject& canvas, OneStroke_UIController& ui) {
  SceneObject& o = UiKit::Fill(canvas, "LevelSelect");
  o.SetActive(false);  // before its component, so it enables with its first showing
  UiKit::Dim(o, "Dim", 0.6f);
  auto& panel = UiKit::Image(o, "Panel", Art("panel"), {0.5f, 0.5f}, {0, 0}, {960, 1420});
  panel.type = Image::Type::Sliced;
  SceneObject& p = panel.object();
  auto& ribbon = UiKit::Image(p, "Ribbon", Art("ribbon"), {0.5f, 1}, {0, 10}, {820, 180});
  auto& sel = o.AddComponent<OneStroke_LevelSelectedUI>();
  sel.stageName = &UiKit::Label(ribbon.object(), "StageName", "Stage 1", 66, {0.5f, 0.5f}, {0, 14}, {600, 100});
  sel.stageName->outlineColor = Color(0.3f, 0.1f, 0.1f, 0.5f);
  sel.contentLevel = &UiKit::Rect(p, "Content", {0.5f, 1}, {0, -170}, {820, 960});
  sel.contentLevel->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  sel.btnPrefab = BuildLevelButton;
  sel.previousStageBtn = &GameButton(p, "PrevStage", Art("btn_prev"), {0.5f, 0}, {-300, 150}, {150, 150}, nullptr);
  sel.nextStageBtn = &GameButton(p, "NextStage", Art("btn_next"), {0.5f, 0}, {300, 150}, {150, 150}, nullptr);
  OneStroke_UIController* c = &ui;
  sel.flash = [c] { c->OpenSplashScreen(); };
  auto& close = GameButton(p, "Close", Art("btn_close"), {1, 1}, {-40, -40}, {120, 120}, [c] { c->BackToGame(); });
  (void)close;
  return sel;
}

void BuildScreen(SceneObject& canvas, OneStroke_UIController& ui) {
  OneStroke_UIController* c = &ui;
  SceneObject& inGame = UiKit::Fill(canvas, "InGame");
  auto& bar = UiKit::Image(inGame, "TopBar", Art("top_bar"), {0.5f, 1}, {0, -110}, {1040, 190});
  bar.type = Image::Type::Sliced;
  GameButton(inGame, "Home", Art("btn_home"), {0, 1}, {110, -110}, {150, 150}, [c] { c->BackToGameHub(); });
  GameButton(inGame, "Help", Art("btn_help"), {1, 1}, {-280, -110}, {150, 150}, [c] { c->Tutorial(); });
  GameButton(inGame, "Levels", Art("btn_levels"), {1, 1}, {-110, -110}, {150, 150}, [c] { c->OpenLevelSelect(); });
  ui.levelName = &UiKit::Label(inGame, "LevelName", "Level 1", 76, {0.5f, 1}, {-90, -110}, {420, 110});
  ui.levelName->outlineColor = Color(0.05f, 0.1f, 0.25f, 0.6f);

  auto& replay =
      GameButton(inGame, "Replay", Art("btn_replay"), {0.5f, 0}, {-300, 270}, {170, 170}, [c] { c->ReplayOnClick(); });
  (void)replay;
  auto& undo =
      GameButton(inGame, "Undo", Art("btn_undo"), {0.5f, 0}, {0, 270}, {170, 170}, [c] { c->PreviousOnClick(); });
  ui.BackCount = &Badge(undo.object(), "BackCount");
  auto& hint =
      GameButton(inGame, "Hint", Art("btn_hint"), {0.5f, 0}, {300, 270}, {170, 170}, [c] { c->HintOnClick(); });
  ui.HintCount = &Badge(hint.object(), "HintCount");
  ui.adIconHint = &UiKit::Image(hint.object(), "AdIcon", Art("icon_ad"), {1, 1}, {-18, -18}, {76, 76}).object();

  auto& splash = UiKit::FillImage(canvas, "Splash", "", Color(1, 1, 1, 0.6f));
  splash.object().SetActive(false);
  ui.splashScreen = &splash;
}

void BuildPopups(SceneObject& canvas, OneStroke_UIController& ui) {
  ui.popupLevel1 =
      &BuildPopup(canvas, "PopupLevel1", "How to play",
                  "Draw every line in one stroke, from ball to ball. Follow the hand!", "help_stroke", "Play");
  ui.tutorialRepeat =
      &BuildPopup(canvas, "TutorialRepeat", "Double lines",
                  "A number on a line tells how many more times you must draw it.", "help_repeat", "Got it");
  ui.tutorialRepeat->object().AddComponent<OneStroke_PopupTutorialRepeat>();
  ui.tutorialDir = &BuildPopup(canvas, "TutorialDir", "One-way lines",
                               "Draw an arrow line only the way it points. Going against it costs your last step.",
                               "help_dir", "Got it");
  ui.tutorialDir->object().AddComponent<OneStroke_PopupTutorialDirection>();
  ui.popupNotify = &BuildPopup(canvas, "PopupNotify", "Oops", "", "", "OK");
}
}  // namespace

void BuildOneStroke(SceneObject& root) {
  root.SetName("ONESTROKE");
  root.AddComponent<OneStroke_ResolutionMatch>();

  SceneObject& sound = SceneObject::Create("Sound", root);
  auto& sm = sound.AddComponent<OneStroke_SoundManager>();
  auto& sfx = CreateSoundChannel(sound, "SFX");
  auto& win = CreateSoundChannel(sound, "Win");
  sm.sfxSound = &sfx;
  sm.audioClip = &win;

  // Pass labels on a canvas of their own, under the controls and popups.
  SceneObject& labelCanvas = UiKit::Canvas(root, "OneStrokeLabels", 5);
  SceneObject& labels = UiKit::Fill(labelCanvas, "Labels");

  SceneObject& canvas = UiKit::Canvas(root, "OneStrokeUI", 10);
  auto& ui = canvas.AddComponent<OneStroke_UIController>();
  BuildScreen(canvas, ui);
  ui.levelSelect = &BuildLevelSelect(canvas, ui);
  BuildPopups(canvas, ui);
  ui.winPopup = &BuildWinPopup(canvas);
  GM_Rate& rate = GM_Rate::Build(canvas);

  SceneObject& managerObj = SceneObject::Create("GameManager", root);
  auto& gm = managerObj.AddComponent<OneStroke_GameManager>();
  gm.ui = &ui;
  gm.ratebox = &rate;
  BuildWorld(root, gm, labels);
}

void RegisterOneStroke() {
  Sprites::SetBorder(Art("panel"), 80, 80, 80, 80);
  Sprites::SetBorder(Art("top_bar"), 90, 90, 90, 90);
  Templates::Register(kTemplatePath, BuildOneStroke);
  StaticResets::Add("onestroke", [] {
    OneStroke_GameManager::ResetStatics();
    OneStroke_Pooling::ResetInstance();
    OneStroke_SoundManager::ResetInstance();
  });
}

}  // namespace Quorvale::OneStroke

// The menu's level pages (single page and carousel), the locked-level popup, the cut scene and the
// three-star offer.
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Graphic.hpp"
#include "games/monkey/CutScene.hpp"
#include "games/monkey/Get3Stars.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "games/monkey/MenuKit.hpp"
#include "games/monkey/MenuTemplate.hpp"
#include "games/monkey/NewLevelSelect.hpp"

namespace Quorvale::Monkey {
using namespace engine;
using namespace MenuKit;

namespace {
constexpr float kColumn = 190, kRow = 190;
// Places zero-based slot i on a grid of five columns, filled left to right and top to bottom,
// relative to the board's centre. Starting 2.5 rows up centres six rows, or 30 slots. Slot 0 is at
// (-380, 475), slot 7 at (0, 285) and slot 29 at (380, -475). The row relies on i / 5 being an
// integer division before the cast.
Vec2 SlotAt(int i) {
  return {-2 * kColumn + kColumn * static_cast<float>(i % 5), 2.5f * kRow - kRow * static_cast<float>(i / 5)};
}
}  // namespace

// Builds one slot under parent and hands its pieces to a LevelButton as plain pointers; the
// objects themselves belong to the parent's tree. The number gives the object's name and its first
// caption. The press handler is left empty here, so a slot does nothing until one is attached.
LevelButton& MakeLevelButton(SceneObject& parent, int number, float x, float y) {
  auto& b = Btn(parent, "Slot " + std::to_string(number), Art("slot_locked"), {0.5f, 0.5f}, {x, y}, {170, 170}, {});
  auto& lb = b.object().AddComponent<LevelButton>();
  lb.button = &b;
  lb.face = b.object().GetComponent<Image>();
  // Narrower than the slot's plain face, so a three-digit level shrinks inside it.
  lb.textOpened = &UiKit::Label(b.object(), "Text", std::to_string(number), 66, {0.5f, 0.5f}, {0, 10}, {118, 90});
  lb.textOpened->outlineColor = Color(0.3f, 0.12f, 0, 0.85f);
  lb.textLocked = &UiKit::Label(b.object(), "LockedText", "", 40, {0.5f, 0.5f}, {0, -20}, {140, 60});
  lb.imageLocked = &UiKit::Image(b.object(), "Lock", Art("lock"), {0.5f, 0.5f}, {0, 0}, {80, 90});
  lb.imageLocked->object().SetActive(false);
  // The stars stand at x -50, 0 and 50, the middle one 6 higher, and are stored left to right.
  // Scale zero keeps them unseen until something scales them up.
  for (int s = 0; s < 3; ++s) {
    auto& star = UiKit::Image(b.object(), "Star" + std::to_string(s + 1), lb.starDen, {0.5f, 0},
                              {-50.f + 50.f * static_cast<float>(s), s == 1 ? 6.f : 0.f}, {52, 52});
    star.transform().SetLocalScale(0.f);
    lb.stars.push_back(&star);
  }
  return lb;
}

// The component goes on the popup's root, which Popup has already made inactive, while content
// points at the panel inside it. The result is passed to both level pages, so this popup has to be
// built before them.
LevelLockedPopup& BuildLockedPopup(SceneObject& canvas) {
  SceneObject* popup = nullptr;
  // As wide as the level board's columns: narrower, it would cut the numbers of the side ones in half.
  SceneObject& panel = Popup(canvas, "LevelLocked", "LOCKED", {940, 760}, popup);
  auto& lp = popup->AddComponent<LevelLockedPopup>();
  lp.content = &panel;
  UiKit::Image(panel, "Padlock", Art("lock"), {0.5f, 0.5f}, {0, 150}, {170, 190});
  UiKit::Label(panel, "Text", "Rescue the monkeys of the\nlevels before to open it!", 46, {0.5f, 0.5f}, {0, -60},
               {720, 140}, kInk);
  // The OK button sits inside the popup whose component it calls, so the plain pointer is not kept
  // beyond the tree that holds them both.
  LevelLockedPopup* self = &lp;
  Wide(panel, "LockedOk", "hub/button_green", "OK", 60, {0, -230}, {380, 130}, [self] { self->OnDisablePopUp(); });
  return lp;
}

// Builds the single-page level select, hidden from the start. One board of slots is made here,
// labelled from 1, and its buttons are kept in listLevelButton in slot order, so entry i is the
// slot created with number i + 1.
SceneObject& BuildLevelSelect(SceneObject& canvas, LevelLockedPopup& locked) {
  SceneObject& page = UiKit::Fill(canvas, "levelSelected");
  page.SetActive(false);
  // The full-screen shade takes touches, so taps that miss a button do not fall through to what
  // lies behind the page.
  UiKit::FillImage(page, "Shade", "", Color(0.08f, 0.2f, 0.1f, 0.35f)).raycastTarget = true;
  auto& ls = page.AddComponent<LevelSelectedMenu>();
  ls.canvasGroup = &page.AddComponent<CanvasGroup>();
  ls.lockedLevel = &locked;
  LevelSelectedMenu* self = &ls;
  Btn(page, "BackToMenu", "hub/btn_back", {0, 1}, {100, -100}, {150, 150}, [self] { self->BackToMenu(); });
  auto& ribbon = UiKit::Image(page, "ChapterRibbon", Art("ribbon"), {0.5f, 1}, {0, -190}, {760, 170});
  ls.paperName = &UiKit::Label(ribbon.object(), "paperName", "CHAPTER 1", 70, {0.5f, 0.5f}, {0, 12}, {600, 100});
  ls.paperName->outlineColor = Color(0.35f, 0.15f, 0, 0.9f);
  auto& board = UiKit::Image(page, "Board", Art("board"), {0.5f, 0.5f}, {0, 10}, {1010, 1250});
  for (int i = 0; i < kChapterLevels; ++i) {
    const Vec2 at = SlotAt(i);
    ls.listLevelButton.push_back(&MakeLevelButton(board.object(), i + 1, at.x, at.y));
  }
  // Both arrows are created without a press handler; the menu component receives them through its
  // fields.
  ls.BackButton = &Btn(page, "BackButton", Art("arrow_back"), {0.5f, 0.5f}, {-330, -700}, {150, 150}, {});
  engine::BackKey::SetRole(*ls.BackButton, engine::ButtonRole::None);  // the chapter before, not a way out
  ls.NextButton = &Btn(page, "NextButton", Art("arrow_next"), {0.5f, 0.5f}, {330, -700}, {150, 150}, {});
  return page;
}

// Builds three full boards side by side, so that neighbouring chapters can be slid into view, and
// gives the component both the objects and their scripts. Unlike the single page, the root is left
// active.
NewLevelSelect& BuildCarousel(SceneObject& canvas, LevelLockedPopup& locked) {
  SceneObject& root = UiKit::Fill(canvas, "NewLevelSelect");
  auto& nls = root.AddComponent<NewLevelSelect>();
  nls.lockedPopup = &locked;
  auto& ribbon = UiKit::Image(root, "ChapterRibbon", Art("ribbon"), {0.5f, 1}, {0, -190}, {760, 170});
  nls.chapterName = &UiKit::Label(ribbon.object(), "chapterName", "CHAPTER 1", 70, {0.5f, 0.5f}, {0, 12}, {600, 100});
  SceneObject& view = UiKit::Rect(root, "View", {0.5f, 0.5f}, {0, 10}, {1010, 1250});
  // Clips the parts of the boards that fall outside the 1010 by 1250 view.
  view.AddComponent<RectMask2D>();
  const char* names[] = {"Left", "Center", "Right"};
  // These tables hold the addresses of the component's fields, so one loop can fill all six. The
  // names, objects and scripts must stay in the same left, centre, right order.
  SceneObject** objects[] = {&nls.left, &nls.center, &nls.right};
  ContentScript** scripts[] = {&nls.l, &nls.c, &nls.r};
  for (int p = 0; p < 3; ++p) {
    // p - 1 gives -1, 0 and 1, which puts the boards one slot width left of the centre, on it and
    // one to the right.
    auto& board = UiKit::Image(view, names[p], Art("board"), {0.5f, 0.5f},
                               {ContentScript::kSlotWidth * static_cast<float>(p - 1), 0}, {900, 1250});
    auto& cs = board.object().AddComponent<ContentScript>();
    for (int i = 0; i < kChapterLevels; ++i) {
      const Vec2 at = SlotAt(i);
      // These boards are 900 wide instead of 1010, so the columns are drawn closer. The outer
      // slots move from 380 to 349.6; with half a slot, 85, they end at 434.6, inside the board's
      // half width of 450, where 380 would reach 465.
      cs.levelButtons.push_back(&MakeLevelButton(board.object(), i + 1, at.x * 0.92f, at.y));
    }
    *objects[p] = &board.object();
    *scripts[p] = &cs;
  }
  nls.Back = &Btn(root, "Back", Art("arrow_back"), {0.5f, 0.5f}, {-330, -700}, {150, 150}, {});
  engine::BackKey::SetRole(*nls.Back, engine::ButtonRole::None);  // the chapter before, not a way out
  nls.Next = &Btn(root, "Next", Art("arrow_next"), {0.5f, 0.5f}, {330, -700}, {150, 150}, {});
  return nls;
}

// Builds the cut scene as a hidden full-screen page whose picture takes touches, which keeps them
// from the menu behind it.
SceneObject& BuildCutScene(SceneObject& canvas) {
  SceneObject& o = UiKit::Fill(canvas, "CutScene");
  UiKit::FillImage(o, "Sky", Art("cutscene")).raycastTarget = true;
  auto& t = UiKit::Label(o, "Text", "The monkeys built a house!", 72, {0.5f, 1}, {0, -260}, {960, 120},
                         Color::Hex("#fff3b0"));
  t.outlineColor = Color(0.3f, 0.12f, 0, 0.9f);
  auto& tap = UiKit::Label(o, "Tap", "Tap to continue", 52, {0.5f, 1}, {0, -380}, {800, 90});
  tap.outlineColor = Color(0, 0, 0, 0.6f);
  // Loops without end, fading the hint to 0.3 and back at 0.8 s each way, so it has to be killed
  // along with its object.
  Tweens::Fade(tap, 0.3f, 0.8f).SetLoops(-1, LoopType::Yoyo);
  o.AddComponent<CutScene>();
  o.SetActive(false);
  return o;
}

// Builds the offer hidden, with the component on the popup's root and the panel as its content.
// The message starts empty and is reached through g.text.
Get3Stars& BuildGet3Stars(SceneObject& canvas) {
  SceneObject* popup = nullptr;
  SceneObject& panel = Popup(canvas, "Get3Stars", "MORE STARS?", {900, 960}, popup);
  auto& g = popup->AddComponent<Get3Stars>();
  g.content = &panel;
  // The stars stand 220 apart, with the middle one 30 higher, and are listed left to right.
  for (int i = 0; i < 3; ++i)
    g.list.push_back(&UiKit::Image(panel, "Star" + std::to_string(i + 1), Art("star_white"), {0.5f, 0.5f},
                                   {-220.f + 220.f * static_cast<float>(i), i == 1 ? 250.f : 220.f}, {180, 180}));
  g.text = &UiKit::Label(panel, "Text", "", 44, {0.5f, 0.5f}, {0, 40}, {780, 140}, kInk);
  // The track is made before the fill, with the same place and size, so the fill covers it when
  // full and uncovers it as it shrinks.
  UiKit::Image(panel, "SliderBack", "hub/progress_bg", {0.5f, 0.5f}, {0, -80}, {640, 50});
  g.slider = &UiKit::Image(panel, "Slider", "hub/progress_fill", {0.5f, 0.5f}, {0, -80}, {640, 50});
  // fillAmount takes effect on an image of the Filled type.
  g.slider->type = Image::Type::Filled;
  Get3Stars* self = &g;
  Wide(panel, "Watch3Stars", "hub/button_orange", "WATCH VIDEO", 52, {0, -220}, {520, 140},
       [self] { self->WatchVideo(); });
  auto& no = Btn(panel, "No", "", {0.5f, 0.5f}, {0, -360}, {360, 90}, [self] { self->No(); });
  // Zero alpha hides the button's face, so the refusal looks like plain text while its press area
  // stays 360 by 90.
  no.object().GetComponent<Image>()->color = Color(1, 1, 1, 0);
  UiKit::Label(no.object(), "Text", "No, thanks", 46, {0.5f, 0.5f}, {0, 0}, {360, 80}, kInk);
  return g;
}

}  // namespace Quorvale::Monkey

/*
 * Builds the colouring game's object tree in code and registers it as a template together with its
 * static resets. The controllers sit on the root, and each part is wired into their fields as it
 * is created, so the controllers find their views through pointers and not by name. Build order is
 * also stacking order on the canvas: the game screen, then the menus, then the opening overlay.
 */
#include "games/pixel/PixelTemplate.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/Confetti.hpp"
#include "games/pixel/CreatePictureController.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/MenuTemplate.hpp"
#include "games/pixel/PaintSounds.hpp"
#include "games/pixel/PictureArea.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "games/pixel/Popup.hpp"
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/SharingController.hpp"
#include "games/pixel/TextureController.hpp"
#include "games/pixel/UIController.hpp"
#include "games/pixel/ZoomBtn.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

namespace {
const Color kInk = Color::Hex("#3d2c8d");

// The icon is not a raycast target, so a tap on it reaches the button beneath.
Image& Icon(SceneObject& on, const std::string& name, const std::string& sprite, float size) {
  auto& i = UiKit::Image(on, name, sprite, {0.5f, 0.5f}, {0, 4}, {size, size});
  i.raycastTarget = false;
  return i;
}

// Builds a round button with a count badge and an ad mark on the same corner. The returned struct
// gives the controller the parts it switches; the ad mark starts hidden, so the count is what
// shows first.
PowerUpButton BuildPowerUp(SceneObject& canvas, const std::string& name, const std::string& icon, float x,
                           std::function<void()> onClick) {
  auto& b = UiKit::Button(canvas, name, "paint/art/round_btn", {0.5f, 0}, {x, 470}, {150, 150}, std::move(onClick));
  PowerUpButton p;
  // The cast is unchecked and relies on UiKit::Button using an Image as its target graphic.
  p.background = static_cast<Image*>(b.targetGraphic);
  Icon(b.object(), "Icon", icon, 96);
  auto& badge = UiKit::Image(b.object(), "Badge", "paint/art/badge", {1, 1}, {-14, -14}, {64, 64});
  badge.raycastTarget = false;
  p.costIcon = &badge.object();
  p.costText = &UiKit::Label(badge.object(), "Count", "10", 34, {0.5f, 0.5f}, {0, 1}, {60, 50});
  p.costText->raycastTarget = false;
  auto& ad = UiKit::Image(b.object(), "AdIcon", "paint/art/icon_ad", {1, 1}, {-14, -14}, {64, 64});
  ad.raycastTarget = false;
  p.adIcon = &ad.object();
  ad.object().SetActive(false);
  return p;
}

void BuildPaint(SceneObject& root) {
  root.SetName("PAINT");
  auto& gc = root.AddComponent<GameController>();
  auto& sounds = root.AddComponent<PaintSounds>();
  // The sources must be set here, because PaintSounds::Start gives the music clip to the
  // background source only if there is one.
  sounds.sfxSound = &CreateSoundChannel(root, "SfxSource");
  sounds.backgroundSound = &CreateSoundChannel(root, "MusicSource");

  SceneObject& paintCanvas = UiKit::Canvas(root, "PaintCanvas", 5);
  SceneObject& canvas = BuildGameScreen(paintCanvas);
  UiKit::FillImage(canvas, "Background", "paint/art/background");
  // The button callbacks below capture this plain pointer. The controller sits on the root above
  // those buttons, so they belong to the same tree.
  GameController* g = &gc;

  // The picture area: a board, clipped, that takes taps, pans, pinches and the wheel. The controller
  // builds the picture's layers in the container when it wakes.
  auto& area = UiKit::Image(canvas, "pictureScrollArea", "paint/art/board", {0.5f, 0.5f}, {0, 150}, {1040, 1040});
  area.type = Image::Type::Sliced;
  // Needed for the area to receive pointer events at all; the gestures of PictureScrollArea start
  // from them.
  area.raycastTarget = true;
  area.object().AddComponent<Mask>();
  auto& scroll = area.object().AddComponent<PictureScrollArea>();
  gc.pictureScrollArea = &scroll;
  // The zoom button reaches 115 units into the area's foot.
  scroll.bottomReach = 130;
  SceneObject& container = UiKit::Rect(area.object(), "pictureContainer", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
  gc.pictureContainer = container.GetComponent<RectTransform>();
  // The controller and the scroll area share this container: what the controller draws in it pans
  // and zooms with it. At its starting size of 1000 it leaves a rim of 20 on each side of the 1040
  // board.
  scroll.content = gc.pictureContainer;
  root.AddComponent<TextureController>();

  // The top bar: home, the painted count with its bar, the fill-all.
  auto& top = UiKit::Image(canvas, "TopBar", "paint/art/top_bar", {0.5f, 1}, {0, -110}, {1080, 220});
  SceneObject& t = top.object();
  // The click action is left empty; the ScreenTransitionButton added next carries the target
  // screen and marks the move as a step back.
  auto& back = UiKit::Button(t, "BackButton", "paint/art/round_btn", {0, 0.5f}, {100, -6}, {140, 140}, {});
  auto& toMain = back.object().AddComponent<ScreenTransitionButton>();
  toMain.screenIdToShow = ScreenTransitionController::MainScreenId;
  toMain.isBackButton = true;
  Icon(back.object(), "Icon", "paint/art/icon_back", 84);
  // Right-aligned, while the total is left-aligned, so both numbers grow away from the slash. The
  // count ends at -95 + 170 / 2 = -10 and the total begins at 95 - 170 / 2 = 10.
  gc.numberOfColoredText = &UiKit::Label(t, "numberOfColoredText", "0", 60, {0.5f, 0.5f}, {-95, 34}, {170, 80},
                                         Color::White(), TextAnchor::MiddleRight);
  UiKit::Label(t, "Slash", "/", 60, {0.5f, 0.5f}, {0, 34}, {40, 80});
  gc.numberOfPixelsText = &UiKit::Label(t, "numberOfPixelsText", "0", 60, {0.5f, 0.5f}, {95, 34}, {170, 80},
                                        Color::White(), TextAnchor::MiddleLeft);
  auto& barBack = UiKit::Image(t, "ProgressBar", "paint/art/progress_back", {0.5f, 0.5f}, {0, -42}, {560, 40});
  auto& fill =
      UiKit::Image(barBack.object(), "sliderProgress", "paint/art/progress_fill", {0.5f, 0.5f}, {0, 0}, {548, 30});
  // A filled image is revealed by fillAmount, so progress needs no resizing. At 548 x 30 inside
  // 560 x 40 it leaves a rim of 6 at the ends and 5 above and below.
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0;
  gc.sliderProgress = &fill;
  auto& all = UiKit::Button(t, "FillAllButton", "paint/art/round_btn", {1, 0.5f}, {-100, -6}, {140, 140},
                            [g] { g->FillFullColor(); });
  Icon(all.object(), "Icon", "paint/art/icon_fill", 84);
  auto& adMark = UiKit::Image(all.object(), "AdIcon", "paint/art/icon_ad", {1, 1}, {-10, -10}, {56, 56});
  adMark.raycastTarget = false;

  // Power-ups above the palette.
  gc.bombPowerUpButton =
      BuildPowerUp(canvas, "bombPowerUpButton", "paint/art/icon_bomb", -420, [g] { g->OnBombSelected(); });
  gc.wandPowerUpButton =
      BuildPowerUp(canvas, "wandPowerUpButton", "paint/art/icon_wand", 420, [g] { g->OnMagicWandSelected(); });
  // The zoom button, above the wand: zooms in on the picture's centre, or shows it whole again.
  auto& zoomButton = UiKit::Button(canvas, "ZoomButton", "paint/art/round_btn", {0.5f, 0}, {420, 640}, {130, 130}, {});
  zoomButton.object().AddComponent<ZoomBtn>().zoomImage =
      &Icon(zoomButton.object(), "Icon", "paint/art/icon_zoom_in", 76);
  // Fits between the two power-ups: it spans -230 to 230, while their inner edges lie at -345 and
  // 345. It stays hidden until the controller shows it.
  auto& next = UiKit::TextButton(canvas, "NextButton", "paint/art/progress_fill", "Next picture", 56, {0.5f, 0},
                                 {0, 470}, {460, 130}, [g] { g->OpenNext(); });
  gc.nextButton = &next.object();
  next.object().SetActive(false);

  // The palette: up to two rows of swatches, on a row that scrolls sideways when they are wider than
  // the bar (a picture from a photo may have fifty colours).
  auto& bar = UiKit::Image(canvas, "colorPaletteList", "paint/art/palette_bar", {0.5f, 0}, {0, 190}, {1080, 380});
  gc.colorPaletteList = &bar.object();
  SceneObject& paletteView = UiKit::Fill(bar.object(), "PaletteView");
  auto& paletteViewImage = paletteView.AddComponent<Image>();
  // Invisible but still a raycast target, so a sideways drag that starts in a gap between swatches
  // also scrolls the row.
  paletteViewImage.color = Color(1, 1, 1, 0);
  paletteViewImage.raycastTarget = true;
  paletteView.AddComponent<Mask>();
  SceneObject& paletteContent = UiKit::Rect(paletteView, "PaletteContent", {0.5f, 0.5f}, {0, 0}, {1080, 380});
  auto& paletteScroll = paletteView.AddComponent<ScrollRect>();
  paletteScroll.content = *paletteContent.GetComponent<RectTransform>();
  paletteScroll.vertical = false;
  // Clamped stops the row at its ends without overshoot.
  paletteScroll.movementType = ScrollRect::MovementType::Clamped;
  gc.paletteScroll = &paletteScroll;
  gc.paletteContent = paletteContent.GetComponent<RectTransform>();

  // The magnifier over the picture while a finger paints by dragging; it takes no touches.
  auto& glass = UiKit::Image(canvas, "magnifyingGlass", "paint/art/magnifier", {0.5f, 0.5f}, {0, 150}, {320, 320});
  glass.type = Image::Type::Sliced;
  // The glass lies over the picture, so as a raycast target it would catch touches meant for the
  // area below.
  glass.raycastTarget = false;
  gc.magnifyingGlass = &glass.rectTransform();
  // The lens is inset by 12 on each side and masked, so the enlarged picture is cut off inside the
  // frame.
  SceneObject& lens = UiKit::Fill(glass.object(), "magnifyingGlassContainer", 12, 12, 12, 12);
  lens.AddComponent<Mask>();
  gc.magnifyingGlassContainer = lens.GetComponent<RectTransform>();

  auto& confetti = UiKit::Image(canvas, "confetti", "paint/art/confetti_0", {0.5f, 0.5f}, {0, 150}, {1040, 1040});
  confetti.raycastTarget = false;
  auto& fall = confetti.object().AddComponent<Confetti>();
  for (int i = 0; i < 4; ++i) {
    fall.frames.push_back("paint/art/confetti_" + std::to_string(i));
    confetti.ShowsLater(fall.frames.back());  // made with the game, not in the finish's first frames
  }
  gc.confetti = &confetti.object();
  // Hidden after its frames are listed; the controller gets the object to switch it on.
  confetti.object().SetActive(false);

  // Called after the game screen exists, because the menus take it as an argument, and before the
  // overlay, which has to cover them.
  BuildMenus(root, paintCanvas, canvas);

  // The opening overlay.
  SceneObject& overlay = UiKit::Fill(paintCanvas, "LoadingOverlay");
  // The group sits on the overlay's root, so one alpha fades the background, logo, title and bar
  // together.
  auto& group = overlay.AddComponent<CanvasGroup>();
  auto& bg = UiKit::FillImage(overlay, "Back", "paint/art/loading");
  // Keeps touches from reaching the screens underneath until Loading switches the overlay off.
  bg.raycastTarget = true;
  UiKit::Image(overlay, "Logo", "paint/art/logo", {0.5f, 0.5f}, {0, 200}, {420, 420});
  UiKit::Label(overlay, "Title", "Pixel Paint", 110, {0.5f, 0.5f}, {0, -110}, {900, 150});
  auto& lback = UiKit::Image(overlay, "Bar", "paint/art/progress_back", {0.5f, 0.5f}, {0, -300}, {640, 44});
  auto& lfill = UiKit::Image(lback.object(), "Fill", "paint/art/progress_fill", {0.5f, 0.5f}, {0, 0}, {628, 32});
  lfill.type = Image::Type::Filled;
  auto& loading = overlay.AddComponent<Loading>();
  loading.progress = &lfill;
  loading.canvas = &group;
  (void)kInk;
}
}  // namespace

// Only sets up shared data: slice borders, the reset routine and the template's builder. The
// objects themselves are made when BuildPaint is run.
void RegisterPixel() {
  Sprites::SetBorder("paint/art/board", 16, 16, 16, 16);
  Sprites::SetBorder("paint/art/magnifier", 14, 14, 14, 14);
  RegisterMenuArt();
  // Clears the static state that would otherwise outlive the object tree, so the next start does
  // not meet controllers from the previous one.
  StaticResets::Add("pixel", [] {
    GameController::ResetInstance();
    PaintSounds::ResetInstance();
    TextureController::ResetInstance();
    ScreenTransitionController::ResetInstance();
    UIController::ResetInstance();
    PopupController::ResetInstance();
    SharingController::ResetInstance();
    CreatePictureController::ResetInstance();
    CreatePictureController::makeWorker = nullptr;
    // With the switches off, PaintSounds stays silent until they are loaded again, which Loading
    // triggers at the end of its fade.
    Utils::sfx = Utils::music = Utils::vibrate = false;
  });
  Templates::Register(kTemplatePath, BuildPaint);
}

}  // namespace Quorvale::PixelArt

/*
 * Slides screens in and out sideways and remembers which one is current. Start prepares the
 * screens, puts them out of sight and shows the main one without animation. After that Show brings
 * in the new screen while the old one leaves on the other side, and both slides go through
 * TransitionScreen. While an animated screen comes in, isAnimating makes Show ignore further
 * requests, so two changes never overlap.
 */
#include "games/pixel/ScreenTransitionController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/Tween.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

RectTransform* Screen::RectT() const { return object().GetComponent<RectTransform>(); }

// Converts the display's width from pixels to canvas units, in which anchoredPosition is counted:
// 1080 pixels at a scale of 1.5 are 720 units. A missing canvas or a scale of zero or less counts
// as 1, which avoids dividing by zero.
float ScreenTransitionController::GetWidth(const RectTransform& rect) {
  const Canvas* c = rect.canvas();
  const float scale = c ? c->scaleFactor() : 1.f;
  return static_cast<float>(engine::Screen::width()) / (scale > 0 ? scale : 1.f);
}

void ScreenTransitionController::Start() {
  for (Screen* s : screens) {
    if (!s) continue;
    // Each screen is initialized and activated before it is hidden; HideScreen without animation
    // then switches it off at once.
    s->Initialize();
    s->object().SetActive(true);
    HideScreen(s->RectT(), false, false, {});
  }
  Show(MainScreenId, false, false, {}, "");
}

void ScreenTransitionController::TransitionScreen(RectTransform& rect, float fromX, float toX, bool animate,
                                                  std::function<void()> done) {
  // A slide still running on this rectangle goes first, with its finish: only one slide moves it.
  Tween::RemoveTween(&rect.object(), Tween::TweenType::PositionX);
  // Set at once, so the screen does not stay at its old place until the tween's first step.
  rect.anchoredPosition.x = fromX;
  if (animate) {
    Tween* t = Tween::PositionX(&rect.object(), Tween::TweenStyle::EaseOut, fromX, toX, animationSpeed, false,
                                Tween::LoopType::None);
    t->SetUseRectTransform(true);
    t->SetFinishCallback([done](SceneObject&) {
      if (done) done();
    });
  } else {
    rect.anchoredPosition.x = toX;
    if (done) done();
  }
}

void ScreenTransitionController::HideScreen(RectTransform* rect, bool animate, bool back, std::function<void()> done) {
  if (!rect) return;
  // Out of sight it is switched off: it takes no touches and scripts find what is on screen.
  Ref<RectTransform> hidden(*rect);
  // Going forward the old screen leaves to the left, at minus one width; going back it leaves to
  // the right.
  TransitionScreen(*rect, 0, (back ? 1.f : -1.f) * GetWidth(*rect), animate, [hidden, done] {
    if (hidden) hidden->object().SetActive(false);
    if (done) done();
  });
}

void ScreenTransitionController::ShowScreen(RectTransform* rect, bool animate, bool back, std::function<void()> done) {
  if (!rect) return;
  rect->object().SetActive(true);
  // Set before the slide starts, as without animation the finish runs inside TransitionScreen and
  // clears it again.
  isAnimating = animate;
  Ref<ScreenTransitionController> self(this);
  // Comes in from the side opposite to the one HideScreen uses, so the two screens move in the
  // same direction.
  TransitionScreen(*rect, (back ? -1.f : 1.f) * GetWidth(*rect), 0, animate, [self, done] {
    if (self) self->isAnimating = false;
    if (done) done();
  });
}

void ScreenTransitionController::ShowScreen(Screen* screen, bool animate, bool back, std::function<void()> done,
                                            const std::string& data) {
  if (!screen) return;
  if (OnShowingScreen) OnShowingScreen(screen->id);
  // The screen gets its data before it is activated and moved, so it can fill itself before it is
  // seen.
  screen->OnShowing(data);
  ShowScreen(screen->RectT(), animate, back, std::move(done));
}

Screen* ScreenTransitionController::GetScreenInfo(const std::string& id) const {
  for (Screen* s : screens)
    if (s && s->id == id) return s;
  Log::Error("[ScreenTransitionController] No Screen exists with the id " + id);
  return nullptr;
}

void ScreenTransitionController::Show(const std::string& id, bool back, bool animate,
                                      std::function<void()> onTweenFinished, const std::string& data) {
  // Requests during a slide are dropped, not queued, and their onTweenFinished never runs; the
  // same goes for a request for the current screen.
  if (isAnimating || (currentScreen && currentScreen->id == id)) return;
  Screen* screen = GetScreenInfo(id);
  if (!screen) return;
  Screen* previous = currentScreen;
  ShowScreen(screen, animate, back, std::move(onTweenFinished), data);
  if (animate && previous) HideScreen(previous->RectT(), true, back, {});
  // The first screen has no predecessor, so listeners get an empty id for it. currentScreen still
  // names the old screen while they run.
  if (OnSwitchingScreens) OnSwitchingScreens(previous ? previous->id : std::string(), id);
  currentScreen = screen;
}

void ScreenTransitionController::TransitionScreens(RectTransform* fromScreen, RectTransform* toScreen, bool back,
                                                   bool animate) {
  if (fromScreen) HideScreen(fromScreen, animate, back, {});
  // With no screen to leave, the new one appears at once, even if animation was asked for.
  ShowScreen(toScreen, animate && fromScreen, back, {});
}

void ScreenTransitionController::SetOffScreen(RectTransform& rect) {
  // The object stays active at one width to the left, unlike after HideScreen, which switches it
  // off.
  rect.object().SetActive(true);
  Tween::RemoveTween(&rect.object(), Tween::TweenType::PositionX);
  rect.anchoredPosition.x = -GetWidth(rect);
}

void ScreenTransitionButton::Start() {
  auto* button = object().GetComponent<Button>();
  if (!button) return;
  Ref<ScreenTransitionButton> self(this);
  // The target id and direction are read at the click, so later changes to these fields take
  // effect.
  button->onClick.AddListener([self] {
    if (!self || !ScreenTransitionController::Exists()) return;
    ScreenTransitionController::Instance()->Show(self->screenIdToShow, self->isBackButton, true, {}, "");
  });
}

}  // namespace Quorvale::PixelArt

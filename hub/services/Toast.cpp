/*
 * Raises a message panel, holds it for a set time and lowers it again. Show only stores the text
 * and restarts the timer; the next Update sees the flag, raises the panel through SetUp, counts
 * the time and lowers it. Build creates the panel and connects it to the component.
 */
#include "hub/services/Toast.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

namespace {
constexpr float kUpY = 300.f;
constexpr float kDownY = -160.f;
constexpr float kMoveTime = 0.2f;
const std::string kEmpty;
}  // namespace

void Toast::Awake() {
  // One toast for the app: a later copy (a scene that holds one, loaded again) leaves the live one.
  if (!SetInstance()) {
    Destroy(object());
    return;
  }
  // Colours set beforehand are kept. The defaults follow the order of ToastColor, from Dark to
  // Pink.
  if (co.empty())
    co = {Color::Hex("#1e1640"), Color::Hex("#d83a3a"), Color::Hex("#2fa84f"),
          Color::Hex("#2f6fd8"), Color::Hex("#b03ad8"), Color::Hex("#f06aa8")};
}

void Toast::Show(const std::string& text) { Show(text, 1.f); }

void Toast::Show(const std::string& text, float duration) {
  if (toastText) toastText->SetText(text);
  _counter = 0;
  _duration = duration;
  _isToasting = true;
}

void Toast::Show(const std::string& text, float duration, ToastColor) { Show(text, duration); }

void Toast::Show() {
  if (toastColorImage && !co.empty()) toastColorImage->color = co.front();
  Show("Hello ;)", 1.f);
}

// Returns a reference, so the fallback has to be a string that outlives the call.
const std::string& Toast::text() const { return toastText ? toastText->text : kEmpty; }

void Toast::Update() {
  if (!_isToasting) return;
  if (!_isToastShown) {
    SetUp(true);
    _isToastShown = true;
  }
  _counter += Time::deltaTime();
  if (_counter >= _duration) {
    _counter = 0;
    _isToasting = false;
    SetUp(false);
    _isToastShown = false;
  }
}

void Toast::SetUp(bool up) {
  isToastUp_ = up;
  if (!panel) return;
  // Without this, a toast shown again during the 0.2 s descent would be pulled both ways, then
  // hidden when the descent ended.
  Tweens::Kill(panel);
  if (up) panel->object().SetActive(true);
  SceneObject* p = &panel->object();
  auto tween = Tweens::AnchorY(*panel, up ? kUpY : kDownY, kMoveTime).SetEase(up ? Ease::OutBack : Ease::InQuad);
  // Hidden only at the end of the move, so that the descent can be seen.
  if (!up) tween.OnComplete([p] { p->SetActive(false); });
}

Toast& Toast::Build(SceneObject& parent) {
  SceneObject& root = UiKit::Fill(parent, "Toast");
  auto& toast = root.AddComponent<Toast>();
  auto& bg = UiKit::Image(root, "Panel", "hub/toast_bg", {0.5f, 0}, {0, kDownY}, {900, 150});
  auto& text = UiKit::Label(bg.object(), "Text", "", 52, {0.5f, 0.5f}, {0, 4}, {840, 130});
  toast.toastText = &text;
  toast.toastColorImage = &bg;
  toast.panel = bg.object().GetComponent<RectTransform>();
  // Only the panel is switched off. The component sits on the root, which stays active so that
  // Update can raise the panel later.
  bg.object().SetActive(false);
  return toast;
}

Toast& Toast::CreatePersistent() {
  SceneObject& canvas = UiKit::Canvas("ToastCanvas", 2000);
  SceneManager::DontDestroyOnLoad(canvas);
  return Build(canvas);
}

}  // namespace Quorvale

/*
 * Builds the hub's interface pieces in code and opens and closes its popups. The builders stack
 * up: Rect and Fill place an object, Image, FillImage and Label add a graphic to it, and the
 * button, panel and dim helpers adjust that graphic. AddButton makes an object clickable and takes
 * its back key role from its name. The opening and closing helpers come in pairs that animate a
 * panel and switch the popup's object on before the move or off after it.
 */
#include "hub/services/UiKit.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Scene.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/BackKey.hpp"
#include "hub/services/ButtonFeedback.hpp"

namespace Quorvale {
using namespace engine;

SceneObject& UiKit::Canvas(SceneObject& parent, const std::string& name, int sortingOrder) {
  SceneObject& o = SceneObject::Create(name, parent);
  auto& c = o.AddComponent<engine::Canvas>();
  c.sortingOrder = sortingOrder;
  // A canvas under a parent is marked to sort by its own number; the overload below makes a root,
  // which has no parent's order to override.
  c.overrideSorting = true;
  return o;
}

SceneObject& UiKit::Canvas(const std::string& name, int sortingOrder) {
  SceneObject& o = SceneObject::Create(name);
  o.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return o;
}

SceneObject& UiKit::Rect(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return engine::CreateRect(parent, name, anchor, pos, size);
}

SceneObject& UiKit::Fill(SceneObject& parent, const std::string& name, float l, float b, float r, float t) {
  SceneObject& o = SceneObject::Create(name, parent);
  o.AddComponent<RectTransform>().Stretch(l, b, r, t);
  return o;
}

engine::Image& UiKit::Image(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                            Vec2 pos, Vec2 size, Color color) {
  SceneObject& o = Rect(parent, name, anchor, pos, size);
  auto& img = o.AddComponent<engine::Image>();
  // An empty path leaves the image without a sprite, as the dim layers do to get a plain area of
  // colour.
  if (!sprite.empty()) img.SetSprite(sprite);
  img.color = color;
  // Pictures do not take touches by default; ButtonImage and the dim layers switch this on
  // afterwards.
  img.raycastTarget = false;
  return img;
}

engine::Image& UiKit::FillImage(SceneObject& parent, const std::string& name, const std::string& sprite, Color color) {
  SceneObject& o = Fill(parent, name);
  auto& img = o.AddComponent<engine::Image>();
  if (!sprite.empty()) img.SetSprite(sprite);
  img.color = color;
  img.raycastTarget = false;
  return img;
}

engine::Text& UiKit::Label(SceneObject& parent, const std::string& name, const std::string& text, int fontSize,
                           Vec2 anchor, Vec2 pos, Vec2 size, Color color, TextAnchor align) {
  SceneObject& o = Rect(parent, name, anchor, pos, size);
  auto& t = o.AddComponent<engine::Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  t.bestFit = true;
  // Best fit may halve the size but stops at 10: a 52 label can go down to 26, a 16 label to 10
  // rather than 8.
  t.minSize = std::max(10, fontSize / 2);
  return t;
}

SceneObject& UiKit::ButtonImage(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                                Vec2 pos, Vec2 size, bool sliced) {
  // Adds the graphic only. The object becomes clickable once it is passed to AddButton, which
  // looks for this image.
  auto& img = Image(parent, name, sprite, anchor, pos, size);
  img.raycastTarget = true;
  if (sliced) img.type = engine::Image::Type::Sliced;
  return img.object();
}

namespace {

// A button's role for the back key, read from its name (see CONTRIBUTING.md).
ButtonRole RoleOfName(const std::string& name) {
  std::string low(name);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(low.begin(), low.end(), low.begin(), [](unsigned char c) { return std::tolower(c); });
  std::erase(low, ' ');
  std::erase(low, '_');
  const auto has = [&low](const char* word) { return low.find(word) != std::string::npos; };
  if (has("resume") || has("continue")) return ButtonRole::Resume;
  if (has("close") || low == "ok") return ButtonRole::Close;
  // "No", "Later" and "Cancel" turn an offer or a request down, as "no thanks" does.
  if (has("nothanks") || has("later") || has("cancel") || low == "no") return ButtonRole::NoThanks;
  // "Background" contains "back", and a button named so must not be taken for a back button.
  if (has("back") && !has("background")) return ButtonRole::Back;
  if (has("home")) return ButtonRole::Home;
  if (has("pause")) return ButtonRole::Pause;
  return ButtonRole::None;
}

}  // namespace

engine::Button& UiKit::AddButton(SceneObject& o, std::function<void()> onClick) {
  auto& b = o.AddComponent<engine::Button>();
  // The name is read once, here, so the object needs its final name before this call.
  if (ButtonRole role = RoleOfName(o.name()); role != ButtonRole::None) BackKey::SetRole(b, role);
  // The image must already be on the object to be found.
  b.targetGraphic = o.GetComponent<engine::Image>();
  if (onClick) b.onClick.AddListener(std::move(onClick));
  return b;
}

void UiKit::Caption(SceneObject& button, const std::string& caption, int fontSize, Vec2 size) {
  // The text box is inset from the button: a 420 x 140 button leaves 380 x 120, and a longer
  // caption shrinks to fit.
  auto& label = Label(button, "Text", caption, fontSize, {0.5f, 0.5f}, {0, 4}, {size.x - 40, size.y - 20});
  label.outlineColor = Color(0, 0, 0, 0.35f);
}

void UiKit::PopIn(SceneObject& popup, Transform* panel, float seconds) {
  popup.SetActive(true);
  if (!panel) return;
  // Stops a PopOut still under way, whose completion would otherwise hide the popup just opened.
  Tweens::Kill(panel);
  // Starts from nothing even when a closing was cut short halfway.
  panel->SetLocalScale(0.f);
  Tweens::Scale(*panel, 1.f, seconds);
}

void UiKit::PopOut(SceneObject& popup, Transform* panel, float seconds) {
  if (!panel) {
    popup.SetActive(false);
    return;
  }
  Tweens::Kill(panel);
  SceneObject* self = &popup;
  // The popup stays active while its panel shrinks, and is switched off only when the tween
  // completes.
  Tweens::Scale(*panel, 0.f, seconds).OnComplete([self] { self->SetActive(false); });
}

void UiKit::SlideIn(SceneObject& popup, RectTransform* panel, Vec2 shown, float seconds) {
  popup.SetActive(true);
  if (!panel) return;
  Tweens::Kill(panel);
  // Unlike PopIn, this sets no starting point: the panel moves from wherever it is, so it must
  // already be at its hidden position, where SlideOut leaves it.
  Tweens::Anchor(*panel, shown, seconds);
  // Its pictures are made ready in the frame it opens, not one by one as they slide into view.
  RenderSystem::PrepareFrame();
}

void UiKit::SlideOut(SceneObject& popup, RectTransform* panel, Vec2 hidden, float seconds) {
  if (!panel) {
    popup.SetActive(false);
    return;
  }
  Tweens::Kill(panel);
  SceneObject* self = &popup;
  Tweens::Anchor(*panel, hidden, seconds).OnComplete([self] { self->SetActive(false); });
}

engine::Image& UiKit::DimLayer(SceneObject& root, Color color) {
  auto& img = FillImage(root, "Dim", "", color);
  // The layer takes touches, so that they do not reach what lies beneath it.
  img.raycastTarget = true;
  return img;
}

engine::Image& UiKit::MessagePanel(SceneObject& root, const PopupSpec& spec) {
  engine::Image& panel = Image(root, spec.panelName, spec.sprite, {0.5f, 0.5f}, spec.pos, spec.size);
  panel.type = engine::Image::Type::Sliced;
  // Left to the spec: with false, a touch on the panel goes on to whatever is behind it.
  panel.raycastTarget = spec.panelTakesTouches;
  return panel;
}

engine::Text& UiKit::PopupText(SceneObject& panel, const PopupLabel& l) {
  engine::Text& t = Label(panel, l.name, l.text, l.fontSize, l.anchor, l.pos, l.size, l.color);
  // Without an outline in the spec, the text keeps the component's own default.
  if (l.outline) t.outlineColor = *l.outline;
  return t;
}

// Always black, with a chosen strength and name; DimLayer takes a full colour instead and names
// its object "Dim".
engine::Image& UiKit::Dim(SceneObject& parent, const std::string& name, float alpha) {
  auto& img = FillImage(parent, name, "", Color(0, 0, 0, alpha));
  img.raycastTarget = true;
  return img;
}

}  // namespace Quorvale

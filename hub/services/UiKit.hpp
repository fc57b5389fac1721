#pragma once
// Small builders for interface objects, so that templates written in code read like a layout.
//   auto& panel = UiKit::Image(root, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, {900, 1100});
//   UiKit::Label(panel.object(), "Title", "Settings", 72, {0.5f, 1}, {0, -90}, {800, 120});
//   UiKit::Button<SortBall::SortBall_AnimationButton>(panel.object(), "Close", ...);  // a game's own feedback
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/ButtonFeedback.hpp"

namespace Quorvale {

class UiKit {
 public:
  using Obj = engine::SceneObject;
  using V2 = engine::Vec2;

  // A screen canvas of the reference resolution 1080 x 1920.
  static Obj& Canvas(Obj& parent, const std::string& name, int sortingOrder = 0);
  static Obj& Canvas(const std::string& name, int sortingOrder = 0);  // a root of the active scene
  // An empty rectangle: anchored at `anchor` (min = max), at `pos` from it, of `size`.
  static Obj& Rect(Obj& parent, const std::string& name, V2 anchor, V2 pos, V2 size);
  // A rectangle filling its parent, with margins.
  static Obj& Fill(Obj& parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                   float top = 0);
  static engine::Image& Image(Obj& parent, const std::string& name, const std::string& sprite, V2 anchor, V2 pos,
                              V2 size, engine::Color color = engine::Color::White());
  static engine::Image& FillImage(Obj& parent, const std::string& name, const std::string& sprite,
                                  engine::Color color = engine::Color::White());
  static engine::Text& Label(Obj& parent, const std::string& name, const std::string& text, int fontSize, V2 anchor,
                             V2 pos, V2 size, engine::Color color = engine::Color::White(),
                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
  // An image that is a button; `onClick` runs on a click. `Feedback` is the press-feedback component it
  // carries: the hub's click and swell by default, or a game's own (its click sound, its swell or none). The
  // feedback comes before the button's handler, so it starts even when the handler hides the button.
  template <typename Feedback = ButtonFeedback>
  static engine::Button& Button(Obj& parent, const std::string& name, const std::string& sprite, V2 anchor, V2 pos,
                                V2 size, std::function<void()> onClick, bool sliced = false) {
    Obj& o = ButtonImage(parent, name, sprite, anchor, pos, size, sliced);
    o.AddComponent<Feedback>();
    return AddButton(o, std::move(onClick));
  }
  // A sliced button with a caption centred on it.
  template <typename Feedback = ButtonFeedback>
  static engine::Button& TextButton(Obj& parent, const std::string& name, const std::string& sprite,
                                    const std::string& caption, int fontSize, V2 anchor, V2 pos, V2 size,
                                    std::function<void()> onClick) {
    engine::Button& b = Button<Feedback>(parent, name, sprite, anchor, pos, size, std::move(onClick), true);
    Caption(b.object(), caption, fontSize, size);
    return b;
  }
  // Popups: shows `popup` and scales `panel` in from 0 to 1 over 0.2 s; or scales it out and then hides
  // `popup`. Without a panel the popup just shows or hides.
  static void PopIn(Obj& popup, engine::Transform* panel, float seconds = 0.2f);
  static void PopOut(Obj& popup, engine::Transform* panel, float seconds = 0.2f);
  // Panels that slide: shows `popup` and moves `panel` to `shown` over 0.25 s; or moves it to `hidden`
  // and then hides `popup`. Without a panel the popup just shows or hides.
  static void SlideIn(Obj& popup, engine::RectTransform* panel, V2 shown, float seconds = 0.25f);
  static void SlideOut(Obj& popup, engine::RectTransform* panel, V2 hidden, float seconds = 0.25f);
  // A full-screen dark layer that swallows touches (behind popups).
  static engine::Image& Dim(Obj& parent, const std::string& name = "Dim", float alpha = 0.6f);

  // A popup built in the usual order: a root named `name` filling `parent` with the popup's component
  // T, a dark layer of `dim` that swallows touches, and over it a sliced panel `panelName` of `sprite`
  // centred at `pos`, of `size`.
  template <typename T>
  struct PopupParts {
    T& popup;
    Obj& root;
    engine::Image& panel;
  };
  template <typename T>
  static PopupParts<T> Popup(Obj& parent, const std::string& name, float dim, const std::string& panelName,
                             const std::string& sprite, V2 pos, V2 size) {
    Obj& root = Fill(parent, name);
    T& popup = root.AddComponent<T>();
    Dim(root, "Dim", dim);
    engine::Image& panel = Image(root, panelName, sprite, {0.5f, 0.5f}, pos, size);
    panel.type = engine::Image::Type::Sliced;
    return {popup, root, panel};
  }

  // A popup of a message and buttons, built in the usual order: a root `name` filling `parent`, a dark
  // layer that swallows touches, the popup's component T, a sliced panel, the title and the body on
  // the panel, then its buttons (the close button among them) made on the panel by the game's `make`;
  // hidden. A button's action is given the popup.
  //   UiKit::MessagePopup<Popup>(canvas, {.name = "NoAds", .sprite = "game/panel", .size = {860, 620}},
  //                              {{{"OK", "game/btn_green", "OK", {0.5f, 0}, {0, 110}, {380, 140}},
  //                                [](Popup& p) { p.Close(); }}}, GameButton);
  struct PopupLabel {
    std::string name, text;
    int fontSize = 48;
    V2 anchor{0.5f, 0.5f}, pos{}, size{};
    engine::Color color = engine::Color::White();
    std::optional<engine::Color> outline{};
  };
  struct PopupButton {
    std::string name, sprite, caption;  // no caption: an icon button
    V2 anchor{0.5f, 0.5f}, pos{}, size{};
  };
  template <typename T>
  struct PopupAction {
    PopupButton button;
    std::function<void(T&)> onClick;
  };
  struct PopupSpec {
    std::string name{};
    engine::Color dim{0, 0, 0, 0.6f};
    std::string panelName = "Content", sprite{};
    V2 pos{}, size{};
    bool panelTakesTouches = false;
    std::optional<PopupLabel> title{}, body{};
  };
  // How a game makes a popup's button on the panel: its feedback and the letters of its caption.
  using PopupButtonMaker =
      std::function<engine::Button&(Obj& panel, const PopupButton&, std::function<void()> onClick)>;
  template <typename T>
  struct MessageParts {
    T& popup;
    Obj& root;
    engine::Image& dim;
    engine::Image& panel;
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;
    std::vector<engine::Button*> buttons{};
  };
  template <typename T>
  static MessageParts<T> MessagePopup(Obj& parent, const PopupSpec& spec, const std::vector<PopupAction<T>>& buttons,
                                      const PopupButtonMaker& make) {
    Obj& root = Fill(parent, spec.name);
    engine::Image& dim = DimLayer(root, spec.dim);
    T& popup = root.AddComponent<T>();
    MessageParts<T> parts{popup, root, dim, MessagePanel(root, spec)};
    Obj& panel = parts.panel.object();
    if (spec.title) parts.title = &PopupText(panel, *spec.title);
    if (spec.body) parts.body = &PopupText(panel, *spec.body);
    T* p = &popup;  // the buttons go with the popup's root
    for (const PopupAction<T>& a : buttons)
      parts.buttons.push_back(&make(panel, a.button, [p, f = a.onClick] {
        if (f) f(*p);
      }));
    root.SetActive(false);
    return parts;
  }

 private:
  static engine::Image& DimLayer(Obj& root, engine::Color color);
  static engine::Image& MessagePanel(Obj& root, const PopupSpec& spec);
  static engine::Text& PopupText(Obj& panel, const PopupLabel& label);
  static Obj& ButtonImage(Obj& parent, const std::string& name, const std::string& sprite, V2 anchor, V2 pos, V2 size,
                          bool sliced);
  static engine::Button& AddButton(Obj& o, std::function<void()> onClick);
  static void Caption(Obj& button, const std::string& caption, int fontSize, V2 size);
};

}  // namespace Quorvale

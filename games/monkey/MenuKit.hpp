#pragma once
// Small layout helpers shared by the menu's builders: the game's buttons (its click and swell) and
// popups of a dim layer and a panel that pops in.
#include <functional>
#include <string>

#include "games/monkey/AnimationButton.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Monkey::MenuKit {

inline const engine::Color kInk = engine::Color::Hex("#4a2a10");
inline const engine::Color kCream = engine::Color::Hex("#fff6dc");
inline std::string Art(const std::string& name) { return "monkey/menu/" + name; }

inline engine::Button& Btn(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, std::function<void()> fn) {
  return UiKit::Button<AnimationButton>(parent, name, sprite, anchor, pos, size, std::move(fn));
}

// A wide sliced button with a caption.
inline engine::Button& Wide(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                            const std::string& caption, int fontSize, engine::Vec2 pos, engine::Vec2 size,
                            std::function<void()> fn) {
  return UiKit::TextButton<AnimationButton>(parent, name, sprite, caption, fontSize, {0.5f, 0.5f}, pos, size,
                                            std::move(fn));
}

// A caption under a round button.
inline engine::Text& Caption(engine::SceneObject& button, const std::string& text) {
  auto& t = UiKit::Label(button, "Caption", text, 40, {0.5f, 0}, {0, -30}, {240, 56}, engine::Color::White());
  t.outlineColor = engine::Color(0.25f, 0.12f, 0, 0.9f);
  return t;
}

// A hidden full-screen popup: a dim layer and a sliced panel "Panel" with a title; returns the panel.
inline engine::SceneObject& Popup(engine::SceneObject& canvas, const std::string& name, const std::string& title,
                                  engine::Vec2 size, engine::SceneObject*& popup) {
  engine::SceneObject& o = UiKit::Fill(canvas, name);
  UiKit::Dim(o, "Dim", 0.65f);
  auto& panel = UiKit::Image(o, "Panel", "hub/panel", {0.5f, 0.5f}, {0, 0}, size);
  panel.type = engine::Image::Type::Sliced;
  auto& ribbon = UiKit::Image(panel.object(), "Ribbon", Art("ribbon"), {0.5f, 1}, {0, 0}, {720, 170});
  auto& t = UiKit::Label(ribbon.object(), "Title", title, 68, {0.5f, 0.5f}, {0, 12}, {560, 100});
  t.outlineColor = engine::Color(0.35f, 0.15f, 0, 0.9f);
  popup = &o;
  o.SetActive(false);
  return panel.object();
}

}  // namespace Quorvale::Monkey::MenuKit

#pragma once
// Where a text's letters land on the screen, as a player sees them: its laid-out size (shrunk by best
// fit down to its smallest size) placed by its alignment in its rectangle. For layout cases: a label
// inside its slot and clear of a button beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace hubtest {

// The laid-out size at the font size best fit settles on: stepping down as the text does (a wrapped
// text may come back to one line on the way), so a shrunk title is measured as it is drawn.
inline engine::Vec2 FittedSize(const engine::Text& t) {
  engine::Vec2 size = t.PreferredSize();
  if (!t.bestFit) return size;
  const engine::Rect r = t.rectTransform().rect();
  auto& text = const_cast<engine::Text&>(t);
  const int given = text.fontSize;
  while ((size.x > r.width + 0.5f || size.y > r.height + 0.5f) && text.fontSize > t.minSize) {
    text.fontSize = std::max(t.minSize, text.fontSize - std::max(1, text.fontSize / 12));
    size = t.PreferredSize();
  }
  text.fontSize = given;
  return size;
}

inline std::optional<engine::Rect> DrawnText(const engine::Text& t) {
  if (t.plainText().empty()) return std::nullopt;
  const engine::Rect r = t.rectTransform().rect();
  const engine::Vec2 size = FittedSize(t);
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  const int a = static_cast<int>(t.alignment);
  const float x = r.x + (r.width - size.x) * static_cast<float>(a % 3) / 2.f;
  const float y = r.y + (r.height - size.y) * (1.f - static_cast<float>(a / 3) / 2.f);
  const engine::Affine2 m = t.transform().worldMatrix();
  const engine::Vec2 p0 = m.Apply({x, y}), p1 = m.Apply({x + size.x, y + size.y});
  return engine::Rect{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
}

inline std::string Shown(const engine::Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
  return s.str();
}

// The gap between two rectangles on the screen: negative when they overlap, the larger of the two
// axis gaps otherwise.
inline float Gap(const engine::Rect& a, const engine::Rect& b) {
  const float gx = std::max(a.x - b.xMax(), b.x - a.xMax());
  const float gy = std::max(a.y - b.yMax(), b.y - a.yMax());
  return std::max(gx, gy);
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMax() <= outer.yMax() + slack;
}

// A label in its slot: its letters inside its rectangle, and the rectangle itself (where a text shrunk
// to fit may reach at any font hinting) clear of each button by `clear` reference units of its canvas.
inline void ExpectTextInItsSlot(const engine::Text& t, std::initializer_list<const char*> buttons,
                                const std::string& at, float clear = 16.f) {
  const auto drawn = DrawnText(t);
  ASSERT_TRUE(drawn.has_value()) << at;
  const engine::Rect own = t.rectTransform().ScreenRect();
  const std::string where = at + " \"" + t.plainText() + "\" drawn " + Shown(*drawn) + " in " + Shown(own);
  EXPECT_TRUE(Inside(*drawn, own)) << where;
  const float px = clear * t.rectTransform().canvas()->scaleFactor();
  for (const char* button : buttons) {
    engine::SceneObject* b = engine::ScriptRunner::FindActive(button);
    ASSERT_NE(b, nullptr) << button;
    const engine::Rect r = b->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(Gap(own, r), px) << where << " beside " << button << " " << Shown(r);
  }
}

// The windows a phone or a desktop shows the games in (a wide one frames them at 9:16 between bars):
// narrow, wide and the tall phones. Set them with Screen::SetWindow.
inline constexpr std::pair<int, int> kLayoutSizes[] = {{540, 960}, {720, 1280}, {960, 540}, {1080, 1920}, {1440, 2560}};

}  // namespace hubtest

#pragma once
// How a tween combines values of a type: interpolation, and the sums that relative tweens and
// incremental loops need. Any type with +, - and * float works as is; colours go per channel.
#include "engine/core/Math.hpp"

namespace engine {

template <class T>
struct TweenValue {
  static T Add(const T& a, const T& b) { return a + b; }
  static T Sub(const T& a, const T& b) { return a - b; }
  static T Scale(const T& a, float k) { return a * k; }
  // Exact at both ends: a + (b - a) * 1 can miss b by a rounding step, and a finished tween must
  // land on its end value.
  static T Lerp(const T& a, const T& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return Add(a, Scale(Sub(b, a), t));
  }
};

template <>
struct TweenValue<Color> {
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  static Color Lerp(const Color& a, const Color& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return Color::Lerp(a, b, t);
  }
};

}  // namespace engine

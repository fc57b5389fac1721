#pragma once
// Which way a rotation tween turns: the angle to interpolate toward, given where it starts.
#include "engine/core/Math.hpp"

namespace engine {

enum class AngleMode {
  Shortest,  // the shorter arc, never more than 180 degrees: 350 -> 10 turns +20 and ends at 370
  AsGiven,   // straight to the given number: 0 -> 720 makes two full turns, 350 -> 10 turns -340
};

// The end value to interpolate toward from `from` so that the turn follows `mode`.
// With Shortest the result equals `to` modulo 360 and lies within (-180, 180] of `from`
// (a half turn goes the positive way).
inline float ResolveAngle(float from, float to, AngleMode mode) {
  return mode == AngleMode::Shortest ? from + DeltaAngle(from, to) : to;
}

inline Vec3 ResolveAngles(Vec3 from, Vec3 to, AngleMode mode) {
  return {ResolveAngle(from.x, to.x, mode), ResolveAngle(from.y, to.y, mode), ResolveAngle(from.z, to.z, mode)};
}

}  // namespace engine

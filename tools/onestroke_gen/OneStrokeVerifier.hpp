#pragma once
// Checks of a shipped level: the content rules every file keeps, and the replay of its edge list
// through the game's own rules.
#include <cstdint>
#include <string>

#include "games/onestroke/rules/OneStroke_Level.hpp"

namespace Quorvale::OneStroke {

// The levels at which the pass help and the direction help open, and so the first levels with an
// edge of several passes and with a one-way edge.
inline constexpr int32_t kLevelRepeat = 21;
inline constexpr int32_t kLevelDir = 41;
inline constexpr int32_t kLevelCount = 758;

// Design-area limits and clearances, in design units.
inline constexpr float kMaxWidth = 600, kMaxHeight = 800;
inline constexpr float kMinBallGap = 80;
inline constexpr float kMinEdgeClearance = 40;
inline constexpr float kLevel4TopMargin = 100;
// A line this near an axis (in degrees) lies on it: drawn without smoothing, a line a hair off upright
// shows as two pieces side by side with a step where they meet.
inline constexpr float kAxisSnapDegrees = 3;
// Room for a line's marks (a one-way arrow, a count of passes) at their full size about its middle: from
// the middle to every ball's centre, and to the middle of every other line that carries a mark; a line
// with both, side by side, needs the second figures. On a board where two such middles lie closer, the
// game had to shrink an arrow to a dot to keep it clear.
inline constexpr float kMarkBallRoom = 50, kMarkGap = 60;
inline constexpr float kPairBallRoom = 85, kPairGap = 90;
// The room a mark at a line's middle needs from a ball, and from another mark's middle; `both`: the line
// carries an arrow and a count side by side.
inline constexpr float BallRoomFor(bool both) { return both ? kPairBallRoom : kMarkBallRoom; }
inline constexpr float GapBetween(bool both, bool otherBoth) { return both || otherBoth ? kPairGap : kMarkGap; }

// Empty when the level keeps every content rule for its number; else the first broken one.
std::string CheckContent(const OneStroke_Level& level, int32_t number);

// The edge list played as the hint hand draws it: a press on the first edge's start, then a step onto
// each edge's end, through the game's rules. Empty when every step is accepted and the level is won
// exactly at the last one.
std::string ReplayEdgeList(const OneStroke_Level& level);

// Empty when every marked line's middle has the room above; else the first that has not.
std::string CheckMarkRoom(const OneStroke_Level& level);

// Degrees between the line a-b and the nearer of the two axes (0 to 45).
float DegreesOffAxis(float ax, float ay, float bx, float by);

// Shortest distance from point p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by);

}  // namespace Quorvale::OneStroke

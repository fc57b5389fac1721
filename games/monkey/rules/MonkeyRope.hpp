#pragma once
// The rope: a point list from the start post through its hinges to the free end. It wraps around
// convex obstacles (a hinge at the corner nearest to where the ray from the end back to the last
// anchor hits) and around round pegs (hinges on the rim), and unwraps when the end crosses back over
// the line through the newest hinge.
#include <vector>

#include "games/monkey/rules/MonkeyLevel.hpp"

namespace Quorvale::Monkey {

inline constexpr float kAnchorSkip = 0.05f;  // a corner this close to the anchor is the anchor
inline constexpr float kRayShort = 0.1f;     // the wrap ray stops this short of the anchor
inline constexpr float kPegGap = 0.02f;      // peg hinges sit this far outside the rim
inline constexpr float kEnterDepth = 0.01f;  // a rope this far inside an obstacle passes through it

float Dist(P2 a, P2 b);

class Rope {
 public:
  Rope(P2 post, P2 end) : points_{post, end} {}
  const std::vector<P2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  const std::vector<int>& wrappedLookup() const { return lookup_; }
  bool wrapping() const { return wrapping_; }
  P2 end() const { return points_.back(); }

  void SetEnd(P2 e) { points_.back() = e; }
  // One physics step: a hinge where the ray from the end to the last anchor meets an obstacle, after
  // mending a segment before it that runs through a block.
  void Wrap(const std::vector<Obstacle>& obstacles);
  // One frame: the newest hinge goes when the end crosses the line from the anchor before it.
  void Unwrap();
  // One frame of every peg: a hinge on the rim where the last segment cuts it.
  void Pegs(const std::vector<Peg>& pegs);
  // A hinge offered at q: taken when the rope turns by less than 90 degrees there and q is not the anchor.
  bool AddPoint(P2 q);

 private:
  void Insert(P2 hinge);
  // A segment before the last that runs through a block gets the block's corner as a hinge.
  bool MendThroughBlock(const std::vector<Obstacle>& obstacles);
  static bool ClearOf(const std::vector<Obstacle>& obstacles, P2 p, P2 q);
  std::vector<P2> points_;
  std::vector<int> lookup_;
  bool wrapping_ = false;
};

// The first hit of the segment from `from` of length `length` toward `to` with an obstacle's edge:
// the obstacle index and hit point, or -1.
int RayHit(const std::vector<Obstacle>& obstacles, P2 from, P2 to, float length, P2& hit);
bool InsideObstacle(const Obstacle& o, P2 p, float margin = 0);
// Whether the segment p..q runs at least `depth` inside the obstacle (touching a corner or an edge does not).
bool SegmentEntersObstacle(const Obstacle& o, P2 p, P2 q, float depth);

}  // namespace Quorvale::Monkey

/*
 * Turns a level number into its recipe and an archetype into a playable base layout. The schedule
 * half cuts the levels into segments and derives from them the known kinds, the monkeys and the
 * share of each level; the late kinds and the fixed mixtures are looked up beside it. The layout
 * half picks a row of the side table, draws the rope's end and the target inside its bounds, then
 * sets the motif's obstacles relative to the line from post to target. Mirroring comes last, so
 * all tables describe one handedness only. Random choices come from the Rng handed in, except in
 * LateKind, which seeds its own.
 */
#include "tools/monkey_gen/MonkeyArchetypes.hpp"

#include <algorithm>
#include <cmath>

namespace Quorvale::Monkey {

namespace {

constexpr float kPi = 3.14159265f;

// When each kind first appears; a segment starts at each of these and at each chapter.
struct Intro {
  int first;
  Kind kind;
  bool late = false;  // joins mixes by LateKind, not by the slot's own draw
};
// The order matters beyond reading: SpecOf fills its lists in this order and LateKind picks from
// the late ones by index, so moving a late entry changes which kind a level gets.
const std::vector<Intro>& Intros() {
  static const std::vector<Intro> list = {
      {3, Kind::Wrap},         {6, Kind::Peg},
      {9, Kind::Saw},          {12, Kind::SlidingSaw},
      {14, Kind::Trapped},     {19, Kind::MoveSaw, true},
      {23, Kind::Rotor, true}, {27, Kind::SwingBar, true},
      {31, Kind::Polygon},     {37, Kind::SawBar},
      {43, Kind::EllipseSaw},  {49, Kind::Bowl},
      {55, Kind::Bomb},        {61, Kind::Laser},
      {67, Kind::Flame},       {73, Kind::Pendulum},
      {79, Kind::Spring},      {85, Kind::Balloon},
      {91, Kind::Lightning},   {97, Kind::Cannon},
      {103, Kind::Claws},      {109, Kind::Hole},
      {115, Kind::Tornado},
  };
  return list;
}

// Segment starts: levels 1 and 2 alone, each kind's first level, the level after a one-level intro
// (the first trapped monkey has level 14 to itself), and each chapter.
std::vector<int> SegmentStarts() {
  std::vector<int> s = {1, 2, 15};
  for (const Intro& i : Intros()) s.push_back(i.first);
  for (int c = 1; c <= kLevelCount; c += kChapterSize) s.push_back(c);
  // Some chapters start where a kind does (31, 61 and 91) and level 1 is listed twice; unique
  // drops only neighbours, so the sort has to come first.
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
  return s;
}

// One way to lay out a level: a fixed post, and the low and high corners of the boxes in which the
// rope's end and the target are drawn.
struct Side {
  P2 post;
  P2 endLo, endHi;
  P2 targetLo, targetHi;
};
// Archetype::side is an index into this table, so new rows belong at the end.
const Side kSides[] = {
    {{-3.6f, 5.6f}, {-2.4f, 3.8f}, {-1.6f, 4.4f}, {2.4f, -4.6f}, {3.4f, -4.6f}},    // across, top left to bottom right
    {{-3.6f, 5.6f}, {-2.6f, 3.8f}, {-1.8f, 4.3f}, {-3.0f, -4.6f}, {-1.8f, -4.6f}},  // straight down
    {{-3.6f, 5.6f}, {-2.2f, 4.0f}, {-1.5f, 4.4f}, {-0.5f, -4.6f}, {0.7f, -4.6f}},   // down to the middle
    {{-3.6f, 5.6f}, {-2.4f, 4.0f}, {-1.8f, 4.4f}, {2.8f, -1.6f}, {3.6f, -0.6f}},    // across to a high car
    {{-0.6f, 5.6f}, {0.6f, 4.0f}, {1.2f, 4.4f}, {2.6f, -4.6f}, {3.4f, -4.6f}},      // from the middle
    {{-3.6f, 5.6f}, {-2.4f, 3.8f}, {-1.8f, 4.3f}, {3.0f, -3.4f}, {3.6f, -2.6f}},    // across, a little low
};

P2 Add(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 Mul(P2 a, float s) { return {a.x * s, a.y * s}; }

}  // namespace

const char* KindName(Kind k) {
  // Indexed by the enum's value: a new Kind needs its name at the same position here, and nothing
  // checks the range.
  static const char* const names[] = {"wrap",     "peg",         "saw",        "sliding saw", "trapped",     "polygon",
                                      "saw bar",  "ellipse saw", "bowl",       "bomb",        "laser",       "flame",
                                      "pendulum", "spring",      "balloon",    "lightning",   "cannon",      "claws",
                                      "hole",     "tornado",     "moving saw", "rotor",       "swinging bar"};
  return names[static_cast<int>(k)];
}

// Expects n from 1 to kLevelCount. Chapters count from 1: level 30 gives 29 / 30 + 1 = 1, level 31
// gives 30 / 30 + 1 = 2.
LevelSpec SpecOf(int n) {
  LevelSpec s;
  s.n = n;
  s.chapter = (n - 1) / kChapterSize + 1;
  const std::vector<int> starts = SegmentStarts();
  // The starts are sorted, so the last one not above n wins: level 17 falls in the segment that
  // starts at 15.
  for (size_t i = 0; i < starts.size(); ++i)
    if (starts[i] <= n) s.segment = static_cast<int>(i);
  const int segFirst = starts[static_cast<size_t>(s.segment)];
  for (const Intro& i : Intros()) {
    if (i.first <= n) (i.late ? s.late : s.pool).push_back(i.kind);
    // Compared with the segment's first level, not with n, so every level of the segment is
    // marked: 6, 7 and 8 all introduce the peg. The segment from 15 matches no entry and
    // introduces nothing.
    if (i.first == segFirst) {
      s.introduces = true;
      s.fresh = i.kind;
    }
  }
  if (s.chapter <= 4) {
    s.minKinds = s.introduces ? 1 : 1;
    s.maxKinds = s.introduces ? 2 : 3;
  } else {
    s.minKinds = 2;
    // By chapter 5 all twenty kinds that are not late are in the pool, so this comes to 5; the
    // pool's size would count only if the list above shrank.
    s.maxKinds = std::min<int>(5, static_cast<int>(s.pool.size()));
  }
  // No kind is known before level 3, and LateKind reads a maximum of 0 as a level without any mix.
  if (n <= 2) s.minKinds = s.maxKinds = 0;
  // Monkeys 5 to 20 and the share to bring home 50 % to 90 %, by chapter; one more late in a chapter.
  const float c = static_cast<float>(s.chapter - 1) / 11.f;
  // Chapter 1 gives 5, chapter 6 gives 5 + round(6.8) = 12, chapter 12 gives 20. The extra monkey
  // comes from the 21st level of a chapter on, so level 21 has 6; chapter 12 is left out as it is
  // already at 20.
  s.monkeys = 5 + static_cast<int>(std::lround(15.f * c)) + ((n - 1) % kChapterSize >= 20 && s.chapter < 12 ? 1 : 0);
  s.monkeys = std::min(s.monkeys, 20);
  s.share = 0.5f + 0.4f * c;
  // Integer division keeps one background for three chapters: 1 to 3 get the first, 10 to 12 the
  // fourth.
  s.background = 1 + (s.chapter - 1) / 3;
  return s;
}

// With share 0.7 and 12 monkeys the share asks for ceil(8.4) = 9, but 12 - 4 = 8 is lower and
// wins. With fewer than five monkeys the clamp lifts the target to 1. The total must be at least
// 1, or the clamp's bounds cross.
int RescueTargetOf(float share, int total) {
  const int byShare = static_cast<int>(std::ceil(share * static_cast<float>(total)));
  return std::clamp(std::min(byShare, total - 4), 1, total);
}

void FitStartBar(Layout& l, int waiting) {
  constexpr float kEdge = 4.8f;
  // Capped at the screen's full width, so the shifts below can push one end to the edge without
  // the other end leaving the screen.
  const float want = std::fmin(2 * kEdge, kStartBarPitch * static_cast<float>(waiting));
  if (l.startBarRight - l.startBarLeft >= want) return;
  if (l.post.x <= 0) {
    l.startBarRight = l.startBarLeft + want;
    // What sticks out at one end is given to the other. A bar from -4.7 that needs 9.6 would end
    // at 4.9; the extra 0.1 moves the left end to -4.8 and the right end stops at 4.8.
    if (l.startBarRight > kEdge) {
      l.startBarLeft -= l.startBarRight - kEdge;
      l.startBarRight = kEdge;
    }
  } else {
    // The same steps seen from the other side, for a mirrored layout whose post stands on the
    // right.
    l.startBarLeft = l.startBarRight - want;
    if (l.startBarLeft < -kEdge) {
      l.startBarRight += -kEdge - l.startBarLeft;
      l.startBarLeft = -kEdge;
    }
  }
}

std::optional<Kind> LateKind(int n) {
  const LevelSpec s = SpecOf(n);
  if (s.late.empty() || s.maxKinds == 0) return std::nullopt;
  for (Kind k : s.late)
    if (s.introduces && s.fresh == k) return std::nullopt;  // its own segment brings it in anyway
  // About one level in four past their chapter mixes one of them in.
  Rng r(0x5bd1e995u ^ (2654435761u * static_cast<uint32_t>(n)));
  // The chance is drawn before the kind, from the same stream; swapping the two draws would change
  // the outcome for every level.
  if (r.F(0, 1) >= 0.25f) return std::nullopt;
  return s.late[static_cast<size_t>(r.I(0, static_cast<int>(s.late.size()) - 1))];
}

std::optional<std::pair<Kind, Kind>> MixtureOf(int n) {
  // Slots whose own draw held one hazard kind or none; the pairs none of levels 1-115 hold.
  struct Mixture {
    int slot;
    Kind a, b;
  };
  static const Mixture kMixtures[] = {
      {311, Kind::Pendulum, Kind::Tornado},   {313, Kind::Spring, Kind::Flame},     {314, Kind::Pendulum, Kind::Hole},
      {315, Kind::Spring, Kind::Laser},       {322, Kind::Pendulum, Kind::Bomb},    {323, Kind::Spring, Kind::Hole},
      {328, Kind::Pendulum, Kind::Lightning}, {329, Kind::Spring, Kind::Bowl},      {332, Kind::Pendulum, Kind::Flame},
      {334, Kind::Spring, Kind::Tornado},     {336, Kind::Pendulum, Kind::Cannon},  {337, Kind::Spring, Kind::Claws},
      {342, Kind::Pendulum, Kind::Bowl},      {347, Kind::Spring, Kind::Lightning},
  };
  for (const Mixture& m : kMixtures)
    if (m.slot == n) return std::make_pair(m.a, m.b);
  return std::nullopt;
}

// The segment must be a valid index into the starts. Segment 3 gives levels 6 to 8, segment 6 only
// level 14; the last one has no successor and runs to kLevelCount.
std::pair<int, int> SegmentRange(int segment) {
  const std::vector<int> starts = SegmentStarts();
  const int first = starts[static_cast<size_t>(segment)];
  const int last =
      static_cast<size_t>(segment) + 1 < starts.size() ? starts[static_cast<size_t>(segment) + 1] - 1 : kLevelCount;
  return {first, last};
}

// Pairs a row of the side table with a motif, so one motif can appear with several lines from post
// to target.
const std::vector<Archetype>& Archetypes() {
  static const std::vector<Archetype> list = {
      {"open across", 0, Motif::None},         {"open drop", 1, Motif::None},
      {"open middle", 2, Motif::None},         {"open high", 3, Motif::None},
      {"block across", 0, Motif::Box},         {"block drop", 1, Motif::Box},
      {"block high", 3, Motif::Box},           {"wall across", 0, Motif::Wall},
      {"wall middle", 2, Motif::Wall},         {"wall low", 5, Motif::Wall},
      {"pillar across", 0, Motif::Pillar},     {"pillar centre", 4, Motif::Pillar},
      {"ledges across", 0, Motif::Ledges},     {"ledges drop", 1, Motif::Ledges},
      {"funnel across", 0, Motif::Funnel},     {"funnel centre", 4, Motif::Funnel},
      {"wedge across", 0, Motif::Wedge},       {"wedge high", 3, Motif::Wedge},
      {"hexagon middle", 2, Motif::Hexagon},   {"hexagon across", 0, Motif::Hexagon},
      {"diamond drop", 1, Motif::Diamond},     {"diamond low", 5, Motif::Diamond},
      {"pentagon centre", 4, Motif::Pentagon}, {"block and wedge", 0, Motif::BoxWedge},
      {"block centre", 4, Motif::Box},
  };
  return list;
}

// True for the motifs that BuildBase makes with Box; a motif that gains or loses a box there must
// change here too. BoxWedge uses both shapes and so appears in both tests.
bool NeedsWrap(Motif m) {
  return m == Motif::Box || m == Motif::Wall || m == Motif::Pillar || m == Motif::Ledges || m == Motif::Funnel ||
         m == Motif::BoxWedge;
}
bool NeedsPolygon(Motif m) {
  return m == Motif::Wedge || m == Motif::Hexagon || m == Motif::Diamond || m == Motif::Pentagon ||
         m == Motif::BoxWedge;
}

// The corners go counter-clockwise with y upward, and turning them keeps that order. The bot's
// GraphNodes depends on it to find the outward side.
Obstacle Box(P2 c, float w, float h, float angle) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  Obstacle o;
  for (P2 q : {P2{-w / 2, -h / 2}, P2{w / 2, -h / 2}, P2{w / 2, h / 2}, P2{-w / 2, h / 2}})
    o.points.push_back({c.x + q.x * cs - q.y * sn, c.y + q.x * sn + q.y * cs});
  return o;
}

// Growing angles give counter-clockwise corners. The first lies at the given angle, so four
// corners at angle 0 stand on a tip.
Obstacle Regular(P2 c, int corners, float radius, float angle) {
  Obstacle o;
  for (int i = 0; i < corners; ++i) {
    const float a = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
    o.points.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return o;
}

// Flips the layout about x = 0; doing it twice gives the first layout back.
void Mirror(Layout& l) {
  auto m = [](P2& p) { p.x = -p.x; };
  m(l.post);
  m(l.ropeEnd);
  m(l.target);
  const float sl = l.startBarLeft, el = l.endBarLeft;
  // Mirroring swaps a bar's ends as well as their signs: -4.7 to -2.6 becomes 2.6 to 4.7. The old
  // left ends are saved above because they are overwritten first.
  l.startBarLeft = -l.startBarRight;
  l.startBarRight = -sl;
  l.endBarLeft = -l.endBarRight;
  l.endBarRight = -el;
  l.carDirection = -l.carDirection;
  for (Obstacle& o : l.obstacles) {
    for (P2& p : o.points) m(p);
    std::reverse(o.points.begin(), o.points.end());  // keep them counter-clockwise
  }
  for (Peg& g : l.pegs) m(g.center);
  for (Saw& s : l.saws) {
    m(s.a);
    m(s.b);
  }
  for (P2& t : l.trapped) m(t);
}

Layout BuildBase(const Archetype& a, Rng& r, bool mirror) {
  const Side& s = kSides[a.side];
  Layout l;
  l.post = s.post;
  l.ropeEnd = {r.F(s.endLo.x, s.endHi.x), r.F(s.endLo.y, s.endHi.y)};
  l.target = {r.F(s.targetLo.x, s.targetHi.x), r.F(s.targetLo.y, s.targetHi.y)};
  // For a post at -3.6 the bar runs from -4.7 to -2.6; the limit of 4.8 matches the edge in
  // FitStartBar.
  l.startBarLeft = std::fmax(-4.8f, l.post.x - 1.1f);
  l.startBarRight = l.post.x + 1.0f;
  l.startBarY = l.post.y - 0.4f;
  l.endBarLeft = std::fmax(-4.8f, l.target.x - 1.6f);
  l.endBarRight = std::fmin(4.8f, l.target.x + 1.4f);
  l.endBarY = l.target.y - 0.9f;
  l.carDirection = l.target.x >= 0 ? 1 : -1;
  const P2 d{l.target.x - l.post.x, l.target.y - l.post.y};
  // Cannot be zero: every row of the side table puts the target at least 6.2 below the post.
  const float len = std::hypot(d.x, d.y);
  const P2 u = Mul(d, 1 / len), nrm{-u.y, u.x};
  const float across = std::atan2(nrm.y, nrm.x);
  // Places a point by its share t of the way from post to target and its sideways distance off
  // that line. For a line straight down, a positive off lies to the right.
  auto on = [&](float t, float off) { return Add(Add(l.post, Mul(d, t)), Mul(nrm, off)); };
  switch (a.motif) {
    case Motif::None:
      break;
    case Motif::Box:
      l.obstacles.push_back(
          Box(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), r.F(1.6f, 2.6f), r.F(0.6f, 1.1f), r.F(-0.3f, 0.3f)));
      break;
    case Motif::Wall:
      // The long side is turned along the line's normal, give or take a quarter radian, so the
      // wall stands across the way.
      l.obstacles.push_back(
          Box(on(r.F(0.45f, 0.6f), r.F(-0.6f, 0.6f)), r.F(3.f, 4.f), r.F(0.4f, 0.55f), across + r.F(-0.25f, 0.25f)));
      break;
    case Motif::Pillar:
      // Unlike the wall, the pillar ignores the line's direction and stays nearly upright.
      l.obstacles.push_back(
          Box(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), r.F(0.5f, 0.8f), r.F(2.4f, 3.4f), r.F(-0.2f, 0.2f)));
      break;
    case Motif::Ledges: {
      // The coin decides which side the first ledge takes; the second takes the other, so the gaps
      // lie on opposite sides.
      const float side = r.B() ? 1.f : -1.f;
      l.obstacles.push_back(Box(on(0.32f, 0.9f * side), r.F(2.4f, 3.0f), 0.5f, across + r.F(-0.2f, 0.2f)));
      l.obstacles.push_back(Box(on(0.68f, -0.9f * side), r.F(2.4f, 3.0f), 0.5f, across + r.F(-0.2f, 0.2f)));
      break;
    }
    case Motif::Funnel: {
      const float w = r.F(1.6f, 2.2f), gap = r.F(1.1f, 1.5f), shift = r.F(1.f, 1.5f) * (r.B() ? 1.f : -1.f);
      const float t = r.F(0.45f, 0.55f);
      // With w = 2, gap = 1.2 and shift = 1 the pieces cover 1.6 to 3.6 and -1.6 to 0.4, leaving
      // 0.4 to 1.6 open. A shift of at least 1 against half a gap of at most 0.75 keeps the
      // opening off the straight line.
      l.obstacles.push_back(Box(on(t, shift + gap / 2 + w / 2), w, 0.6f, across));
      l.obstacles.push_back(Box(on(t, shift - gap / 2 - w / 2), w, 0.6f, across));
      break;
    }
    case Motif::Wedge:
      l.obstacles.push_back(Regular(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), 3, r.F(1.1f, 1.5f), r.F(0, 2 * kPi)));
      break;
    case Motif::Hexagon:
      l.obstacles.push_back(Regular(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), 6, r.F(0.9f, 1.3f), r.F(0, kPi)));
      break;
    case Motif::Diamond:
      // The small angle keeps the corners near the axes, so the shape stands on its tip.
      l.obstacles.push_back(Regular(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), 4, r.F(0.9f, 1.3f), r.F(-0.2f, 0.2f)));
      break;
    case Motif::Pentagon:
      l.obstacles.push_back(Regular(on(r.F(0.4f, 0.6f), r.F(-0.3f, 0.3f)), 5, r.F(0.9f, 1.3f), r.F(0, kPi)));
      break;
    case Motif::BoxWedge: {
      const float side = r.B() ? 1.f : -1.f;
      l.obstacles.push_back(Box(on(0.33f, 0.5f * side), r.F(1.6f, 2.2f), 0.6f, across + r.F(-0.2f, 0.2f)));
      l.obstacles.push_back(Regular(on(0.68f, -0.5f * side), 3, r.F(0.9f, 1.2f), r.F(0, 2 * kPi)));
      break;
    }
  }
  if (mirror) Mirror(l);
  return l;
}

}  // namespace Quorvale::Monkey

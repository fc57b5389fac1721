/*
 * Runs one level on screen by keeping its pictures in step with a Round that holds the rules.
 * Start creates the Round, builds the fixed views and places everything once. After that, Update
 * turns the input into a PointerFrame, and StepWith steps the Round, plays the sounds, lets Sync
 * copy the new state to the views and then calls the listeners. The per-monkey vectors run
 * parallel to the Round's monkey list, so one index serves them all.
 */
#include "games/monkey/GameController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/monkey/Car.hpp"
#include "games/monkey/Dataskin.hpp"
#include "games/monkey/HazardView.hpp"
#include "games/monkey/LevelParts.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/Vibrator.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
// The gaps leave room for offsets: the car takes -4, the target 1, monkeys queued above the bar 3,
// cages and saws 5.
constexpr int kBackOrder = -5, kPropOrder = 0, kRopeOrder = 2, kMonkeyOrder = 4, kEndOrder = 6;

// `at` is a world position but `scale` is local, so the parent's own scale still acts on the
// picture.
SpriteRenderer& Prop(SceneObject& parent, const std::string& name, const std::string& art, Vec2 at, Vec2 scale,
                     int order) {
  SceneObject& o = SceneObject::Create(name, parent);
  o.transform().SetPosition({at.x, at.y, 0});
  o.transform().SetLocalScale({scale.x, scale.y, 1});
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite("monkey/art/" + art);
  sr.sortingOrder = order;
  return sr;
}

// A block: a rectangle shows the block picture turned to fit; any other convex shape is filled by
// rings shrinking toward its centre, darker at the rim.
void BuildObstacle(SceneObject& root, const Obstacle& o, const std::string& name) {
  const auto& p = o.points;
  // Fewer than three corners enclose no area, so nothing is drawn.
  if (p.size() < 3) return;
  auto sub = [](P2 a, P2 b) { return P2{a.x - b.x, a.y - b.y}; };
  auto dot = [](P2 a, P2 b) { return a.x * b.x + a.y * b.y; };
  bool rect = p.size() == 4;
  // Perpendicular neighbouring edges have a dot product of 0, such as (2, 0) and (0, 1). The
  // tolerance applies to the raw product, so longer edges must be closer to square to pass.
  for (size_t k = 0; rect && k < 4; ++k)
    rect = std::fabs(dot(sub(p[(k + 1) % 4], p[k]), sub(p[(k + 2) % 4], p[(k + 1) % 4]))) < 1e-3f;
  // The average of the corners, which lies inside a convex shape; the rings shrink toward this
  // point.
  P2 c{0, 0};
  for (P2 q : p) c = {c.x + q.x / static_cast<float>(p.size()), c.y + q.y / static_cast<float>(p.size())};
  if (rect) {
    // The first edge gives both the width and the turn: an edge of (0, 2) gives atan2(2, 0), about
    // 1.5708 radians or 90 degrees.
    const P2 e = sub(p[1], p[0]);
    auto& sr = Prop(root, name, "block", {c.x, c.y}, {Dist(p[0], p[1]), Dist(p[1], p[2])}, kPropOrder);
    sr.object().transform().SetLocalRotation(std::atan2(e.y, e.x) * 57.29578f);
    return;
  }
  float inradius = 1e9f;
  for (size_t k = 0; k < p.size(); ++k) {
    const P2 a = p[k], b = p[(k + 1) % p.size()], e = sub(b, a);
    const float len = std::hypot(e.x, e.y);
    // The cross product divided by the edge's length is the centre's distance to that edge, and
    // the smallest one decides how many rings fit. Duplicate corners make an edge of length 0,
    // which is skipped to avoid dividing by it.
    if (len > 0) inradius = std::min(inradius, std::fabs(e.x * (c.y - a.y) - e.y * (c.x - a.x)) / len);
  }
  SceneObject& shape = SceneObject::Create(name, root);
  shape.transform().SetPosition({c.x, c.y, 0});
  constexpr float kRing = 0.22f;
  // With an inradius of 0.5, rings 0, 1 and 2 are drawn at scales 0.78, 0.34 and 0. The last would
  // come to -0.1, and the clamp keeps it from turning inside out through the centre.
  for (int ring = 0; ring * kRing < inradius; ++ring) {
    const float s = std::max(0.f, 1.f - (static_cast<float>(ring) + 0.5f) * kRing / inradius);
    auto& lr = SceneObject::Create("Ring" + std::to_string(ring), shape).AddComponent<LineRenderer>();
    std::vector<Vec3> pts;
    for (size_t k = 0; k <= p.size() + 1; ++k) {
      const P2 q = p[k % p.size()];
      pts.push_back({c.x + (q.x - c.x) * s, c.y + (q.y - c.y) * s, 0});
    }
    lr.SetPositions(pts);  // closed by hand, one corner past the start, so the seam is joined
    lr.style.numCornerVertices = 4;
    // The line is 0.374 wide against a ring step of 0.22, so neighbouring rings overlap and leave
    // no gaps.
    lr.SetWidth(kRing * 1.7f);
    // Ring 0 is the dark rim at 0.78, ring 1 has 0.95 and ring 2 has 0.98; from ring 3 on the cap
    // holds the shade at 1.
    const float shade = ring == 0 ? 0.78f : std::min(1.f, 0.92f + 0.03f * static_cast<float>(ring));
    lr.SetColor(Color(0.6f * shade, 0.65f * shade, 0.68f * shade, 1));
    lr.sortingOrder = kPropOrder;
  }
}

// A skin index outside the table (negative, or past its end) dresses the monkey as skin 0.
std::string MonkeyArt() { return "monkey_" + std::to_string(Utils::skin >= 0 && Utils::skin < 6 ? Utils::skin : 0); }
}  // namespace

// Tells Sync to leave the cage off. It reads the layout rather than the Round's hazards, so the
// answer doesn't depend on what has become of the balloon. A negative `trapped` would become a
// huge size_t and match no monkey.
bool GameController::Balloon(size_t monkey) const {
  for (const Quorvale::Monkey::Balloon& b : layout.hazards.balloons)
    if (static_cast<size_t>(b.trapped) == monkey) return true;
  return false;
}

// The order matters: Build reads the Round's origin, and Sync moves views that Build has made.
// Sync(0) also creates the first monkeys, so they are in place before any step.
void GameController::Start() {
  round_ = std::make_unique<Round>(level, layout, seed, tuning);
  Build();
  Sync(0);
}

// Makes the views that exist for the whole level and keeps pointers to those that move later.
// Monkeys are left to AddMonkeyViews, because their number can grow during play.
void GameController::Build() {
  SceneObject& root = object();
  const Layout& l = layout;
  // The views hang on the template's objects where it has them (all placed in world units).
  auto part = [&](const std::string& path) -> SceneObject& {
    Transform* t = root.transform().Find(path);
    return t ? t->object() : root;
  };
  const float startMid = (l.startBarLeft + l.startBarRight) / 2, endMid = (l.endBarLeft + l.endBarRight) / 2;
  startBarLeft_ = l.startBarLeft;
  startBarRight_ = l.startBarRight;
  // A bar from -2 to 1.4 gets the scale (3.4 + 0.6) / 2 = 2. FitBarView repeats this formula and
  // the 0.45 drop, so change them together.
  startBar_ = &Prop(part("StartBar"), "BarView", "bar", {startMid, l.startBarY - 0.45f},
                    {(l.startBarRight - l.startBarLeft + 0.6f) / 2.f, 1}, kBackOrder);
  // Needs startBar_ and both stored edges, so it comes after them.
  FitBarView(round_->origin);
  Prop(part("EndBar"), "BarView", "bar", {endMid, l.endBarY - 0.45f}, {(l.endBarRight - l.endBarLeft + 0.6f) / 2.f, 1},
       kBackOrder);
  Prop(startPos ? *startPos : root, "PostView", "post", {l.post.x, l.post.y - 0.5f}, {1, 1}, kPropOrder);
  if (car) {
    // The template's car: its holder's x scale already turns it to face the level's way.
    auto& sr = car->object().AddComponent<SpriteRenderer>();
    sr.SetSprite("monkey/art/car");
    sr.sortingOrder = kBackOrder + 1;
    car_ = car;
  } else {
    // With no car in the template, one is made 0.4 from the target on the side the level faces: a
    // target at x = 5 with direction -1 puts it at 4.6.
    auto& sr = Prop(root, "Car", "car", {l.target.x + 0.4f * static_cast<float>(l.carDirection), l.target.y - 0.45f},
                    {1, 1}, kBackOrder + 1);
    sr.flipX = l.carDirection < 0;
    car_ = &sr.object().AddComponent<Car>();
  }
  target_ = &Prop(part("Target"), "TargetView", "target", {l.target.x, l.target.y}, {1, 1}, kPropOrder + 1).transform();
  for (size_t i = 0; i < l.obstacles.size(); ++i)
    BuildObstacle(part("Obstacles/Obstacle " + std::to_string(i + 1)), l.obstacles[i],
                  "Obstacle" + std::to_string(i + 1));
  for (size_t i = 0; i < l.pegs.size(); ++i)
    Prop(part("Pegs/Peg " + std::to_string(i + 1)), "Peg" + std::to_string(i + 1), "peg",
         {l.pegs[i].center.x, l.pegs[i].center.y}, {l.pegs[i].radius * 2, l.pegs[i].radius * 2}, kPropOrder);
  for (size_t i = 0; i < l.saws.size(); ++i) {
    SceneObject& holder = part("Saws/Saw " + std::to_string(i + 1));
    if (l.saws[i].period > 0) {
      // The saw's track.
      const P2 a = l.saws[i].a, b = l.saws[i].b;
      SceneObject& track = SceneObject::Create("SawTrack" + std::to_string(i + 1), root);
      auto& lr = track.AddComponent<LineRenderer>();
      lr.SetPositions({{a.x, a.y, 0}, {b.x, b.y, 0}});
      lr.SetWidth(0.12f);
      lr.style.startColor = lr.style.endColor = Color(0.25f, 0.2f, 0.2f, 0.6f);
      lr.sortingOrder = kBackOrder;
    }
    // Kept in layout order, because Sync asks the Round for SawPosition by the same index. The
    // scale is the diameter: a radius of 0.4 gives 0.8.
    saws_.push_back(&Prop(holder, "Saw" + std::to_string(i + 1), "saw", {l.saws[i].a.x, l.saws[i].a.y},
                          {l.saws[i].radius * 2, l.saws[i].radius * 2}, kMonkeyOrder + 1)
                         .transform());
  }
  // The hazard views receive a getter, not a reference, and it returns null when there is no
  // Round.
  HazardView::BuildAll(root, layout.hazards,
                       [this]() -> const Hazards* { return round_ ? &round_->hazards() : nullptr; });
  // The hint marker, found by its type: a ring over the target while the end is off it.
  if (auto* scale = root.GetComponentInChildren<Parts::Scale>(true)) {
    hint_ = &scale->object().AddComponent<SpriteRenderer>();
    hint_->SetSprite("monkey/art/ring");
    hint_->color = Color(1, 1, 1, 0.45f);
    hint_->sortingOrder = kPropOrder + 2;
  }
  SceneObject& ropeObj = rope ? rope->object() : SceneObject::Create("Rope", root);
  rope_ = &ropeObj.AddComponent<LineRenderer>();
  rope_->SetWidth(0.13f);
  rope_->style.startColor = rope_->style.endColor = Color::Hex("#8a5a2b");
  rope_->sortingOrder = kRopeOrder;
  // Both branches must set end_, because Sync moves it without a null check.
  if (movementRink) {
    auto& sr = movementRink->object().AddComponent<SpriteRenderer>();
    sr.SetSprite("monkey/art/rope_end");
    sr.sortingOrder = kEndOrder;
    end_ = &movementRink->transform();
  } else {
    end_ = &Prop(root, "RopeEnd", "rope_end", {l.ropeEnd.x, l.ropeEnd.y}, {1, 1}, kEndOrder).transform();
  }
}

void GameController::Update() {
  if (!round_) return;
  PointerFrame f;
  Camera* cam = Camera::main();
  // Without a main camera the pointer keeps its default position, while the button flags still
  // reach the rules.
  if (cam) {
    const Vec2 w = cam->ScreenToWorldPoint(Input::mousePosition());
    f.world = {w.x, w.y};
  }
  f.pressed = Input::GetMouseButtonDown(0);
  f.held = Input::GetMouseButton(0);
  f.released = Input::GetMouseButtonUp(0);
  f.overUi = EventSystem::IsPointerOverGameObject();
  StepWith(Time::deltaTime(), f);
}

void GameController::StepWith(float dt, const PointerFrame& frame) {
  // Copied down before each step, so the manager's changes to this object take effect on the next
  // one; a value written straight to the Round is overwritten here.
  round_->pause = pause;
  round_->end = end;
  // Taken before the step, so that rescues made during it show up as a difference afterwards.
  const int before = round_->countRescue;
  round_->Step(dt, frame);
  const RoundEvents& ev = round_->events();
  SoundManager* sound = SoundManager::Instance();
  if (sound) {
    if (ev.ropeEnd) sound->EndRope_Sound();
    if (ev.sent) sound->Rescue_Sound();
    if (ev.arrived) sound->RescueSuccess_Sound();
    if (ev.died) sound->Die_Sound();
    if (ev.exploded) sound->Explose_Sound();
  }
  if (ev.sent && Utils::isVibrate) Vibrator::Vibrate(50);
  // The views are moved before the listeners run, so a popup opens over the state that caused it.
  Sync(dt);
  if (round_->countRescue != before && car_) car_->Rescued();
  if (listener.counters && round_->countRescue != before) listener.counters(*round_);
  // A step with both a rescue and a send calls the counters twice, so that listener must bear
  // repeated calls.
  if (listener.counters && ev.sent) listener.counters(*round_);
  // Reports changes alone: attached_ starts false, so a level that begins with the rope off the
  // hook sends nothing.
  if (listener.ropeAttached && round_->canRescue() != attached_) listener.ropeAttached(round_->canRescue());
  attached_ = round_->canRescue();
  if (round_->ready() != Outcome::None) {
    const Outcome o = round_->ready();
    // Cleared before the call, so one outcome is delivered once and anything the listener sets on
    // the Round is not wiped afterwards. The call comes last because the listener may replace this
    // level.
    round_->ClearReady();
    if (listener.outcome) listener.outcome(o, *round_);
  }
}

void GameController::FitBarView(int waiting) {
  // The queue's first row stands on the bar; its picture reaches past the rules' bar where it must.
  float left = startBarLeft_, right = startBarRight_;
  for (int rank = 0; rank < waiting; ++rank) {
    const P2 spot = QueueSpot(layout, rank);
    // Relies on QueueSpot filling the bar's own row first: the first spot above the bar ends the
    // search.
    if (spot.y > layout.startBarY) break;
    left = std::fmin(left, spot.x - kQueuePitch / 2);
    right = std::fmax(right, spot.x + kQueuePitch / 2);
  }
  // The search starts from the current edges, so the bar can widen but never narrows as the queue
  // empties. With edges -2 and 1, a need for -2.6 moves the left edge there, and it stays.
  if (left >= startBarLeft_ && right <= startBarRight_) return;
  startBarLeft_ = left;
  startBarRight_ = right;
  startBar_->transform().SetPosition({(left + right) / 2, layout.startBarY - 0.45f, 0});
  startBar_->transform().SetLocalScale({(right - left + 0.6f) / 2.f, 1, 1});
}

// Called on each Sync, so monkeys added in mid-level get their views on the next one. Views are
// never removed, which relies on the Round adding new monkeys at the end of its list and keeping
// the old ones.
void GameController::AddMonkeyViews() {
  const Round& r = *round_;
  const auto& ms = r.monkeys();
  const Dataskin::Skin* skin = skins ? skins->GetSkinById(Utils::skin) : nullptr;
  while (monkeys_.size() < ms.size()) {
    auto& sr =
        Prop(object(), "Monkey" + std::to_string(monkeys_.size() + 1), MonkeyArt(), {0, 0}, {1, 1}, kMonkeyOrder);
    // Pushed first: from here on, monkeys_.size() - 1 is the new monkey's index.
    monkeys_.push_back(&sr);
    trapped_.push_back(false);
    // Starting from Waiting and not trapped lets Sync see a monkey that begins otherwise as a
    // change, and give it its clip and cage.
    states_.push_back(MonkeyState::Waiting);
    SkeletonAnimation* anim = nullptr;
    if (skin) {
      // The skin's skeleton, one of its variants at random, its idle animation at a random pace.
      anim = &sr.object().AddComponent<SkeletonAnimation>();
      anim->initialSkinName = skin->skins[static_cast<size_t>(Random::Range(0, static_cast<int>(skin->skins.size())))];
      anim->startingAnimation = skin->idle;
      anim->startingLoop = true;
      anim->timeScale = Random::Range(0.6f, 1.f);
      // If the clip file fails to load, the monkey keeps its plain picture. The null is still
      // pushed below, which keeps the vectors parallel and tells Sync to swap sprites instead of
      // clips.
      if (!anim->LoadSkeletonData(skin->data)) {
        Destroy(*anim);
        anim = nullptr;
      }
    }
    skeletons_.push_back(anim);
    shown_.push_back(ms[monkeys_.size() - 1].pos);
    sendOffset_.push_back({0, 0});
    sendFrom_.push_back(0);
    if (ms[monkeys_.size() - 1].state == MonkeyState::Waiting)
      shown_.back() = QueueSpot(layout, r.QueueRank(monkeys_.size() - 1));
    // Bars around a trapped monkey until a friend takes it along.
    auto& cage = Prop(sr.object(), "Cage", "cage", {0, 0}, {1, 1}, kMonkeyOrder + 1);
    // Sync looks this object up by the name "Cage" to switch it on and off.
    cage.object().SetActive(false);
  }
}

void GameController::PlaceMonkey(size_t i, float dt) {
  const Round& r = *round_;
  const MonkeyBody& m = r.monkeys()[i];
  Transform& t = monkeys_[i]->transform();
  const bool swinging = m.state == MonkeyState::Sliding;
  // Standing monkeys stand on their bar; a swinging one hangs below the rope.
  const float lift = m.state == MonkeyState::Waiting || m.state == MonkeyState::Arrived ? 0.38f
                     : swinging                                                         ? -0.3f
                                                                                        : 0.f;
  // A reference into shown_, so the drawn spot carries over to the next frame.
  P2& at = shown_[i];
  int sorting = kMonkeyOrder;
  float hop = 0;
  if (m.state == MonkeyState::Waiting) {
    // Steps forward, at a walk, as the ones ahead go; the rows behind are drawn behind.
    const P2 spot = QueueSpot(layout, r.QueueRank(i));
    // Walks 3 units a second: at a dt of 0.02 that is 0.06 a frame. Snapping within the last step
    // prevents overshoot and also avoids dividing by a distance of 0.
    const float d = Dist(at, spot), walk = 3.f * dt;
    at = d <= walk ? spot : P2{at.x + (spot.x - at.x) / d * walk, at.y + (spot.y - at.y) / d * walk};
    if (spot.y > layout.startBarY) sorting = kMonkeyOrder - 1;
    // It steps in place as it wanders on the rules' bar: a little hop each quarter unit.
    hop = 0.05f * std::fabs(std::sin(m.pos.x * 12.566371f));
  } else if (swinging && m.index == 0 && !r.rope().points().empty()) {
    // Just sent: from its place in the queue to the rope's first point, in step with the rules.
    const P2 first = r.rope().points().front();
    // states_ still holds last frame's state here, which marks the first sliding frame. The gap
    // between drawn and ruled position is stored then and fades with the distance left. Drawn at
    // -3, ruled at -2 and first point at 0 give an offset of -1 over 2 units; when the rules reach
    // -1, f is 0.5 and the monkey is drawn at -1.5.
    if (states_[i] == MonkeyState::Waiting) {
      sendOffset_[i] = {at.x - m.pos.x, at.y - m.pos.y};
      sendFrom_[i] = Dist(m.pos, first);
    }
    const float f = sendFrom_[i] > 1e-4f ? std::fmin(1.f, Dist(m.pos, first) / sendFrom_[i]) : 0.f;
    at = {m.pos.x + sendOffset_[i].x * f, m.pos.y + sendOffset_[i].y * f};
  } else {
    at = m.pos;
  }
  monkeys_[i]->sortingOrder = sorting;
  // Lift and hop go to the transform alone; adding them to shown_ would pile them up frame after
  // frame.
  t.SetPosition({at.x, at.y + lift + hop, 0});
  // A waiting monkey faces the front of the queue.
  monkeys_[i]->flipX = m.state == MonkeyState::Waiting ? layout.post.x <= 0 : m.direction < 0;
}

// Copies the Round's state to the views without changing the Round; dt serves just the queue's
// walk.
void GameController::Sync(float dt) {
  const Round& r = *round_;
  const auto& pts = r.rope().points();
  std::vector<Vec3> line;
  for (P2 p : pts) line.push_back({p.x, p.y, 0});
  rope_->SetPositions(line);
  if (r.canRescue() && !green_) {
    green_ = true;  // stays green once the end has found the target
    rope_->style.startColor = rope_->style.endColor = Color::Hex("#43c45a");
  }
  if (hint_) hint_->enabled = !r.canRescue();
  const P2 e = r.endPosition();
  end_->SetPosition({e.x, e.y, 0});
  // Off the hook the end swells between 0.92 and 1.08; on it the size holds at 1.
  const float pulse = r.canRescue() ? 1.f : 1.f + 0.08f * std::sin(r.now() * 6.f);
  end_->SetLocalScale({pulse, pulse, 1});
  for (size_t i = 0; i < saws_.size(); ++i) {
    const P2 p = r.SawPosition(i);
    saws_[i]->SetPosition({p.x, p.y, 0});
    // The angle is worked out from the Round's clock rather than added up: one and a half turns
    // per unit of its time.
    saws_[i]->SetLocalEulerAngles({0, 0, -r.now() * 540.f});
  }
  const auto& ms = r.monkeys();
  const Dataskin::Skin* skin = skins ? skins->GetSkinById(Utils::skin) : nullptr;
  // Must precede the loop, which indexes the view vectors by the Round's monkeys.
  AddMonkeyViews();
  int waiting = 0;
  for (size_t i = 0; i < ms.size(); ++i) {
    const MonkeyBody& m = ms[i];
    Transform& t = monkeys_[i]->transform();
    if (m.state == MonkeyState::Waiting) ++waiting;
    // Runs before states_ is updated below, because it compares the old state with the new one.
    PlaceMonkey(i, dt);
    // The skin's animation for what the monkey does: sliding swings, arriving cheers.
    if (skeletons_[i] && skin && m.state != states_[i] && m.state != MonkeyState::Dead) {
      // Set on a change of state alone, since setting it each frame would keep restarting the
      // loop. A dead monkey keeps the clip it had.
      const std::string& clip = m.state == MonkeyState::Sliding   ? skin->swing
                                : m.state == MonkeyState::Arrived ? skin->win
                                                                  : skin->idle;
      skeletons_[i]->animationState().SetAnimation(0, clip, true);
    }
    states_[i] = m.state;
    // A trapped monkey looks sad until a friend takes it along.
    const bool trapped = m.state == MonkeyState::Trapped;
    if (trapped != trapped_[i]) {
      trapped_[i] = trapped;
      if (!skeletons_[i]) monkeys_[i]->SetSprite("monkey/art/" + (trapped ? std::string("monkey_sad") : MonkeyArt()));
      // A monkey hanging from a balloon has no cage around it.
      if (Transform* cage = monkeys_[i]->transform().Find("Cage")) cage->object().SetActive(trapped && !Balloon(i));
    }
    // A dead monkey spins unless it was swallowed; the other cases put the angle back to 0.
    t.SetLocalEulerAngles({0, 0, m.state == MonkeyState::Dead && !m.swallowed ? r.now() * 400.f : 0.f});
    t.SetLocalScale({m.scale, m.scale, 1});
    // Once at or below -14 a monkey is switched off, not destroyed, so the indices stay valid.
    monkeys_[i]->object().SetActive(m.visible && m.pos.y > -14.f);
  }
  FitBarView(waiting);
}

}  // namespace Quorvale::Monkey

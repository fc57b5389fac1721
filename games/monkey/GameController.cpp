#include "games/monkey/GameController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/monkey/Car.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/HazardView.hpp"
#include "games/monkey/SoundManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/Vibrator.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
constexpr int kBackOrder = -5, kPropOrder = 0, kRopeOrder = 2, kMonkeyOrder = 4, kEndOrder = 6;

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

// A skin index outside the table (negative, or past its end) dresses the monkey as skin 0.
std::string MonkeyArt() { return "monkey_" + std::to_string(Utils::skin >= 0 && Utils::skin < 6 ? Utils::skin : 0); }
}  // namespace

bool GameController::Balloon(size_t monkey) const {
  for (const Quorvale::Monkey::Balloon& b : layout.hazards.balloons)
    if (static_cast<size_t>(b.trapped) == monkey) return true;
  return false;
}

void GameController::Start() {
  round_ = std::make_unique<Round>(level, layout, seed);
  Build();
  Sync();
}

void GameController::Build() {
  SceneObject& root = object();
  const Layout& l = layout;
  const float startMid = (l.startBarLeft + l.startBarRight) / 2, endMid = (l.endBarLeft + l.endBarRight) / 2;
  Prop(root, "StartBar", "bar", {startMid, l.startBarY - 0.45f}, {(l.startBarRight - l.startBarLeft + 0.6f) / 2.f, 1},
       kBackOrder);
  Prop(root, "EndBar", "bar", {endMid, l.endBarY - 0.45f}, {(l.endBarRight - l.endBarLeft + 0.6f) / 2.f, 1},
       kBackOrder);
  Prop(root, "Post", "post", {l.post.x, l.post.y - 0.5f}, {1, 1}, kPropOrder);
  auto& car = Prop(root, "Car", "car", {l.target.x + 0.4f * static_cast<float>(l.carDirection), l.target.y - 0.45f},
                   {1, 1}, kBackOrder + 1);
  car.flipX = l.carDirection < 0;
  car_ = &car.object().AddComponent<Car>();
  target_ = &Prop(root, "Target", "target", {l.target.x, l.target.y}, {1, 1}, kPropOrder + 1).transform();
  for (size_t i = 0; i < l.obstacles.size(); ++i) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (P2 p : l.obstacles[i].points) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Prop(root, "Obstacle" + std::to_string(i + 1), "block", {(x0 + x1) / 2, (y0 + y1) / 2}, {x1 - x0, y1 - y0},
         kPropOrder);
  }
  for (size_t i = 0; i < l.pegs.size(); ++i)
    Prop(root, "Peg" + std::to_string(i + 1), "peg", {l.pegs[i].center.x, l.pegs[i].center.y},
         {l.pegs[i].radius * 2, l.pegs[i].radius * 2}, kPropOrder);
  for (size_t i = 0; i < l.saws.size(); ++i) {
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
    saws_.push_back(&Prop(root, "Saw" + std::to_string(i + 1), "saw", {l.saws[i].a.x, l.saws[i].a.y},
                          {l.saws[i].radius * 2, l.saws[i].radius * 2}, kMonkeyOrder + 1)
                         .transform());
  }
  HazardView::BuildAll(root, *this);
  SceneObject& ropeObj = SceneObject::Create("Rope", root);
  rope_ = &ropeObj.AddComponent<LineRenderer>();
  rope_->SetWidth(0.13f);
  rope_->style.startColor = rope_->style.endColor = Color::Hex("#8a5a2b");
  rope_->sortingOrder = kRopeOrder;
  end_ = &Prop(root, "RopeEnd", "rope_end", {l.ropeEnd.x, l.ropeEnd.y}, {1, 1}, kEndOrder).transform();
}

void GameController::Update() {
  if (!round_) return;
  PointerFrame f;
  Camera* cam = Camera::main();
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
  round_->pause = pause;
  round_->end = end;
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
  Sync();
  GameManager* gm = GameManager::Instance();
  if (round_->countRescue != before && car_) car_->Rescued();
  if (gm && round_->countRescue != before) gm->ShowCounters(*round_);
  if (gm && ev.sent) gm->ShowCounters(*round_);
  if (round_->ready() != Outcome::None) {
    const Outcome o = round_->ready();
    round_->ClearReady();
    if (gm) gm->OnOutcome(o, *round_);
  }
}

void GameController::Sync() {
  const Round& r = *round_;
  const auto& pts = r.rope().points();
  std::vector<Vec3> line;
  for (P2 p : pts) line.push_back({p.x, p.y, 0});
  rope_->SetPositions(line);
  if (r.canRescue() && !green_) {
    green_ = true;  // stays green once the end has found the target
    rope_->style.startColor = rope_->style.endColor = Color::Hex("#43c45a");
  }
  const P2 e = r.endPosition();
  end_->SetPosition({e.x, e.y, 0});
  const float pulse = r.canRescue() ? 1.f : 1.f + 0.08f * std::sin(r.now() * 6.f);
  end_->SetLocalScale({pulse, pulse, 1});
  for (size_t i = 0; i < saws_.size(); ++i) {
    const P2 p = r.SawPosition(i);
    saws_[i]->SetPosition({p.x, p.y, 0});
    saws_[i]->SetLocalEulerAngles({0, 0, -r.now() * 540.f});
  }
  const auto& ms = r.monkeys();
  while (monkeys_.size() < ms.size()) {
    auto& sr =
        Prop(object(), "Monkey" + std::to_string(monkeys_.size() + 1), MonkeyArt(), {0, 0}, {1, 1}, kMonkeyOrder);
    monkeys_.push_back(&sr);
    trapped_.push_back(false);
    // Bars around a trapped monkey until a friend takes it along.
    auto& cage = Prop(sr.object(), "Cage", "cage", {0, 0}, {1, 1}, kMonkeyOrder + 1);
    cage.object().SetActive(false);
  }
  for (size_t i = 0; i < ms.size(); ++i) {
    const MonkeyBody& m = ms[i];
    Transform& t = monkeys_[i]->transform();
    const bool swinging = m.state == MonkeyState::Sliding;
    // Standing monkeys stand on their bar; a swinging one hangs below the rope.
    const float lift = m.state == MonkeyState::Waiting || m.state == MonkeyState::Arrived ? 0.38f
                       : swinging                                                         ? -0.3f
                                                                                          : 0.f;
    t.SetPosition({m.pos.x, m.pos.y + lift, 0});
    monkeys_[i]->flipX = m.direction < 0;
    // A trapped monkey looks sad until a friend takes it along.
    const bool trapped = m.state == MonkeyState::Trapped;
    if (trapped != trapped_[i]) {
      trapped_[i] = trapped;
      monkeys_[i]->SetSprite("monkey/art/" + (trapped ? std::string("monkey_sad") : MonkeyArt()));
      // A monkey hanging from a balloon has no cage around it.
      if (Transform* cage = monkeys_[i]->transform().Find("Cage")) cage->object().SetActive(trapped && !Balloon(i));
    }
    t.SetLocalEulerAngles({0, 0, m.state == MonkeyState::Dead && !m.swallowed ? r.now() * 400.f : 0.f});
    t.SetLocalScale({m.scale, m.scale, 1});
    monkeys_[i]->object().SetActive(m.visible && m.pos.y > -14.f);
  }
}

}  // namespace Quorvale::Monkey

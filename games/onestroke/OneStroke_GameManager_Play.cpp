// The manager's per-frame input and the hint hand.
#include <cmath>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/onestroke/OneStroke_BallAgent.hpp"
#include "games/onestroke/OneStroke_GameManager.hpp"
#include "games/onestroke/OneStroke_UIController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

namespace {
// A fast drag is followed in steps this long, so that it cannot skip a ball it passes over.
constexpr float kSampleStep = 0.1f;
constexpr float kHandArrived = 0.02f;
}  // namespace

OneStroke_BallAgent* OneStroke_GameManager::BallAt(Vec2 world) const {
  RaycastHit2D hit = Physics2D::Raycast(world, {0, 0}, 10000.f, ballMask);
  if (!hit) return nullptr;
  auto* ball = hit.collider->object().GetComponent<OneStroke_BallAgent>();
  return ball && ball->object().activeInHierarchy() ? ball : nullptr;
}

void OneStroke_GameManager::Update() {
  if (Input::GetKeyDown(Key::Space)) UndoMovement();
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  const Vec2 p = cam->ScreenToWorldPoint(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) {
    if (EventSystem::IsPointerOverGameObject())
      isClickUI = true;
    else
      Press(p);
  } else if (Input::GetMouseButton(0)) {
    Hold(p);
  }
  if (Input::GetMouseButtonUp(0)) Release();
}

void OneStroke_GameManager::LateUpdate() {
  if (pointer_) RedrawStroke();
}

void OneStroke_GameManager::Press(Vec2 world) {
  if (board_.IsWin()) return;
  isClickUI = false;
  pointer_ = world;
  OneStroke_BallAgent* ball = BallAt(world);
  if (entered_ && entered_ != ball) entered_->PointerLeft();
  entered_ = ball;
  if (ball) {
    Show(Take(board_.Interpret({ball->ID, true})));
    ball->TouchEffect();
  }
  RedrawStroke();
}

void OneStroke_GameManager::Hold(Vec2 world) {
  // A hold that began on the interface draws nothing.
  if (board_.IsWin() || isClickUI) return;
  const Vec2 from = pointer_.value_or(world);
  pointer_ = world;
  const float length = Vec2::Distance(from, world);
  const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
  for (int i = 1; i <= steps && !board_.IsWin(); ++i)
    Enter(BallAt(Vec2::Lerp(from, world, static_cast<float>(i) / static_cast<float>(steps))));
  RedrawStroke();
}

void OneStroke_GameManager::Enter(OneStroke_BallAgent* ball) {
  // A ball is tried once each time the pointer enters it, not every frame it rests there.
  if (ball == entered_) return;
  if (entered_) entered_->PointerLeft();
  entered_ = ball;
  if (!ball) return;
  if (board_.current()) Show(Take(board_.Interpret({ball->ID, false})));
  ball->TouchEffect();
}

void OneStroke_GameManager::Release() {
  if (entered_) entered_->PointerLeft();
  entered_ = nullptr;
  pointer_.reset();
  isClickUI = false;
  RedrawStroke();
}

// ---- hints ----

void OneStroke_GameManager::ShowHint() {
  // Only the walk stops: a win popup on its way still opens.
  IsEndTutorial = true;
  if (hintWalk_) Stop(hintWalk_);
  hintWalk_ = {};
  if (handTutorial) handTutorial->object().SetActive(false);
  if (edges.empty() || board_.IsWin()) return;
  if (hintCount > 0) {
    HintCount(hintCount - 1);
    StartHintWalk();
    return;
  }
  // The reward may come after the player has left the game: it must not reach a destroyed manager.
  engine::Ref<OneStroke_GameManager> self(this);
  auto reward = [self] {
    if (self) self->StartHintWalk();
  };
  const bool offered = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this, reward}, false, false);
  if (!offered && Toast::Instance()) Toast::Instance()->Show(kAdsNotReady);
}

void OneStroke_GameManager::StartHintWalk() {
  // A walk reads the first edge: a level without edges has none.
  if (edges.empty() || !handTutorial) return;
  if (hintWalk_) Stop(hintWalk_);
  hintWalk_ = Run(ShowHintIE());
}

Sequence OneStroke_GameManager::ShowHintIE() {
  auto at = [this](const std::string& id) -> Vec2 {
    auto it = listBalls.find(id);
    return it == listBalls.end() ? Vec2{} : it->second->GetPosition();
  };
  auto place = [this](Vec2 p) { handTutorial->SetPosition({p.x, p.y, 0}); };
  size_t index = 0;
  place(at(edges.front().start));
  Vec2 target = at(edges.front().end);
  IsEndTutorial = false;
  handTutorial->object().SetActive(true);
  for (;;) {
    if (IsEndTutorial || edges.empty()) {
      handTutorial->object().SetActive(false);
      co_return;
    }
    const Vec3 h3 = handTutorial->position();
    Vec2 hand{h3.x, h3.y};
    const Vec2 d = target - hand;
    const float step = speedMoveTutorial * Time::deltaTime();
    const float len = d.Length();
    hand = len <= step ? target : hand + d * (step / len);
    place(hand);
    if (Vec2::Distance(hand, target) >= kHandArrived) {
      co_await NextFrame{};
      continue;
    }
    place(target);
    ++index;
    if (index < edges.size()) {
      target = at(edges[index].end);
      co_await NextFrame{};
      continue;
    }
    index = 0;
    place(at(edges.front().start));
    target = at(edges.front().end);
    co_await Wait{1.f};
  }
}

}  // namespace Quorvale::OneStroke

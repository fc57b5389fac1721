/*
 * Draws one tube with its balls and turns a tap into a call of the tapped handler. Init comes
 * first, since the tube's size and the slot heights depend on the maxBall and pivotPos it sets;
 * SetBall then stacks balls from the bottom. The contents have two sides: ballsInTube holds the
 * drawn objects, while colour, emptiness and completion are asked of the board. In the tutorial an
 * event arms the tube, and until then its taps are not passed on.
 */
#include "games/ballsort/SortBall_TubeAgent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_BallAgent.hpp"
#include "games/ballsort/SortBall_Pooling.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"

namespace Quorvale::SortBall {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kBelowBottomBall = 0.9f;  // the tube's rounded end below the bottom ball's centre
}

void SortBall_TubeAgent::Init(int ballNumber) {
  maxBall = ballNumber;
  ballsInTube.clear();
  // GetHeight multiplies by maxBall, so maxBall must already be set. Four balls at a height of 1.8
  // give a tube 7.2 high.
  size = {1.4f, GetHeight()};
  if (tubeSprite) {
    tubeSprite->drawMode = engine::SpriteDrawMode::Sliced;
    tubeSprite->size = size;
    // Puts the lower edge 0.9 below the object's origin whatever the height: for 7.2 the centre is
    // at 2.7, and 2.7 - 3.6 = -0.9.
    tubeSprite->transform().SetLocalPosition({0, GetHeight() / 2 - kBelowBottomBall, 0});
  }
  if (collider) {
    // Wider than the sprite and one unit taller. The offset of 0.5 puts all the extra height above
    // the tube: at 7.2 the collider runs from -0.9 to 7.3, the sprite to 6.3.
    collider->SetSize({1.8f, GetHeight() + 1.f});
    collider->SetOffset({0, GetHeight() / 2 - kBelowBottomBall + 0.5f});
  }
  if (pivotObject) {
    Vec3 p = pivotObject->transform().position();
    pivotPos = {p.x, p.y};
  }
  ShowHand(false);
  isInTutorial = false;
  CanTapTube = false;
  callback = nullptr;
  if (WinParticle) WinParticle->SetActive(false);
}

// Throws when the pool, the ball component or the colour's sprite is missing. The ball joins the
// list last, so a throw leaves ballsInTube as it was.
void SortBall_TubeAgent::SetBall(int ballId) {
  if (!SortBall_Pooling::Instance()) throw std::runtime_error("no ball pool");
  engine::SceneObject& o = SortBall_Pooling::Instance()->GetBall();
  auto* ball = o.GetComponent<SortBall_BallAgent>();
  if (!ball) throw std::runtime_error("pooled ball without SortBall_BallAgent");
  ball->Init(ballId, ballSkin ? *ballSkin : "Default");  // throws for a colour the skin has no sprite for
  if (ballParent) o.transform().SetParent(ballParent);
  // The current count is the index of the next free slot. With two balls inside, the third goes 2
  // * 1.3 = 2.6 above the pivot.
  o.transform().SetPosition({pivotPos.x, SlotY(static_cast<int>(ballsInTube.size())), 0});
  ballsInTube.push_back(ball);
}

void SortBall_TubeAgent::AddBall(SortBall_BallAgent& ball) {
  ball.transform().SetPosition({pivotPos.x, SlotY(static_cast<int>(ballsInTube.size())), 0});
  ballsInTube.push_back(&ball);
}

void SortBall_TubeAgent::MoveToPos(Vec3 position) {
  Vec3 before = transform().position();
  transform().SetPosition({position.x, position.y, 0});
  Vec3 delta = transform().position() - before;
  for (SortBall_BallAgent* b : ballsInTube) {
    // Settle comes before the shift, which starts from the ball's position at that moment. Adding
    // the tube's own displacement keeps each ball's place relative to the tube.
    b->Settle();
    b->transform().SetPosition(b->transform().position() + delta);
  }
  if (pivotObject) {
    Vec3 p = pivotObject->transform().position();
    // SlotY works from this stored copy, so it must be read again after the move or later balls
    // would land at the old place.
    pivotPos = {p.x, p.y};
  }
}

void SortBall_TubeAgent::SetSkin(const SortBall_Data::Tube& tube) {
  skin = tube.skinName;
  if (tubeSprite) tubeSprite->SetSprite(tube.tube);
}

// Checks ID against the board's range, so the queries below never ask the board about a tube it
// does not have.
bool SortBall_TubeAgent::OnBoard() const { return board && ID >= 0 && ID < board->TubeCount(); }

int SortBall_TubeAgent::GetIdOnTop() const { return OnBoard() ? board->TopColour(ID) : -1; }

bool SortBall_TubeAgent::IsNotEmpty() const { return OnBoard() && !board->IsEmpty(ID); }

bool SortBall_TubeAgent::IsTubeWin() const { return OnBoard() && board->IsComplete(ID); }

// Only takes the ball off the drawn list; the board is not changed and the object is not released.
// Returns null for an empty tube.
SortBall_BallAgent* SortBall_TubeAgent::PopABallOnTop() {
  if (ballsInTube.empty()) return nullptr;
  SortBall_BallAgent* b = ballsInTube.back();
  ballsInTube.pop_back();
  return b;
}

void SortBall_TubeAgent::PlayParticle() {
  if (!IsTubeWin()) return;
  if (WinParticle) {
    WinParticle->SetActive(true);
    engine::Transform& t = WinParticle->transform();
    // Stops a burst still running, whose completion would otherwise hide the new one early.
    engine::Tweens::Kill(&t);
    t.SetLocalScale(0.2f);
    engine::Tweens::Scale(t, 1.6f, 0.5f).OnComplete([w = engine::Ref<engine::SceneObject>(WinParticle)] {
      if (w) w->SetActive(false);
    });
  }
  if (SortBall_SoundManager::Instance()) SortBall_SoundManager::Instance()->OnWinTubeSound();
}

void SortBall_TubeAgent::Bump() {
  engine::Transform& t = transform();
  // Ends a running bump and restores scale 1, so quick taps do not build up. The whole bump then
  // takes 0.1 seconds, up to 1.1 and back.
  engine::Tweens::Kill(&t);
  t.SetLocalScale(1.f);
  engine::Ref<SortBall_TubeAgent> self(this);
  engine::Tweens::Scale(t, 1.1f, 0.05f).OnComplete([self] {
    if (self) engine::Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
}

void SortBall_TubeAgent::OnMouseDownEffect() {
  if (SortBall_SoundManager::Instance()) SortBall_SoundManager::Instance()->OnClickTubeSound();
  Bump();
  // Sound and bump have already played, so a tap on an unarmed tube still gets a response but does
  // not reach the game.
  if (isInTutorial && !CanTapTube) return;
  if (tapped) tapped(*this);
}

void SortBall_TubeAgent::ShowHand(bool show) {
  if (handTutorial) handTutorial->SetActive(show);
  // The text object is shared, so a tube clears it only if it wrote the text itself. Otherwise
  // hiding one tube's hand could wipe another tube's hint.
  if (!show && showsText_ && tutorialText) tutorialText->SetText("");
  if (!show) showsText_ = false;
}

void SortBall_TubeAgent::SetTutorial(bool isTutorial) { isInTutorial = isTutorial; }

void SortBall_TubeAgent::ListenToTutorial(engine::Event<int, std::string, std::function<void()>>& tapEvent) {
  // A nonzero value means this tube is already listening; a second listener would handle each step
  // twice.
  if (tutorialListener_ != 0) return;
  tutorialListener_ = tapEvent.AddListener([this](int id, const std::string& text, std::function<void()> cb) {
    HandleTutorialEvent(id, text, std::move(cb));
  });
}

void SortBall_TubeAgent::HandleTutorialEvent(int id, const std::string& text, std::function<void()> cb) {
  // Each listening tube receives every step, and this test picks out the one it names.
  if (id != ID) return;
  CanTapTube = true;
  ShowHand(true);
  callback = std::move(cb);
  if (tutorialText) {
    tutorialText->SetText(text);
    showsText_ = true;
    engine::Camera* cam = engine::Camera::main();
    auto* rt = tutorialText->object().GetComponent<engine::RectTransform>();
    auto* canvas = tutorialText->object().GetComponentInParent<engine::Canvas>();
    if (cam && rt && canvas && canvas->scaleFactor() > 0) {
      // Below the tube, beside the hand.
      Vec2 s = cam->WorldToScreenPoint({pivotPos.x, pivotPos.y - 3.2f});
      // Dividing by the scale factor turns screen pixels into canvas units: 540 pixels at a scale
      // of 0.5 become 1080.
      rt->anchoredPosition = s / canvas->scaleFactor();
    }
  }
}

}  // namespace Quorvale::SortBall

/*
 * Shows one ball by colour and skin, follows skin changes, and can finish its tweens early.
 */
#include "games/ballsort/SortBall_BallAgent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/ballsort/SortBall_Data.hpp"

namespace Quorvale::SortBall {

void SortBall_BallAgent::Init(int id, const std::string& skinName) {
  // A reused ball may still carry a tint.
  if (sr) sr->color = engine::Color::White();
  ID = id;
  skin = skinName;
  if (sr) sr->SetSprite(SortBall_Data::Catalogue().GetSkinBall(skinName).GetSkinBallByID(id));
}

void SortBall_BallAgent::HandleSetSkinEvent(const std::string& skinName) {
  skin = skinName;
  if (sr) sr->SetSprite(SortBall_Data::Catalogue().GetSkinBall(skinName).GetSkinBallByID(ID));
}

void SortBall_BallAgent::Settle() {
  // A finished flight starts the drop, so completing may leave one more tween to finish.
  for (int i = 0; i < 4 && engine::Tweens::IsTweening(&transform()); ++i) engine::Tweens::Kill(&transform(), true);
}

// Subscribes once, as a non-zero id means already listening. The subscription outlasts
// deactivation, so a ball waiting in the pool follows skin changes too.
void SortBall_BallAgent::OnEnable() {
  if (listener_ == 0 && skinChanged)
    listener_ = skinChanged->AddListener([this](const std::string& s) { HandleSetSkinEvent(s); });
}

void SortBall_BallAgent::OnDestroy() {
  // The listener captures this ball, so it must go with it.
  if (listener_ != 0 && skinChanged) skinChanged->RemoveListener(listener_);
  listener_ = 0;
}

}  // namespace Quorvale::SortBall

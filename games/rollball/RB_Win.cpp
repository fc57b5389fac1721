/*
 * Pays the reward as soon as the panel appears, then leaves by one of two buttons, both of which
 * raise the level by one and call the manager's Setup. They share leaving_: the first to act sets
 * it, the other then does nothing, and OnShow clears it for the next win.
 */
#include "games/rollball/RB_Win.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::RollBall {
using namespace engine;

void RB_Win::OnShow() {
  leaving_ = false;
  GM_Firebase::Firebase_OnWinGame(RB_GameManager::kAnalyticsName, RB_GameManager::level);
  if (RB_SoundManager::Exists()) RB_SoundManager::Instance()->PlaySoundWin();
  Transform* parts[] = {particle, win, btnAD, btnNext};
  const float seconds[] = {0.3f, 0.3f, 0.2f, 0.2f};
  // Zeroed before the object is switched on, so no part shows at full size first.
  for (Transform* t : parts)
    if (t) t->SetLocalScale(0.f);
  object().SetActive(true);
  auto seq = Tweens::Sequence(&object());
  // The parts grow one after another, 0.3 + 0.3 + 0.2 + 0.2 = 1 s in all; a null part just drops
  // out of the sequence.
  for (size_t i = 0; i < 4; ++i)
    if (parts[i]) seq.Append(Tweens::Scale(*parts[i], 1.f, seconds[i]));
  GM_Utils::COIN(GM_Utils::coin + kReward);
}

void RB_Win::OnX2CoinClick() {
  if (leaving_) return;
  Ref<RB_Win> self = this;
  // leaving_ stays false while the advertisement is up, so one that fails to show leaves both
  // buttons working.
  const bool shown = ADSManager::Instance() &&
                     ADSManager::Instance()->OpenRewardedAd({*this,
                                                             [self] {
                                                               // The player may have gone home meanwhile.
                                                               if (!self || self->leaving_) return;
                                                               RB_Win* w = self.get();
                                                               w->leaving_ = true;
                                                               w->object().SetActive(false);
                                                               GM_Utils::COIN(GM_Utils::coin + kReward);
                                                               RB_GameManager::pLevel(RB_GameManager::level + 1);
                                                               if (auto* gm = RB_GameManager::Instance())
                                                                 gm->Setup(true);
                                                             }},
                                                            false, false);
  if (!shown && Toast::Instance()) Toast::Instance()->Show("ADS is not available");
}

void RB_Win::OnClickNextGame() {
  if (leaving_) return;
  // Set before the 0.1 s tween, or a second tap in that time would raise the level twice.
  leaving_ = true;
  Tweens::Scale(transform(), 1.f, 0.1f).OnComplete([this] {
    OnClose([] {
      RB_GameManager::pLevel(RB_GameManager::level + 1);
      if (auto* gm = RB_GameManager::Instance()) gm->Setup(true);
    });
  });
}

void RB_Win::OnClose(std::function<void()> ac) {
  // Switched off before ac, so the panel is gone when Setup runs.
  object().SetActive(false);
  if (ac) ac();
}

}  // namespace Quorvale::RollBall

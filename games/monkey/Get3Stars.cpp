/*
 * Runs the offer shown before the win popup: its content grows in, a countdown runs, and the
 * stored action goes on when the countdown ends or the player declines. The offer must be filled
 * in before it is activated, since enabling it starts the countdown. An opened advertisement sets
 * `stop`, and its reward opens the win popup with three stars instead of running the action.
 */
#include "games/monkey/Get3Stars.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::Monkey {
using namespace engine;

// The zero scale gives OnEnable's half-second growth its starting point. With stars = 2, list
// entries 0 and 1 turn yellow and entry 2 takes colorDark.
void Get3Stars::SetInformation(int stars, std::function<void()> ac) {
  action = std::move(ac);
  if (content) content->transform().SetLocalScale(0.f);
  if (text) text->SetText("You only get " + std::to_string(stars) + " stars\nWatch a video to get 3 stars now!");
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->color = static_cast<int>(i) < stars ? kYellow : colorDark;
}

void Get3Stars::OnEnable() {
  stop = false;
  // The countdown is keyed by this component and the scaling by the content's transform, so both
  // must be killed before the offer starts over.
  Tweens::Kill(this);
  if (!content) return;
  Transform& t = content->transform();
  Tweens::Kill(&t);
  Tweens::Scale(t, 1.f, 0.5f).OnComplete([this, &t] {
    Image* bar = slider;
    Tweens::Value(
        1.f, 0.f, timeToIgnore,
        [bar](float v) {
          if (bar) bar->fillAmount = v;
        },
        this)
        .SetEase(Ease::Linear)  // the bar runs down evenly
        .OnComplete([this, &t] {
          Tweens::Scale(t, 0.f, 0.5f).OnComplete([this] {
            // An advertisement opened from the offer: only its reward goes on.
            if (stop) return;
            object().SetActive(false);
            if (action) action();
          });
        });
  });
}

void Get3Stars::WatchVideo() {
  if (!ADSManager::Instance()) return;
  // The reward may come after the play scene is gone.
  engine::Ref<Get3Stars> self(this);
  // `stop` is set only when the call answers true; otherwise the countdown goes on and still ends
  // in the action.
  if (ADSManager::Instance()->OpenRewardedAd({*this,
                                              [self] {
                                                if (self) self->Set3Star();
                                              }},
                                             true, false))
    stop = true;
}

void Get3Stars::Set3Star() {
  if (GameManager::Exists())
    GameManager::Instance()->OpenPopupWinGame(Utils::LEVEL_INDEX + 1, 3, Utils::COINTOGET3STAR);
  object().SetActive(false);
}

void Get3Stars::No() {
  stop = true;  // the countdown's end no longer goes on; this does
  Tweens::Kill(this);
  auto done = [this] {
    object().SetActive(false);
    if (action) action();
  };
  // Without content there is nothing to shrink, so the offer closes at once.
  if (!content) {
    done();
    return;
  }
  Tweens::Kill(&content->transform());
  Tweens::Scale(content->transform(), 0.f, 0.5f).OnComplete(done);
}

void Get3Stars::OpenBox3Star(int level, int star, int coin) {
  auto* offer = SceneManager::FindObjectOfType<Get3Stars>(true);
  if (!offer) return;
  offer->SetInformation(star, [level, star, coin] {
    if (GameManager::Exists()) GameManager::Instance()->OpenPopupWinGame(level, star, coin);
  });
  offer->object().SetActive(true);
}

}  // namespace Quorvale::Monkey

/*
 * Shows two advertisement-paid offers and reports level events. Both popups follow one path:
 * OnShow stores the callbacks, clears closing_, pops the content up and binds the buttons. A press
 * then leads to No, or through a rewarded ad to the callback in GetIt, and both end in OnClose.
 * OnClose shrinks the content, hides the object and only then runs the callback it was given.
 */
#include "games/glassdrop/Popups.hpp"

#include "engine/core/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Shardrop {

using engine::Tweens;

namespace {
// Old listeners go first because OnShow binds again at each showing; otherwise, after three
// showings, one press would run the handler three times. A missing button is skipped.
void Bind(engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (!b) return;
  b->onClick.RemoveAllListeners();
  b->onClick.AddListener(std::move(fn));
}
void Pop(engine::Ref<engine::SceneObject>& content) {
  if (!content) return;
  content->transform().SetLocalScale(0.f);
  Tweens::Scale(content->transform(), 1.f, 0.25f);
}
}  // namespace

void SD_GetMoreBall::OnShow(std::function<void()> ac, std::function<void()> aclose) {
  acAddBall = std::move(ac);
  acLose = std::move(aclose);
  closing_ = false;
  object().SetActive(true);
  Pop(content);
  Bind(getIt, [this] { GetIt(); });
  Bind(nothanks, [this] { No(); });
  Bind(close, [this] { No(); });
}

void SD_GetMoreBall::GetIt() {
  if (!ADSManager::Instance()) return;
  // The popup may be gone by the time the ad reports back, so the callback holds a Ref and tests
  // it instead of relying on a bare this.
  engine::Ref<SD_GetMoreBall> self(*this);
  ADSManager::Instance()->OpenRewardedAd({*this,
                                          [self] {
                                            if (!self) return;
                                            if (SoundManager::Instance()) SoundManager::Instance()->Sound_WinGame();
                                            self->OnClose(self->acAddBall);
                                          }},
                                         true, false);
}

void SD_GetMoreBall::No() { OnClose(acLose); }

void SD_GetMoreBall::OnClose(std::function<void()> ac) {
  // One close per showing: a second press while it shrinks runs nothing again.
  if (closing_) return;
  closing_ = true;
  // The object is hidden before the callback runs, so a callback that shows this popup again is
  // not undone by the hide.
  auto done = [this, ac = std::move(ac)] {
    object().SetActive(false);
    if (ac) ac();
  };
  if (content)
    Tweens::Scale(content->transform(), 0.f, 0.2f).OnComplete(done);
  else
    done();
}

// Draws again until the result differs from the current skin: with 3 in use, draws of 3, 3 and 5
// return 5. A current value outside 1..6 accepts the first draw.
int SD_Reward::DrawSkin(int current) {
  int n = 1;
  do n = engine::Random::Range(1, 7);
  while (n == current);
  return n;
}

void SD_Reward::OnShow(std::function<void()> next) {
  ac = std::move(next);
  closing_ = false;
  // Kept in id so that the skin handed over in GetIt is the one pictured here.
  id = DrawSkin(Controller::skin);
  if (reward) reward->SetSprite("ShardSkin/" + std::to_string(id));
  object().SetActive(true);
  Pop(content);
  Bind(getIt, [this] { GetIt(); });
  Bind(nothanks, [this] { No(); });
  Bind(close, [this] { No(); });
}

void SD_Reward::GetIt() {
  if (!ADSManager::Instance()) return;
  engine::Ref<SD_Reward> self(*this);
  ADSManager::Instance()->OpenRewardedAd({*this,
                                          [self] {
                                            if (!self) return;
                                            if (SoundManager::Instance()) SoundManager::Instance()->Sound_WinGame();
                                            // The skin is set before closing starts, so it is in
                                            // place when the stored callback runs.
                                            Controller::SKIN(self->id);
                                            self->OnClose(self->ac);
                                          }},
                                         true, false);
}

// Declining continues with the same callback as accepting; only the skin and the sound are left
// out.
void SD_Reward::No() { OnClose(ac); }

void SD_Reward::OnClose(std::function<void()> next) {
  if (closing_) return;
  closing_ = true;
  auto done = [this, next = std::move(next)] {
    object().SetActive(false);
    if (next) next();
  };
  if (content)
    Tweens::Scale(content->transform(), 0.f, 0.1f).OnComplete(done);
  else
    done();
}

void FirebaseInit::Start() {
  // The check's outcome changes nothing here; the event goes out without waiting for it.
  AnalyticsSink::CheckAndFixDependenciesAsync([](DependencyStatus) {});
  AnalyticsSink::LogEvent("level_start");
}

// Level 10 logs event_level_play_10 and level 12 logs nothing. Level 0 would pass the test too.
void FirebaseInit::Event_Level_Play(int name) {
  if (name % 5 == 0) GM_Firebase::LogEvent("event_level_play_" + std::to_string(name));
}
void FirebaseInit::Event_Level_Completed(int name) {
  if (name % 5 == 0) GM_Firebase::LogEvent("event_level_completed_" + std::to_string(name));
}
void FirebaseInit::Event_Level_Failed(int name) {
  if (name % 5 == 0) GM_Firebase::LogEvent("event_level_failed_" + std::to_string(name));
}

}  // namespace Quorvale::Shardrop

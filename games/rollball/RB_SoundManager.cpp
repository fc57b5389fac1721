/*
 * Fills the clip fields through a coroutine and plays them on two sources: sfx for clicks, slides
 * and bells, ball for the start, roll and win sounds. The public calls pass through Play, which
 * drops a sound whose clip or source is absent, so a call made before loading ends is harmless.
 * Stopping the roll acts on the ball source and leaves sfx playing.
 */
#include "games/rollball/RB_SoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::RollBall {
using namespace engine;

void RB_SoundManager::Start() { LoadSound(); }

void RB_SoundManager::LoadSound() {
  // Halts an earlier load, so two coroutines do not fill the same fields.
  if (loading_) Stop(loading_);
  loading_ = Run(Loading());
}

Sequence RB_SoundManager::Loading() {
  // One clip a frame, so entering the game never stalls on the disk.
  Clip* targets[] = {&slide, &button, &ballroll, &ballstart, &victory, &bells[0], &bells[1], &bells[2]};
  // Paths pair with targets by position, so both arrays must keep the same order and length.
  const char* paths[] = {"rollball/sound/slide",      "rollball/sound/button",  "rollball/sound/ball",
                         "rollball/sound/ball_start", "rollball/sound/victory", "rollball/sound/bell1",
                         "rollball/sound/bell2",      "rollball/sound/bell3"};
  for (size_t i = 0; i < std::size(targets); ++i) {
    *targets[i] = AudioClip::Load(paths[i]);
    co_await NextFrame{};
  }
}

void RB_SoundManager::Play(AudioSource* source, const Clip& clip) {
  if (!GM_Utils::sfx || !clip || !source) return;
  source->PlayOneShot(clip);
}

void RB_SoundManager::ButtonSoundClicked() { Play(sfx, button); }
void RB_SoundManager::SlideSound() { Play(sfx, slide); }
void RB_SoundManager::BellSound(int index) {
  if (index >= 0 && index < static_cast<int>(bells.size())) Play(sfx, bells[static_cast<size_t>(index)]);
}
void RB_SoundManager::StartBallSoundEffect() { Play(ball, ballstart); }
void RB_SoundManager::PlayRollBall() { Play(ball, ballroll); }
void RB_SoundManager::PlaySoundWin() { Play(ball, victory); }

void RB_SoundManager::StopRollBall() {
  if (GM_Utils::sfx && ball) ball->Stop();
}

}  // namespace Quorvale::RollBall

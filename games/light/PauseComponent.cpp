/*
 * Runs the pause panel: parts scale in one by one on opening and out in reverse kind of order on
 * closing, buttons before content. Closing also restarts the clock, and the ways to restart or
 * choose a level close first and act after a short delay.
 */
#include "games/light/PauseComponent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "games/light/PuzzleManager.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void PauseComponent::ShowSoundPicture() {
  if (!btnSound) return;
  btnSound->sprite = PuzzleManager::sound ? soundOn : soundOff;
}

void PauseComponent::OnShow() {
  // The switch may have changed since the panel was last shown.
  ShowSoundPicture();
  shown = true;
  object().SetActive(true);
  auto seq = Tweens::Sequence(&object());
  if (content) {
    Tweens::Kill(content);
    content->SetLocalScale({0, 0, 1});
    seq.Append(Tweens::Scale(*content, 1.f, 0.1f));
  }
  for (Transform* b : btn) {
    Tweens::Kill(b);
    b->SetLocalScale({0, 0, 1});
    seq.Append(Tweens::Scale(*b, 1.f, 0.1f));
  }
}

void PauseComponent::OnClose() {
  // A second tap during the exit would otherwise resume the clock and start another sequence.
  if (!shown) return;
  shown = false;
  if (auto* p = PuzzleManager::Instance()) {
    // Only a request: ResumeClock refuses when the level is won, PAUSE is set, the level failed to
    // load or the controller holds the clock.
    p->ResumeClock();
    p->ShowTutorialLine(true);
  }
  auto seq = Tweens::Sequence(&object());
  for (Transform* b : btn) seq.Append(Tweens::Scale(*b, 0.f, 0.1f));
  if (content) seq.Append(Tweens::Scale(*content, 0.f, 0.1f));
  seq.AppendCallback([this] { object().SetActive(false); });
}

void PauseComponent::Restart() {
  OnClose();
  Tweens::DelayedCall(object(), 0.1f, [this] { ways.ResetGame(); });
}

void PauseComponent::LevelSelect() {
  OnClose();
  Tweens::DelayedCall(object(), 0.3f, [this] { ways.OnShowLevelSelect(); });
}

void PauseComponent::SoundBtn() {
  // The switch is set and stored first, because the picture is chosen from its new value.
  PuzzleManager::SOUND(!PuzzleManager::sound);
  ShowSoundPicture();
}

void PauseComponent::Home() { ways.BackMENU(); }

}  // namespace Quorvale::Brenlow::Puzzle::UI

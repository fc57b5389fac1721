/*
 * Shows and closes the lose panel, with `shown` deciding whether a loss is still to be reported
 * and whether replay is accepted. Replay and home leave through `ways`.
 */
#include "games/light/LoseComponent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/light/PanelAnimation.hpp"
#include "games/light/PanelEffects.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/SoundManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void LoseComponent::OnShow() {
  // One loss per attempt, however the offer ended.
  if (shown) return;
  GM_Firebase::Firebase_OnLoseGame(PuzzleManager::kAnalyticsName, PuzzleManager::lv);
  if (auto* s = SoundManager::Instance()) s->LoseSound();
  if (auto* p = PuzzleManager::Instance()) {
    p->StopClock();
    // PAUSE blocks taps and also makes ResumeClock refuse, until SetUp clears it for the next
    // attempt.
    p->PAUSE = true;
  }
  shown = true;
  object().SetActive(true);
  PanelAnimation::InOneAfterAnother(object(), {{particle, 0.1f}, {content, 0.2f}, {replay, 0.2f}});
  if (auto* rt = object().GetComponent<RectTransform>()) PanelEffects::PlayLose(*rt);
}

void LoseComponent::OnClose() {
  shown = false;
  PanelAnimation::OutTogether(object(), {{particle, 0.1f}, {content, 0.2f}, {replay, 0.2f}}, [this] {
    // If the panel is shown again during the 0.2 second exit, `shown` is true by now and the panel
    // stays active.
    if (!shown) object().SetActive(false);
  });
}

void LoseComponent::Replay() {
  // A second tap while the panel scales out must not reset the game twice.
  if (!shown) return;
  OnClose();
  ways.ResetGame();
}

void LoseComponent::Home() { ways.BackMENU(); }

}  // namespace Quorvale::Brenlow::Puzzle::UI

/*
 * Shows the result of a won level and leads to the next one. OnShow stops the clock, fills in the
 * texts and brings the parts in one by one; both buttons end in Continue, which closes the panel,
 * raises the level and joins the game.
 */
#include "games/light/WinComponent.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/PanelAnimation.hpp"
#include "games/light/PanelEffects.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/SoundManager.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

void WinComponent::OnShow() {
  // Reports the level just won, as lv is raised only later, in Continue.
  GM_Firebase::Firebase_OnWinGame(PuzzleManager::kAnalyticsName, PuzzleManager::lv);
  if (auto* s = SoundManager::Instance()) s->WinSound();
  if (auto* p = PuzzleManager::Instance()) p->StopClock();
  if (counting) counting->text = "COUNTING: " + std::to_string(PuzzleManager::counting);
  // The same panel serves every win; left set, this would make Continue ignore the buttons next
  // time.
  leaving_ = false;
  shown = true;
  object().SetActive(true);
  // Drawn at random on each opening, not worked out from the move count.
  const int r = Random::Range(70, 100);
  if (yoloText) yoloText->text = "Your solution beat <color=cyan>" + std::to_string(r) + "</color> % players";
  PanelAnimation::InOneAfterAnother(
      object(), {{particle, 0.1f}, {content, 0.2f}, {yoloPlayer, 0.3f}, {nextBtn, 0.2f}, {watchAds, 0.2f}});
  if (auto* rt = object().GetComponent<RectTransform>()) PanelEffects::PlayWin(*rt);
}

void WinComponent::OnClose() {
  shown = false;
  PanelAnimation::OutTogether(
      object(), {{particle, 0.1f}, {content, 0.2f}, {yoloPlayer, 0.3f}, {nextBtn, 0.2f}, {watchAds, 0.2f}},
      [this] { object().SetActive(false); });
}

void WinComponent::Continue() {
  if (leaving_) return;
  leaving_ = true;
  OnClose();
  // JoinGame takes no level, so this comes first: after winning 7, lv is 8 when the game is
  // joined.
  PuzzleManager::LEVEL(PuzzleManager::lv + 1);
  ways.JoinGame();
}

void WinComponent::ContinueOnClick() { Continue(); }
void WinComponent::OnADSClicked() { Continue(); }

}  // namespace Quorvale::Brenlow::Puzzle::UI

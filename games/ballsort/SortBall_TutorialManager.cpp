/*
 * Runs a two-step tap lesson over a static event, which each listening tube answers only for its
 * own ID. Both tubes are registered before the first step is raised, since it must find its
 * listener. That step carries a callback which raises the second.
 */
#include "games/ballsort/SortBall_TutorialManager.hpp"

#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_TubeAgent.hpp"

namespace Quorvale::SortBall {

void SortBall_TutorialManager::SetTextHeaderForTutorial(const std::string& text) {
  if (tutorialHeader) tutorialHeader->SetText(text);
}

void SortBall_TutorialManager::RegisTubeInTutorialForLevel1(SortBall_TubeAgent& tub1, SortBall_TubeAgent& tub2) {
  for (SortBall_TubeAgent* t : {&tub1, &tub2}) {
    t->SetTutorial(true);
    t->ListenToTutorial(EventTapTube);
  }
  if (EventTapTube.count() == 0) return;
  // Only the number is captured, so the callback does not hold a reference to the tube.
  int second = tub2.ID;
  EventTapTube.Invoke(tub1.ID, "Click to select", [second] {
    if (EventTapTube.count() > 0) EventTapTube.Invoke(second, "Click to move", [] {});
  });
}

}  // namespace Quorvale::SortBall

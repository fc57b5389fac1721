// The interface controller's dialogs around advertisements and rating, the main menu with its demo
// stroke, and the loss panel.
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/HubLink.hpp"
#include "games/dotpath/Line.hpp"
#include "games/dotpath/ParseToLevel.hpp"
#include "games/dotpath/UIController.hpp"

namespace Trazel {
using namespace engine;

void UIController::OpenDialogUIStartAd() {
  if (game) game->start = false;
  SetActive(uiStartAd, true);
  Tweens::DelayedCall(*this, 0.2f, [this] { Open(uiStartAd, 0.5f); });
}

void UIController::StartAd() {
  // Play is released at the press; whichever dialog follows, the reward or the missing
  // advertisement, holds it again.
  InputBackIfInGame();
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SlideY(uiStartAd, -1100, 0.5f);
    Ref<UIController> self = this;
    const bool shown = HubLink::OpenRewardedAd({*this, [self] {
                                                  // Run by the advertising manager in a later frame: the game may have
                                                  // closed meanwhile.
                                                  UIController* c = self.get();
                                                  if (!c || !c->game) return;
                                                  c->game->coin += c->game->HintCost;
                                                  c->game->setLevelText();
                                                  c->OpenDialogEndAds();
                                                }});
    // Hidden in the same step, so the slide above is not seen; it only takes the panel back to its
    // parked place.
    SetActive(uiStartAd, false);
    // No advertisement ready: say so, rather than closing the offer without a word.
    if (!shown) OpenDialogNotAvailableADS();
  });
}

void UIController::CloseDialogUIStartAd() {
  InputBackIfInGame();
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SlideY(uiStartAd, -1100, 0.5f);
    SetActive(uiStartAd, false);
  });
}

void UIController::OpenDialogEndAds() {
  if (game) game->start = false;
  if (confetti) {
    confetti->SetActive(false);
    confetti->SetActive(true);
  }
  Open(endAds, 0.5f);
}

void UIController::CloseDialogEndAds() {
  InputBackIfInGame();
  Tweens::DelayedCall(*this, 0.2f, [this] { Close(endAds, -1200, 0.5f); });
}

void UIController::OpenDialogRateMe() {
  if (game && game->isInGame) game->start = false;
  SetActive(rateMe, true);
  Tweens::DelayedCall(*this, 0.2f, [this] { Open(rateMe, 0.4f); });
}

void UIController::CloseDialogRateMe() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    Close(rateMe, -1100, 0.5f);
    // Play comes back with the closing slide, 0.2 seconds after the press, not at the press as in
    // the advertisement dialogs.
    InputBackIfInGame();
  });
}

void UIController::OpenDialogNotAvailableADS() {
  if (game) game->start = false;
  Open(notAvailableAds, 0.5f);
}

void UIController::CloseDialogNotAvailableADS() {
  InputBackIfInGame();
  Tweens::DelayedCall(*this, 0.2f, [this] { Close(notAvailableAds, -1100, 0.5f); });
}

void UIController::ClickPlayGame() {
  if (!game) return;
  // PlayDemo's stroke runs as a sequence on this controller, so this stops the demo before the
  // menu leaves.
  StopAllSequences();
  SetActive(selectLevel, true);
  game->start = false;
  game->setLevelText();
  Tweens::DelayedCall(*this, 0.1f, [this] {
    if (game->isFirstTime) {
      game->isFirstTime = false;
      // The first press skips the level choice: ShowLevel1 sets level 1, and the slide in OpenGame
      // ends in LevelStart, which reads that level.
      ShowLevel1();
      OpenGame();
    } else {
      game->start = false;
      SlideY(mainMenu, 1000, 0.5f, [this] {
        SlideX(selectLevel, 0, 0.5f);
        SetActive(mainMenu, false);
        SetActive(demo, false);
      });
    }
  });
}

void UIController::ClickToLevel1() {
  if (!game) return;
  StopAllSequences();
  SetActive(playUI, true);
  game->isInGame = true;
  Tweens::DelayedCall(*this, 0.2f, [this] {
    // ShowLevel1 must come first: it sets the level that LevelStart reads and clears start, which
    // LevelStart sets at its end. The other way round, play would stay held.
    ShowLevel1();
    LevelStart();
  });
}

void UIController::ShowLevel1() {
  game->level = 1;
  game->setLevelText();
  SlideY(mainMenu, 1000, 0.5f, [this] {
    SetActive(mainMenu, false);
    SetActive(demo, false);
  });
  PlaceX(playUI, 0);
  game->start = false;
}

namespace {
// Dots of the demo stroke, as children counted from 1, and the line's points in local units.
constexpr int kDemoDots[5] = {2, 1, 4, 7, 8};
// Point i goes with entry i of kDemoDots, so both need the same length and order: child 4, third
// in the list, goes with (3, -68).
constexpr float kDemoPath[5][2] = {{-80, 0}, {-80, -68}, {3, -68}, {80, -68}, {80, 0}};
}  // namespace

void UIController::PlayDemo() {
  SceneObject* d = demo ? demo : SceneManager::Find("Demo", true);
  if (!d || d->children().empty()) return;
  LineRenderer* lr = d->children().back()->GetComponent<LineRenderer>();
  if (lr) lr->SetPositionCount(0);
  ParseToLevel::parseToLevel("1");  // read as the menu always has; its cells are not used
  std::vector<SceneObject*> dots;
  for (int child : kDemoDots) {
    // A missing child is kept as a null entry, not left out, so the indexes still match kDemoPath.
    // With six children, dots 7 and 8 become null and their line points are still drawn.
    SceneObject* o = child <= static_cast<int>(d->children().size()) ? d->children()[child - 1].get() : nullptr;
    dots.push_back(o);
    if (!o) continue;
    if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = demoFree;
    // Ends the endless swelling left by an earlier run, which would otherwise keep changing the
    // scale reset below. The pulses name the transform as their target, so this reaches them too.
    Tweens::Kill(&o->transform());
    o->transform().SetLocalScale({1, 1, 1});
  }
  StopAllSequences();
  // The values come in as parameters because a coroutine copies those into its frame; captures
  // would live in the lambda object, which is gone after this statement while the stroke is still
  // waiting.
  Run([](UIController* self, std::vector<SceneObject*> stroke, LineRenderer* line) -> Sequence {
    auto pulseOnce = [self](SceneObject* o) {
      if (!o) return;
      Tweens::Sequence(o)
          .Append(Tweens::Scale(o->transform(), 1.2f, 0.1f))
          .Append(Tweens::Scale(o->transform(), 1.f, 0.1f))
          .SetTarget(&o->transform());
      if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->sprite = self->demoVisited;
    };
    // The first point is laid before the loop, which adds points only from i = 1 on: five in all,
    // with no duplicate.
    if (line) line->AddPosition({kDemoPath[0][0], kDemoPath[0][1], 0});
    pulseOnce(stroke[0]);
    for (size_t i = 0; i < stroke.size(); ++i) {
      pulseOnce(stroke[i]);
      if (line && i > 0) line->AddPosition({kDemoPath[i][0], kDemoPath[i][1], 0});
      if (self->fingerPoint)
        Tweens::LocalMove(self->fingerPoint->transform(), {kDemoPath[i][0], kDemoPath[i][1], 0}, 0.1f);
      co_await Wait{0.1f};
    }
    // Reached after the last of five 0.1-second waits. Loops of -1 do not end by themselves; the
    // Kill at the next PlayDemo stops them.
    for (SceneObject* o : stroke)
      if (o) Tweens::Scale(o->transform(), 1.2f, 0.2f).SetLoops(-1, LoopType::Yoyo);
  }(this, dots, lr));
}

void UIController::OnLoseGame() {
  if (game) HubLink::OnLoseGame("Trazel", game->level);
  SlideX(winGameUI, 0, 0.5f);
}

void UIController::CloseLoseGame() { SlideX(winGameUI, 500, 0.5f); }

}  // namespace Trazel

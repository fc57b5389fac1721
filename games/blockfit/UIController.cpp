/*
 * Handles the game screen's buttons, score popup and tutorial panel. The tutorial text is typed
 * out by a sequence whose handle is kept, so a new text can stop the old one.
 */
#include "games/blockfit/UIController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/blockfit/BlockFitHub.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

void UIController::ReplayGame() {
  if (boardManager) boardManager->ReplayGame();
}

void UIController::Home() { ReturnToHub(); }

void UIController::Rate() {
  // The store page by its web address: a "market://" address opens nothing off the phone.
  Url::Open(AppInfo::StorePageUrl());
  GM_Utils::SHOWRATEME = true;
  Store::SetInt(GM_Utils::RATE, 1);
}

void UIController::Share() { ShareSheet::ShareText("Block Puzzle", AppInfo::StorePageUrl()); }

void UIController::PopupAnim(int points) {
  if (animScoreText) animScoreText->SetText("+" + std::to_string(points));
  if (animScore) {
    animScore->object().SetActive(true);
    animScore->SetTrigger("Anim");
  }
}

void UIController::SetTutorialText(const std::string& text) {
  if (!TutorialText) return;
  // Without this, an earlier sequence would go on writing its own text over the new one.
  Stop(typing_);
  TutorialText->SetText(text);
  if (!text.empty()) typing_ = Run(ActionChu(text));
}

// The text is taken by value because the sequence outlives the call that started it, and a
// reference could dangle after the first wait.
Sequence UIController::ActionChu(std::string text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    // Whole UTF-8 characters, one at a time.
    std::size_t n = 1;
    // Plain char may be signed, which would make lead bytes negative and fail these tests. A lead
    // byte of 0xC3 gives n = 2, 0xE2 gives 3.
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    shown += text.substr(i, n);
    i += n;
    if (TutorialText) TutorialText->SetText(shown);
    // No wait follows the last character.
    if (i < text.size()) co_await Wait{kTypingStep};
  }
}

void UIController::SetOffTutorial() {
  if (!TutorialOb || !TutorialOb->activeSelf()) return;
  auto* rt = TutorialOb->GetComponent<RectTransform>();
  if (!rt) {
    TutorialOb->SetActive(false);
    return;
  }
  // The panel may be destroyed during the half-second slide, so the callback tests a Ref before
  // hiding it.
  Ref<SceneObject> panel(TutorialOb);
  Tweens::AnchorY(*rt, 1000.f, 0.5f).OnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

}  // namespace Quorvale::BlockFit

/*
 * Fills the pause panel whenever it is enabled and animates its three buttons, which start at
 * nothing, grow in and then pulse until the panel is disabled. Replay and Home hand over to the
 * GameManager, while Resume unpauses its level and closes the panel itself.
 */
#include "games/monkey/PopUpPauseGame.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/GameManager.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
// Null when there is no manager, so callers check the result.
GameManager* GM() { return GameManager::Exists() ? GameManager::Instance() : nullptr; }
}  // namespace

void PopUpPauseGame::Hide() {
  for (Transform* b : {ContinueBtn, RestartBtn, HomeBtn})
    if (b) {
      // The pulse loops without end; left running, it would overwrite the zero scale.
      Tweens::Kill(b);
      b->SetLocalScale(0.f);
    }
}

// The first activation's Start comes after its OnEnable: only the scales, so the pop-in runs on.
void PopUpPauseGame::Start() {
  for (Transform* b : {ContinueBtn, RestartBtn, HomeBtn})
    if (b && !Tweens::IsTweening(b)) b->SetLocalScale(0.f);
}

void PopUpPauseGame::OnEnable() {
  Hide();
  GameManager* gm = GM();
  if (image && gm && gm->background && gm->background->sprite) image->sprite = gm->background->sprite;
  if (gold_) gold_->SetText(std::to_string(Utils::COINPLAY));
  // LEVEL_INDEX counts from 0, so index 0 reads LEVEL 1.
  if (levelText) levelText->SetText("LEVEL " + std::to_string(Utils::LEVEL_INDEX + 1));
  const float times[] = {0.3f, 0.4f, 0.5f};
  Transform* buttons[] = {ContinueBtn, RestartBtn, HomeBtn};
  for (int i = 0; i < 3; ++i) {
    Transform* b = buttons[i];
    if (!b) continue;
    // The three start together and differ only in duration, which makes them land in turn. The
    // pulse waits for the growth to finish, so the two never scale a button at once.
    Tweens::Scale(*b, 1.f, times[i]).OnComplete([b] { Tweens::Scale(*b, 1.05f, 0.5f).SetLoops(-1, LoopType::Yoyo); });
  }
}

void PopUpPauseGame::OnDisable() { Hide(); }

void PopUpPauseGame::Resume() {
  GameManager* gm = GM();
  if (gm && gm->level()) gm->level()->pause = false;
  Tweens::DelayedCall(*this, 0.1f, [this] {
    // Fetched again rather than captured, since the manager may have gone during the delay.
    GameManager* g = GM();
    if (g && g->InGameCanvas) g->InGameCanvas->SetActive(true);
    object().SetActive(false);
  });
}

void PopUpPauseGame::Replay() {
  if (GameManager* gm = GM()) gm->LoadLevel();
}

void PopUpPauseGame::Home() {
  if (GameManager* gm = GM()) gm->Home();
}

}  // namespace Quorvale::Monkey

/*
 * Tells the player that a level could not be loaded and offers a way past it.
 */
#include "games/light/LevelErrorPanel.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/rules/LightLevel.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {

void LevelErrorPanel::OnShow(int level) {
  shown = true;
  object().SetActive(true);
  const bool next = level < kMaxLevel;
  if (message)
    message->SetText("Level " + std::to_string(level) + " could not be loaded." +
                     (next ? "\nPlay the next level, or go home." : ""));
  if (nextButton) nextButton->SetActive(next);
}

void LevelErrorPanel::Next() {
  // Guards both a second press after closing and a step beyond the last level.
  if (!shown || PuzzleManager::lv >= kMaxLevel) return;
  shown = false;
  object().SetActive(false);
  // The level is set before JoinGame, which takes no argument to say which one to play.
  PuzzleManager::LEVEL(PuzzleManager::lv + 1);
  ways.JoinGame();
}

void LevelErrorPanel::Home() { ways.BackMENU(); }

}  // namespace Quorvale::Brenlow::Puzzle::UI

/*
 * Passes the play screen's hint and restart presses to the Line, Board and GameManager singletons
 * and writes the level label, doing nothing where one is missing.
 */
#include "games/dotpath/UIButton.hpp"

#include "engine/ui/Text.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/Line.hpp"

namespace Trazel {

void UIButton::ShowHint() {
  Line* line = Line::Instance();
  if (line && !line->isHinted()) line->StartHintLine();
}

void UIButton::ResetBoard() {
  GameManager* game = GameManager::Instance();
  // Restart works only while play runs; a dialog that has cleared start blocks it too.
  if (!game || !game->start) return;
  if (Board* board = Board::Instance()) board->ResetBoard();
  if (Line* line = Line::Instance()) line->ResetLine();
}

void UIButton::setText() {
  GameManager* game = GameManager::Instance();
  if (levelText && game) levelText->SetText("Level: " + std::to_string(game->level));
}

}  // namespace Trazel

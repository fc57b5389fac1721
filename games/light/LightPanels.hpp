#pragma once
// The light game's screen and panels, built under its canvas.
namespace engine {
class SceneObject;
}

namespace Quorvale::Brenlow::Puzzle {
class PuzzleManager;
namespace UI {
class UIController;
}

// The game screen (pause, level name, clock, move count, skip, tutorial text) and every panel,
// wired to `ui` and `pm`.
void BuildLightScreen(engine::SceneObject& canvas, UI::UIController& ui, PuzzleManager& pm);

}  // namespace Quorvale::Brenlow::Puzzle

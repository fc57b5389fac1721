#pragma once
// A monkey level's template read back into the rules' Layout: from the instantiated objects
// (world points through their transforms, so mirrored or moved parents are allowed) and their
// components' editor values. The writer is rules/MonkeyTemplate.hpp.
//
// The tree (every part optional unless named):
//   root "Level n": LevelManager, GameController {timeBtwClick, rope, movementRink, startPos,
//     barBeginMonkeyLeft/Right, barEndMonkeyLeft/Right, car}           (required)
//   the objects those name: the post, the bar ends, "Rope" (RopeSystem {ObjectMask, startPos,
//     rinkMovement}, an edge trigger), "RopeEnd" (RinkMovement {speed, radius, targetLayer}, a
//     dynamic body without gravity), the car under a holder whose x scale gives its direction
//   the target: the object on RinkMovement.targetLayer with a circle collider (its radius)
//   obstacles: polygon colliders on "Obstacle"; pegs: circle colliders with Hock (the radius is
//     the circle's times the magnitudes of the x scales above it)
//   saws: SlideSaw with a circle; trapped monkeys: RescueMovement on "Enemy", in tree order, a
//     BongBayKhi's rescuePerson held by a balloon; the hazards by their components.
#include <string>
#include <string_view>

#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Monkey {

struct TemplateLevel {
  Layout layout;
  Tuning tuning;
};

// Reads the level from a built tree (detached or in a scene).
ReadResult<TemplateLevel> ReadLevelObjects(const engine::SceneObject& root);
// Builds template text into a detached root and reads it; any template error refuses it, with the
// error (file, object and field) as the reason. Registers the level parts first.
ReadResult<TemplateLevel> ReadTemplateText(std::string_view text, const std::string& label);

}  // namespace Quorvale::Monkey

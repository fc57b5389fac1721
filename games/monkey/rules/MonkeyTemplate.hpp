#pragma once
// A level layout written as the engine's object template ("Level n": the level's objects as
// children with their transforms, layers, colliders and the game's components). The game reads it
// back from the instantiated objects (games/monkey/LevelTemplate.hpp); the writer is plain JSON so
// the level tool needs no engine to write one.
//
// Every point is written so that the objects' world transforms give back the same floats: parents
// sit at the origin unturned, an obstacle's points are local to its centre on a 1/64 grid (a
// subtraction and addition that are exact for points of a level's size), angles are the objects'
// own z rotations.
#include <string>

#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyRound.hpp"

namespace Quorvale::Monkey {

// The template's text; the root takes its name from the file ("Level n"). Of the tuning, the
// components carry the end's drag gain and target radius (RinkMovement.speed, .radius), the
// monkeys' sliding speed (RescueMovement.speed) and the held finger's interval
// (GameController.timeBtwClick).
std::string WriteTemplate(const Layout& layout, const Tuning& tuning = {});
// Whether the text is a template (an object tree) rather than the older flat layout.
bool IsTemplateText(const std::string& text);
// Two layouts with the very same values (compared as the flat layout writes them).
bool SameLayout(const Layout& a, const Layout& b);

}  // namespace Quorvale::Monkey

#pragma once
// The shooter's pure rules: how a touch turns the arm, how a bullet bounces, which impacts kill or
// break, how hits bleed, how bullets are counted per level and which record comes next.
#include <functional>
#include <optional>
#include <string>

namespace Quorvale::Gunwick::Rules {

struct V2 {
  float x = 0, y = 0;
};

// The arm's pose for a touch: the body's y angle (0 or 180) and the pivot's Euler angles.
struct Aim {
  float bodyY = 0;
  float ex = 0, ey = 0, ez = 0;
  float angle = 0;  // a: atan2 in degrees + 90 - 3
};
Aim AimAt(V2 pivot, V2 touch);

// v reflected about the unit normal n: v - 2 (v . n) n.
V2 Reflect(V2 v, V2 n);

// A body part dies above this relative speed.
constexpr float kPartKillSpeed = 3.5f;
// A plain crate breaks at this relative speed or more.
constexpr float kCrateBreakSpeed = 8.f;
// A TNT crate fires above this relative speed (unless only a switch may fire it).
constexpr float kTntFireSpeed = 3.f;
inline bool PartDies(float relativeSpeed) { return relativeSpeed > kPartKillSpeed; }
inline bool CrateBreaks(float relativeSpeed) { return relativeSpeed >= kCrateBreakSpeed; }
inline bool TntFires(float relativeSpeed, bool isButton) { return relativeSpeed > kTntFireSpeed && !isButton; }

// What a counted hit leaves: hits 1-3 bleed silently, 4-6 with a sound, later ones not at all.
enum class Blood { None, Silent, WithSound };
Blood BloodFor(int shot);

// Bullets of a level: the shots it needs plus a margin that shrinks with the level number (1-based).
int BulletsFor(int levelNumber, int shots);

// The record played after advancing to `newLevelIndex`: in order while records last, then a draw
// from 0 to count - 1 by `draw(count)`.
int NextRealIndex(int newLevelIndex, int recordCount, const std::function<int(int)>& draw);

// A gun id as the shop and the wheel pass it: decimal text between blanks; none otherwise.
std::optional<int> ParseGunId(const std::string& text);

}  // namespace Quorvale::Gunwick::Rules

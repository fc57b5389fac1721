/*
 * Draws one tile from the state held in the rules' board. The accessors look that state up afresh,
 * so callers change the rules first and then call Move, OnStartClicked or OnBackRotate to bring
 * the picture into line. isShuff marks a turn in progress and keeps a second tap from starting
 * another.
 */
#include "games/rollball/RB_Tile.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "games/rollball/rules/RB_Board.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kTurnSeconds = 0.1f;
}  // namespace

// Multiplies the cell by the pitch and takes off the board offset. With SIZEOFUNIT 250 the pitch
// is 2.5, so cell (2, 1) lies at (5, 2.5) less the offset.
Vec2 RB_Tile::CellCorner(int32_t x, int32_t y) {
  const float unit = CONFIG::SIZEOFUNIT / 100.f;
  return Vec2{x * unit, y * unit} - CONFIG::offset;
}

void RB_Tile::Start() {
  if (!sr) sr = object().GetComponent<SpriteRenderer>();
}

// Returns a reference into the board's vector, so do not hold it across a rebuild of the board.
const RB_TileState& RB_Tile::state() const {
  static const RB_TileState kNone{};
  if (!board || boardIndex < 0 || static_cast<size_t>(boardIndex) >= board->tiles.size()) return kNone;
  return board->tiles[static_cast<size_t>(boardIndex)];
}

int32_t RB_Tile::ID() const { return state().id; }
int32_t RB_Tile::X() const { return state().X; }
int32_t RB_Tile::Y() const { return state().Y; }
int32_t RB_Tile::type() const { return state().type; }
const std::array<int, 4>& RB_Tile::direction() const { return state().direction; }
bool RB_Tile::locked() const { return state().locked; }
bool RB_Tile::finishTile() const { return state().finishTile; }
int32_t RB_Tile::forceDirect() const { return state().forceDirect; }

// The codes run left, right, down, up, which is not the order of the direction() array. Other
// values show no mark.
void RB_Tile::SetForceDirection(int32_t value) {
  SceneObject* mark = nullptr;
  switch (value) {
    case 1:
      mark = left;
      break;
    case 2:
      mark = right;
      break;
    case 3:
      mark = down;
      break;
    case 4:
      mark = up;
      break;
    default:
      return;
  }
  // The rules' board keeps the arrow's side; a template without the named mark shows none.
  if (mark) mark->SetActive(true);
}

void RB_Tile::SetSprite(const SpriteRef& lockedSprite, const SpriteRef& unlockedSprite, bool lockedState) {
  if (!sr) sr = object().GetComponent<SpriteRenderer>();
  if (sr) sr->sprite = lockedState ? lockedSprite : unlockedSprite;
}

void RB_Tile::Move(bool sound) {
  const Vec2 to = CellCorner(X(), Y());
  // Ends the previous slide first, so a quick undo does not leave two tweens pulling at one
  // transform.
  Tweens::Kill(&transform(), true);
  Tweens::Move(transform(), {to.x, to.y, 0}, kSlideSeconds).SetEase(Ease::Linear);
  if (sound)
    if (auto* s = RB_SoundManager::Instance()) s->SlideSound();
}

void RB_Tile::OnStartClicked() {
  if (!canRotate || isShuff) return;
  isShuff = true;
  if (rotateTransform) {
    // Clockwise on screen is a negative angle: the rules' turn, reached from the resting angle.
    const float from = rotateTransform->localRotation();
    // Whole circles are taken off or added until the target lies below the current angle by at
    // most 360. From -270 with the turns back at 0, the target 0 becomes -360, a quarter turn
    // clockwise instead of three back.
    float to = RestAngle();
    while (to >= from) to -= 360.f;
    while (to < from - 360.f) to += 360.f;
    turn_ = Tweens::Rotate(*rotateTransform, to, kTurnSeconds).OnComplete([this] { isShuff = false; });
  } else {
    // With no turning part there is no tween to clear the flag, so it is cleared here.
    isShuff = false;
  }
  if (auto* s = RB_SoundManager::Instance()) s->SlideSound();
}

void RB_Tile::OnBackRotate() {
  if (!canRotate) return;
  // A running turn must end before the angle is set, or it would write over it.
  if (turn_) turn_.Kill(true);
  isShuff = false;
  if (rotateTransform) rotateTransform->SetLocalRotation(RestAngle());
}

float RB_Tile::RestAngle() const { return -90.f * static_cast<float>(state().quarterTurns); }

}  // namespace Quorvale::RollBall

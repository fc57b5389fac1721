/*
 * Finds the collider under the pointer each frame, hands a held press to its Point and checks the
 * board for a win on release.
 */
#include "games/dotpath/TouchController.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/Point.hpp"

namespace Trazel {
using namespace engine;

void TouchController::Update() {
  GameManager* game = GameManager::Instance();
  Camera* cam = Camera::main();
  if (!game || !game->start || !cam) return;
  const Vec2 world = cam->ScreenToWorldPoint(Input::mousePosition());
  // The zero direction makes the ray a test of the single point under the finger.
  RaycastHit2D hit = Physics2D::Raycast(world, {0, 0});
  if (Input::GetMouseButton(0) && hit)
    if (Point* p = hit.collider->object().GetComponent<Point>()) p->Touch();
  Board* board = Board::Instance();
  if (Input::GetMouseButtonUp(0) && board && board->CheckWin()) {
    game->OverInvoke();
    // Clearing start makes the next Update return early, so one win is announced once.
    game->start = false;
  }
}

}  // namespace Trazel

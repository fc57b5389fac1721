// The manager's per-frame input, the walk after every release and the ball's run.
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/rollball/RB_Config.hpp"
#include "games/rollball/RB_GameManager.hpp"
#include "games/rollball/RB_SoundManager.hpp"
#include "games/rollball/RB_Tile.hpp"
#include "games/rollball/RB_UIController.hpp"

namespace Quorvale::RollBall {
using namespace engine;

namespace {
// Sorting order for tiles that drop away; DropOffPathTiles gives their child sprites one more.
constexpr int kFallingOrder = 5;
}

// Runs Press, Hold and Release in that order within one frame, so a press and its release in the
// same frame still work. After a win it returns at once, which freezes the board while the ball
// rolls.
void RB_GameManager::Update() {
  if (isWin) return;
  if (!camera_) camera_ = Camera::main();
  if (!camera_) return;
  const Vec2 p = camera_->ScreenToWorldPoint(Input::mousePosition());
  UpdateTutorialHand();
  if (Input::GetMouseButtonDown(0)) {
    // A press over the UI does not reach Press, so it selects no tile.
    if (EventSystem::IsPointerOverGameObject()) return;
    Press(p);
  }
  if (Input::GetMouseButton(0)) Hold(p);
  if (Input::GetMouseButtonUp(0)) Release(p);
}

// Records where the press began and which tile it took. Release measures a tap from pressPos_,
// while Hold measures a drag from lastPos. A locked tile can be selected too, but Hold will not
// slide it.
void RB_GameManager::Press(Vec2 p) {
  if (isWin) return;
  slidThisPress_ = false;
  pressPos_ = p;
  Collider2D* hit = Physics2D::OverlapPoint(p);
  RB_Tile* tile = hit ? hit->object().GetComponent<RB_Tile>() : nullptr;
  if (!tile || tile->boardIndex < 0) return;
  // During the tutorial just the front step's tile answers; with no steps left, nothing can be
  // picked while the flag is on.
  if (CONFIG::isInTutorial && (tutorials.empty() || tutorials.front().tile != tile)) return;
  selected = tile;
  if (!tile->locked()) lastPos = p;
}

void RB_GameManager::Hold(Vec2 p) {
  if (isWin || !selected || selected->locked() || isMoving) return;
  const float d = Vec2::Distance(lastPos, p);
  if (!RB_Board::IsDragStep(d, sizeOfUnit)) return;
  // Set before the rules are asked and cleared on release, so one press tries one slide, even when
  // the rules refuse it.
  isMoving = true;
  direction = GetDragDirection(p - lastPos);
  RB_Tile& tile = *selected;
  const std::optional<RB_Move> move = rules.Interpret({tile.boardIndex, direction});
  if (!move || !rules.Apply(*move)) return;
  // Move reads its target cell from the rules' board, so Apply has to come first.
  tile.Move(true);
  lastPos = tile.GetPosInBoard();
  slidThisPress_ = true;
  if (ui) ui->UpdateMovementCount(static_cast<int>(MoveCount()));
  AfterSlide(tile);
}

// Finishes the front tutorial step when the slid tile has reached its target. A slide to another
// cell leaves the step waiting.
void RB_GameManager::AfterSlide(RB_Tile& tile) {
  if (!CONFIG::isInTutorial || tutorials.empty()) return;
  const Movement& m = tutorials.front();
  // The target's row counts from the other end of the board: with a HEIGHT of 4, a tile at Y 0
  // matches targetY 3.
  if (tile.X() != m.targetX || HEIGHT - 1 - tile.Y() != m.targetY) return;
  tutorials.erase(tutorials.begin());
  if (tutorials.empty()) {
    if (handTutorial) handTutorial->SetActive(false);
  } else {
    tutorials.front().ShowTutorial(handTutorial);
  }
}

// Ends the press: tries a turn if it was a tap, then looks for a finished path. Hold has already
// applied a slide, so a win by sliding is also found here, once the button is up.
void RB_GameManager::Release(Vec2 p) {
  if (isWin || !selected) {
    isMoving = false;
    selected = nullptr;
    return;
  }
  RB_Tile& tile = *selected;
  // Travel from the press point: a press that slid, or wandered, is no tap.
  // A tile still turning takes no tap.
  const std::optional<RB_Move> turn =
      !slidThisPress_ && RB_Board::IsTap(Vec2::Distance(pressPos_, p), sizeOfUnit) && !tile.isShuff
          ? rules.Interpret({tile.boardIndex, std::nullopt})
          : std::nullopt;
  if (turn && rules.Apply(*turn)) {
    tile.OnStartClicked();
    if (ui) ui->UpdateMovementCount(static_cast<int>(MoveCount()));
  }
  CheckPath();
  isMoving = false;
  selected = nullptr;
}

// Takes the last action back in the rules first, then lets the tile redraw itself from them: a
// slide returns without sound, a turn snaps. After a win nothing is undone.
void RB_GameManager::OnPreviousMovement() {
  if (!isWin) {
    if (auto a = rules.Undo()) {
      if (RB_Tile* tile = TileOf(a->tile)) {
        if (a->kind == RB_Board::Action::Kind::Slide)
          tile->Move(false);
        else
          tile->OnBackRotate();
      }
    }
  }
  if (ui) ui->UpdateMovementCount(static_cast<int>(MoveCount()));
}

void RB_GameManager::CheckPath() {
  auto walk = rules.Walk();
  isWin = walk.has_value();
  if (isWin) StartRun(*walk);
}

void RB_GameManager::StartRun(const std::map<int, int>& walk) {
  Log::Info("WIN");
  listPos.clear();
  // Cell pitch and offset match RB_Tile::CellCorner, so the ball's points line up with the drawn
  // tiles.
  const RB_Geometry g{CONFIG::SIZEOFUNIT / 100.f, sizeOfUnit / 200.f, CONFIG::offset.x, CONFIG::offset.y};
  RB_BallPath path = RB_BallPath::Make(rules, walk, g);
  for (const RB_Point& q : path.listPos) listPos.push_back({q.x, q.y, q.z});
  DropOffPathTiles(path.pathTiles);
  if (auto* s = RB_SoundManager::Instance()) s->PlayRollBall();
  run_ = Tweens::Sequence(&object());
  if (BALL && !listPos.empty()) {
    const size_t n = listPos.size();
    run_.Append(Tweens::Move(BALL->transform(), listPos.back(), timeMove / 10.f).SetEase(Ease::Linear));
    // The ball runs listPos from its last point to its first. With 5 points and timeMove 2 it
    // takes 0.2 s to reach the last point, then i goes 3, 2, 1, 0 in four legs of 0.5 s. With one
    // point the loop body is skipped, so n - 1 does not divide as zero.
    for (size_t i = n - 1; i-- > 0;)
      run_.Append(
          Tweens::Move(BALL->transform(), listPos[i], timeMove / static_cast<float>(n - 1)).SetEase(Ease::Linear));
    run_.Append(Tweens::Scale(BALL->transform(), 0.f, 0.3f).SetEase(Ease::Linear));
  }
  run_.AppendCallback([this] {
    if (auto* s = RB_SoundManager::Instance()) {
      s->StopRollBall();
      s->BellSound(2);
    }
    // x and y keep their values, so this tween changes at most z; it holds the win panel back for
    // one second.
    const Vec3 at = transform().position();
    Tweens::Move(transform(), {at.x, at.y, 0}, 1.f).OnComplete([this] {
      if (ui) ui->OpenWin();
    });
  });
}

void RB_GameManager::DropOffPathTiles(const std::set<int>& path) {
  for (RB_Tile* t : tiles) {
    if (path.count(t->boardIndex)) continue;
    // Pieces of a tile (its turning part, arrows) stay drawn over it.
    if (t->sr) t->sr->sortingOrder = kFallingOrder;
    for (int c = 0; c < t->transform().childCount(); ++c)
      if (auto* csr = t->transform().GetChild(c).object().GetComponent<SpriteRenderer>())
        csr->sortingOrder = kFallingOrder + 1;
    // Falling tiles touch nothing, so none comes to rest on the ball's way.
    if (auto* c = t->object().GetComponent<Collider2D>()) c->SetIsTrigger(true);
    // Ends a slide still running on this tile, so that the tween and the new body do not both move
    // it.
    Tweens::Kill(&t->transform(), true);
    auto& body = t->object().AddComponent<Rigidbody2D>();
    body.SetGravityScale(3.f);
    body.AddTorque(50.f);
    body.AddForce({static_cast<float>(Random::Range(-800, 800)), static_cast<float>(Random::Range(0, 800))});
  }
}

}  // namespace Quorvale::RollBall

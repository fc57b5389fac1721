/*
 * Sets up a level and turns the pointer into car moves. SetUp ends what the previous level left
 * running, then PlaceLevel fills board_ and listCars, FlyIn brings the cars in and SetUpTutorial
 * queues the guided steps of levels 1 and 2. Update then feeds Press, Drag and Release, which
 * share the held car and the point where it was pressed. During a tutorial the front entry of
 * movementsTutorial decides which car can be picked, and a release on its target cell leads to the
 * next entry.
 */
#include "games/unblock/Unblock_GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/unblock/UB_PopupTutorial.hpp"
#include "games/unblock/UnBlock_UIController.hpp"
#include "games/unblock/Unblock_Car.hpp"
#include "games/unblock/Unblock_HubLink.hpp"
#include "games/unblock/Unblock_Pooling.hpp"

namespace Quorvale::Unblock {
using namespace engine;

namespace {
// One guided move: an index into listCars and the cell that car's anchor has to reach.
struct Step {
  int car, x, y;
};
// The order matters, as only the front step can be played: {7, 0, 3} first asks for car 7 at cell
// (0, 3), then car 4 at (3, 3). The indices follow the order of the level's pieces, so reordering
// those breaks the steps.
const std::vector<Step> kTutorialLevel1 = {{7, 0, 3}, {4, 3, 3}, {5, 4, 3}, {6, 5, 3}, {0, 4, 2}};
const std::vector<Step> kTutorialLevel2 = {{0, 0, 0}, {1, 0, 1}, {5, 4, 5}, {7, 3, 0}, {4, 3, 4}, {6, 2, 4},
                                           {3, 0, 3}, {6, 2, 2}, {4, 0, 4}, {5, 0, 5}, {7, 3, 3}, {8, 4, 3},
                                           {0, 3, 0}, {1, 3, 1}, {6, 2, 0}, {2, 4, 2}};
constexpr float kHandReach = 0.05f;
constexpr int kHandOrder = 50;
constexpr int kGhostOrder = 5;

// Takes the position as the sprite's lower-left corner: a 2 by 1 sprite at (1, 2) has its centre
// at (2, 2.5).
Vec2 CentreOf(const SpriteRenderer* sr, Vec2 position) {
  if (!sr) return position;
  Rect b = sr->bounds();
  return position + Vec2{b.width / 2, b.height / 2};
}
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
}  // namespace

// ---- Movement ----

Unblock_GameManager::Movement::Movement(Unblock_Car& c, int32_t x, int32_t y, SceneObject& ghostParent)
    : car(&c), oriX(c.position.x), oriY(c.position.y), tarX(x), tarY(y) {
  SceneObject& ghost = SceneObject::Create("Ghost", ghostParent);
  // Starts from startPosition and not from the transform, because steps are built after FlyIn has
  // already moved the cars to their far starting points.
  ghost.transform().SetPosition({c.startPosition.x, c.startPosition.y, 0});
  auto& sr = ghost.AddComponent<SpriteRenderer>();
  if (c.sr) sr.sprite = c.sr->sprite;
  sr.color = Color(1, 1, 1, 0.3f);
  sr.sortingOrder = kGhostOrder;
  // The offset counts from the cell at set-up, even for a car's later steps: from x 1 to a target
  // of x 4 the ghost lies 3 units to the right, wherever the car stands by then.
  const float s = CONFIG::sizeOfOneUnit;
  if (c.horizontal())
    ghost.transform().Translate({static_cast<float>(tarX - oriX) * s, 0, 0});
  else
    ghost.transform().Translate({0, static_cast<float>(tarY - oriY) * s, 0});
  ghost.SetActive(false);
  hintTarget = &sr;
}

Vec2 Unblock_GameManager::Movement::GetTarget() const {
  if (!hintTarget) return {};
  return CentreOf(hintTarget.get(), XY(hintTarget->transform().position()));
}

Vec2 Unblock_GameManager::Movement::GetNowPosition() const {
  return car ? CentreOf(car->sr, XY(car->transform().position())) : Vec2{};
}

void Unblock_GameManager::Movement::ShowTutorial(SceneObject* hand) const {
  if (hand) {
    Vec2 c = GetNowPosition();
    hand->transform().SetPosition({c.x, c.y, 0});
  }
  if (hintTarget) hintTarget->object().SetActive(true);
  if (hand) hand->SetActive(true);
}

void Unblock_GameManager::Movement::DestroyGhost() {
  if (hintTarget) Destroy(hintTarget->object());
  // Cleared so that a second call finds nothing to destroy.
  hintTarget = nullptr;
}

// ---- statics ----

void Unblock_GameManager::LevelCurrent(int32_t level) {
  // The running value and the stored one change together, so a later start resumes at this level.
  levelCurrent = level;
  Store::SetInt(LevelKEY, level);
}

void Unblock_GameManager::ResetStatics() {
  levelCurrent = 0;
  ResetInstance();
  CONFIG::Reset();
}

SpriteRef Unblock_GameManager::SpriteOf(int32_t type) const {
  switch (type) {
    case 1:
      return t1;
    case 2:
      return t2;
    case 3:
      return t3;
    case 4:
      return t4;
    case 5:
      return t5;
    default:
      return nullptr;
  }
}

// ---- lifecycle ----

void Unblock_GameManager::OnDestroy() {
  SingletonComponent::OnDestroy();
  ClearTutorial();
}

void Unblock_GameManager::Start() {
  Time::SetTargetFrameRate(60);
  Time::SetVSyncCount(0);
  map = std::make_unique<Unblock_Map>();
  // Without this key the level is set to 1, whatever was stored under LevelKEY.
  if (!Store::HasKey(GameKEY)) {
    Store::SetInt(GameKEY, 1);
    Store::SetInt(LevelKEY, 1);
  }
  LevelCurrent(Store::GetInt(LevelKEY, 1));
  SetUp(false, false);
}

void Unblock_GameManager::SetUp(bool ads, bool replay) {
  HubLink::ShowBanner();
  HubLink::OnPlayingGame(kAnalyticsName, LevelCurrent());
  CONFIG::isInTutorial = false;
  // Nothing of the previous level may still move: its fly-in, slides and fly-out end here.
  flyIn_.Kill();
  // A wait left from the previous level would show the new level's first step too early.
  if (tutorialWait_) Stop(tutorialWait_);
  selected = nullptr;
  if (auto* pool = Unblock_Pooling::Instance()) pool->RePooling();
  if (ads) HubLink::OpenFullAdsBySeconds();
  if (replay) HubLink::OpenFullAdsOnReplay();
  ClearTutorial();
  listCars.clear();
  if (ui) {
    ui->SetLevelText(LevelCurrent());
    ui->OnStartupGame();
  }
  // PlaceLevel comes first because the two calls after it work on the listCars it fills.
  PlaceLevel();
  FlyIn();
  SetUpTutorial();
}

void Unblock_GameManager::PlaceLevel() {
  board_.Clear();
  if (!map) map = std::make_unique<Unblock_Map>();
  Unblock_CarMap level = map->getLevel(LevelCurrent());
  level.PrintMap([](const std::string& line) { Log::Debug(line); });
  CONFIG::HEIGHT = HEIGHT;
  CONFIG::WIDTH = WIDTH;
  CONFIG::sizeOfOneUnit = sizeOfOneUnit;
  Unblock_Pooling* pool = Unblock_Pooling::Instance();
  if (!pool) return;
  Vec3 centre3 = transform().position();
  Vec2 centre{centre3.x, centre3.y};
  for (const Unblock_CarPosition& piece : level.pieces) {
    const size_t index = board_.PlaceCar(piece);
    Unblock_Car* car = pool->GetCar();
    if (!car) continue;
    car->boardIndex = static_cast<int32_t>(index);
    // The cars hold a plain pointer to the manager's own board, so it must outlive their use of
    // it.
    car->board = &board_;
    car->boardCenter = centre;
    Vec2 at = Unblock_Car::CellToWorld(centre, piece.x, piece.y);
    car->transform().SetPosition({at.x, at.y, 0});
    car->Init(piece);
    // The sprite has to be set before the collider is sized below, which reads the sprite's
    // bounds.
    if (car->sr) car->sr->sprite = SpriteOf(piece.pType);
    listCars.push_back(car);
    car->startPosition = at;
    if (auto* box = car->object().GetComponent<BoxCollider2D>(); box && car->sr) {
      Rect b = car->sr->bounds();
      box->SetSize({b.width, b.height});
      // The car's origin is its lower-left corner, so the box moves by half its size: a 2 by 1 car
      // gets an offset of (1, 0.5).
      box->SetOffset({b.width / 2, b.height / 2});
    }
  }
}

void Unblock_GameManager::FlyIn() {
  flyIn_ = Tweens::Sequence(&object());
  for (Unblock_Car* car : listCars) {
    const float from = Random::value() > 0.5f ? -kFlyInFrom : kFlyInFrom;
    Transform& t = car->transform();
    // The resting place is read before the car is moved away, as it is the goal of the tween. Each
    // car comes in along its own axis, from a side picked at random.
    Vec3 p = t.position();
    Tween tw;
    if (car->horizontal()) {
      t.SetPosition({from, p.y, p.z});
      tw = Tweens::MoveX(t, p.x, kFlyInSeconds);
    } else {
      t.SetPosition({p.x, from, p.z});
      tw = Tweens::MoveY(t, p.y, kFlyInSeconds);
    }
    flyIn_.Join(tw);
  }
}

// ---- tutorial ----

void Unblock_GameManager::ClearTutorial() {
  for (Movement& m : movementsTutorial) m.DestroyGhost();
  movementsTutorial.clear();
}

void Unblock_GameManager::SetUpTutorial() {
  const std::vector<Step>* steps = nullptr;
  if (LevelCurrent() == 1)
    steps = &kTutorialLevel1;
  else if (LevelCurrent() == 2)
    steps = &kTutorialLevel2;
  // Levels without steps still hide the hand, which may be left over from a tutorial level.
  if (!steps) {
    if (handTutorial) handTutorial->SetActive(false);
    return;
  }
  CONFIG::isInTutorial = true;
  for (const Step& s : *steps)
    if (s.car >= 0 && static_cast<size_t>(s.car) < listCars.size())
      movementsTutorial.emplace_back(*listCars[static_cast<size_t>(s.car)], s.x, s.y, object());
  if (LevelCurrent() == 1 && ui && ui->tutorialPopup) ui->tutorialPopup->OnShow();
  if (handTutorial) handTutorial->SetActive(false);
  tutorialWait_ = Run(WaitForStartTutorial(0.6f));
}

Unblock_GameManager::Movement* Unblock_GameManager::GetNowMovement() {
  return movementsTutorial.empty() ? nullptr : &movementsTutorial.front();
}

void Unblock_GameManager::DeleteFirstMovementInTutorial() {
  if (movementsTutorial.empty()) return;
  // The ghost goes before its entry is erased; after that the next step is at the front, and
  // pointers from GetNowMovement no longer stand for the same step.
  movementsTutorial.front().DestroyGhost();
  if (handTutorial) handTutorial->SetActive(false);
  movementsTutorial.erase(movementsTutorial.begin());
  if (!movementsTutorial.empty()) tutorialWait_ = Run(WaitForStartTutorial(0.3f));
}

Sequence Unblock_GameManager::WaitForStartTutorial(float delay) {
  co_await Wait{delay};
  // The step is looked up after the wait, so a list emptied in the meantime shows nothing.
  if (Movement* m = GetNowMovement()) m->ShowTutorial(handTutorial);
}

void Unblock_GameManager::UpdateTutorialHand() {
  Movement* m = GetNowMovement();
  if (!CONFIG::isInTutorial || !m || !handTutorial || !handTutorial->activeSelf()) return;
  Vec3 p3 = handTutorial->transform().position();
  Vec2 p{p3.x, p3.y}, target = m->GetTarget();
  Vec2 d = target - p;
  const float step = speedHandTutorial * Time::deltaTime();
  const float len = d.Length();
  // Goes straight to the target when it is within one step, which also avoids dividing by a zero
  // length. Otherwise it covers step / len of the way: 5 units off with a step of 1, a fifth of
  // it.
  p = len <= step ? target : p + d * (step / len);
  // Close to the target the hand jumps back to the car, so the gesture repeats until the step is
  // done.
  if (Vec2::Distance(p, target) < kHandReach) p = m->GetNowPosition();
  handTutorial->transform().SetPosition({p.x, p.y, p3.z});
}

// ---- input ----

bool Unblock_GameManager::Press(Vec2 worldPoint) {
  // A finished level, cars still flying in and presses on the interface pick nothing.
  if (levelWon() || flyingIn()) return false;
  Collider2D* hit = Physics2D::OverlapPoint(worldPoint);
  Unblock_Car* car = hit ? hit->object().GetComponent<Unblock_Car>() : nullptr;
  if (!car || !car->object().activeInHierarchy()) return false;
  if (CONFIG::isInTutorial) {
    Movement* m = GetNowMovement();
    // Only the car of the current step can be picked; with no step left, none can.
    if (!m || m->car != car) return false;
  }
  selected = car;
  // Stays at the press point for the whole drag, so AlongHeldCar gives the total distance and not
  // the change since the last frame.
  lastPos = worldPoint;
  car->OnStartMove();
  return true;
}

float Unblock_GameManager::AlongHeldCar(Vec2 p) const {
  const Unblock_Car* car = selected.get();
  if (!car) return 0.f;
  return car->horizontal() ? p.x - lastPos.x : p.y - lastPos.y;
}

void Unblock_GameManager::Drag(Vec2 p) {
  if (Unblock_Car* car = selected.get()) car->OnMove(AlongHeldCar(p));
}

void Unblock_GameManager::Release(Vec2 p) {
  Unblock_Car* car = selected.get();
  // The manager's pointer outlasts a release; the car's own flag tells whether it is still held.
  if (!car || !car->selected) return;
  car->Move(AlongHeldCar(p));
  CheckTutorialStep(*car);
}

void Unblock_GameManager::CheckTutorialStep(const Unblock_Car& car) {
  if (!CONFIG::isInTutorial) return;
  Movement* step = GetNowMovement();
  // The car's position already holds the cells the board gave it, though its slide may still be
  // running. Stopping short of the target keeps the same step.
  if (step && step->car == &car && car.position.x == step->tarX && car.position.y == step->tarY)
    DeleteFirstMovementInTutorial();
}

void Unblock_GameManager::Update() {
  UpdateTutorialHand();
  // Looking the main camera up walks every object: keep it while it lives.
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  Vec2 p = cam->ScreenToWorldPoint(Input::mousePosition());
  // Press, drag and release are handled in this order, so a click that starts and ends within one
  // frame still picks the car before letting it go.
  if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject()) Press(p);
  if (Input::GetMouseButton(0)) Drag(p);
  if (Input::GetMouseButtonUp(0)) Release(p);
}

}  // namespace Quorvale::Unblock

/*
 * Turns touches into aiming and shots. A press outside the UI makes PivotGun show the aim line and
 * turn the body and arm toward the touch while it is held. The release hides the line, and Gun
 * fires a pooled bullet from the muzzle along its right axis. Each component polls the input and
 * keeps its own flag, and both stand still while the GameController is paused.
 */
#include "games/shooter/GW_Gun.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/EventSystem.hpp"
#include "games/shooter/GW_Bullets.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/rules/GW_Rules.hpp"

namespace Quorvale::Gunwick {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

namespace {
bool Paused() { return GameController::Instance() && GameController::Instance()->pause; }

Vec2 TouchWorld() {
  engine::Camera* cam = engine::Camera::main();
  Vec2 p = Input::mousePosition();
  return cam ? cam->ScreenToWorldPoint(p) : p;
}
}  // namespace

// ---- Gun ----

std::shared_ptr<engine::AudioClip> GameClip(const std::string& name) {
  return engine::AudioClip::Load("sounds/shooter/" + name);
}

// Fills in just what was left unset, so a line, source or clip wired beforehand is kept.
void Gun::Awake() {
  if (!lr) {
    engine::SceneObject& aim = engine::SceneObject::Create("Aim", object());
    auto& line = aim.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.07f);
    line.SetColors(engine::Color::Hex("#ffffffd0"), engine::Color::Hex("#ffffff10"));
    line.sortingOrder = 4;
    lr.Reset(&line);
  }
  if (!audioSource) audioSource.Reset(&object().AddComponent<engine::AudioSource>());
  if (!shoot) shoot = GameClip("shot");
  if (!empty) empty = GameClip("empty");
}

void Gun::Start() {
  SetSpriteGun();
  SetActive(false);
}

// Switches the aim line and the cursor, not the Gun itself, which must keep updating to see the
// next press.
void Gun::SetActive(bool active) {
  if (lr) lr->enabled = active;
  if (cursor) cursor->SetActive(active);
}

void Gun::SetSpriteGun() {
  if (!gunSprite || !GameStats::Instance() || !GameStats::Instance()->data) return;
  std::string path = GameStats::Instance()->data->GetGunSprite(Utils::GetGunCurrent());
  if (!path.empty()) gunSprite->SetSprite(path);
}

void Gun::Update() {
  if (Paused()) return;
  if (aiming() && startPos) {
    Vec3 m = startPos->transform().position();
    Vec2 dir = startPos->transform().right();
    lr->SetPositionCount(2);
    lr->SetPosition(0, {m.x, m.y, 0});
    // The line runs 1000 units along the muzzle's axis: from (2, 1) with right (0, 1) it ends at
    // (2, 1001).
    lr->SetPosition(1, {m.x + dir.x * 1000.f, m.y + dir.y * 1000.f, 0});
    Vec2 w = TouchWorld();
    if (cursor) cursor->transform().SetPosition({w.x, w.y, 0});
  }
  if (Input::GetMouseButtonDown(0)) {
    // A press on the UI leaves before canShot is set, so it does not arm the gun.
    if (engine::EventSystem::IsPointerOverGameObject()) return;
    canShot = true;
  }
  if (Input::GetMouseButtonUp(0) && !engine::EventSystem::IsPointerOverGameObject()) {
    if (canShot) Shoot();
    canShot = false;
  }
}

void Gun::Shoot() {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  // Without a play manager the count is set to 10 before each shot, so the gun does not run dry.
  if (!GameManager::Exists()) gc->Bullets(10);
  if (gc->numberOfBullets > 0) {
    if (Pooling::Instance() && startPos) {
      if (BulletScript* b = Pooling::Instance()->GetBullet(startPos->transform().position()))
        b->OnStartShoot(startPos->transform().right());
    }
    if (Utils::isSound && audioSource && shoot) audioSource->PlayOneShot(shoot);
    gc->Bullets(gc->numberOfBullets - 1);
  } else if (Utils::isSound && audioSource && empty) {
    audioSource->PlayOneShot(empty);
  }
}

// ---- PivotGun ----

void PivotGun::Start() {
  if (gun && gun->startPos) {
    Vec2 d = Vec2(gun->startPos->transform().position()) - Vec2(transform().position());
    offset = std::atan2(d.y, d.x) * engine::kRad2Deg;
  }
}

void PivotGun::AimAt(Vec2 m) {
  Vec3 p = transform().position();
  Rules::Aim body = Rules::AimAt({p.x, p.y}, {m.x, m.y});
  if (Player) {
    Vec3 e = Player->transform().localEulerAngles();
    Player->transform().SetLocalEulerAngles({e.x, body.bodyY, e.z});
  }
  // Turning the body can move this pivot, so its position is read again and the arm's angles are
  // worked out from where it now stands.
  p = transform().position();
  Rules::Aim a = Rules::AimAt({p.x, p.y}, {m.x, m.y});
  transform().SetLocalEulerAngles({a.ex, a.ey, a.ez});
}

void PivotGun::Update() {
  if (Paused()) return;
  if (Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverGameObject()) {
    if (gun) gun->SetActive(true);
    canMove = true;
  }
  if (Input::GetMouseButton(0) && canMove) AimAt(TouchWorld());
  // This release is not tested against the UI, so a drag that ends on a button still hides the
  // line and ends the aiming.
  if (Input::GetMouseButtonUp(0)) {
    if (gun) gun->SetActive(false);
    canMove = false;
  }
}

}  // namespace Quorvale::Gunwick

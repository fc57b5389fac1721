/*
 * Runs a level by stepping the frame loop at a fixed 1/60 s and injecting presses and releases.
 * Play creates the whole game template, lets one frame set up the level, fires the shots at their
 * times, reads the result from the popups and the controller, then destroys the game. It does not
 * reset the world itself; that is left to ResetWorld.
 */
#include "games/shooter/GW_LevelPlayer.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Gun.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "games/shooter/Gunwick.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Gunwick {

namespace {
constexpr float kHalfHeight = 9.6f;
// 960 pixels over 19.2 units make 50 pixels per unit, so world (1, 2) is screen (320, 380).
constexpr float kPixelsPerUnit = 960.f / (2 * kHalfHeight);
void Frame() { engine::FrameLoop::Frame(GW_LevelPlayer::kDt, false); }
}  // namespace

void GW_LevelPlayer::WorldToScreen(float wx, float wy, float& sx, float& sy) {
  sx = 270.f + wx * kPixelsPerUnit;
  sy = 480.f - wy * kPixelsPerUnit;
}

void GW_LevelPlayer::ScreenToWorld(float sx, float sy, float& wx, float& wy) {
  wx = (sx - 270.f) / kPixelsPerUnit;
  wy = (480.f - sy) / kPixelsPerUnit;
}

void GW_LevelPlayer::ResetWorld(unsigned seed) {
  engine::ResetEngineState();
  engine::Random::InitState(seed);
  engine::InstallDefaultSystems(false);
  engine::Physics2D::SetGravity({0, -9.81f});
  engine::Physics2D::SetVelocityThreshold(1.f);
  ResetGunwickStatics();
  // The rate prompt of the level shown as 4 is the hub's business, not part of a level's play.
  GM_Utils::SHOWRATEME = true;
}

// Builds the level just to read the pivot and destroys it at once; record 0 is the template
// "Gunwick/Level 1". When it returns false, wx and wy keep their old values.
bool GW_LevelPlayer::PivotOf(int realIndex, float& wx, float& wy) {
  const engine::Template* t = engine::Templates::Find("Gunwick/Level " + std::to_string(realIndex + 1));
  engine::SceneObject* level = t ? engine::Instantiate(t) : nullptr;
  if (!level) return false;
  engine::Transform* pivot = level->transform().Find("Player/Pivot");
  if (pivot) {
    wx = pivot->position().x;
    wy = pivot->position().y;
  }
  engine::DestroyImmediate(*level);
  return pivot != nullptr;
}

PlayResult GW_LevelPlayer::Play(int realIndex, const std::vector<Shot>& shots, float settle) {
  PlayResult r;
  Utils::realIndex = realIndex;
  Utils::levelIndex = realIndex;
  engine::SceneObject* game = engine::Instantiate(engine::Templates::Find("Game/GUNWICK"));
  if (!game) {
    r.reason = "no game template";
    return r;
  }
  // Set a second time because the frame below does the set-up and must find this record even if
  // creating the template changed the index.
  Utils::realIndex = realIndex;
  Utils::levelIndex = realIndex;
  engine::Ref<engine::SceneObject> gameRef(*game);
  Frame();  // set-up
  int frame = 0;
  auto now = [&] { return static_cast<float>(frame) * kDt; };
  auto decided = [&] {
    GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
    return gm && ((gm->WinGame && gm->WinGame->isOpen()) || (gm->LoseGame && gm->LoseGame->isOpen()));
  };
  for (const Shot& s : shots) {
    // The 1e-4 s tolerance absorbs float rounding: a shot at 0.5 s fires after 30 frames, not 31.
    // Shots are taken in list order, and one whose time has passed is fired at once.
    while (now() + 1e-4f < s.at && !decided()) {
      Frame();
      ++frame;
    }
    if (decided()) break;
    // Shots are written top-down as the hub's scripts take them; the engine's screen is bottom-up.
    engine::Input::InjectPress({s.x, 960.f - s.y});
    Frame();
    ++frame;
    // The release gets a frame of its own, so the arm has turned to the point before Gun fires.
    engine::Input::InjectRelease({s.x, 960.f - s.y});
    Frame();
    ++frame;
  }
  float end = now() + settle;
  while (now() < end && !decided()) {
    Frame();
    ++frame;
  }
  r.seconds = now();
  GameManager* gm = GameManager::Exists() ? GameManager::Instance() : nullptr;
  GameController* gc = GameController::Instance();
  bool winOpen = gm && gm->WinGame && gm->WinGame->isOpen();
  r.lost = (gm && gm->LoseGame && gm->LoseGame->isOpen()) || (gc && gc->lose);
  // Inferred from the bullets: a loss with some left, say 2, counts as the hostage's death, a loss
  // with 0 does not.
  r.hostageDied = gc && gc->lose && gc->numberOfBullets > 0 && !winOpen;
  r.enemiesLeft = gc ? gc->numberOfEnemies : -1;
  r.won = winOpen && !r.lost;
  if (!r.won)
    r.reason = r.lost ? "lost"
                      : "no win popup (" + std::to_string(r.enemiesLeft) + " enemies left, " +
                            std::to_string(gc ? gc->numberOfBullets : -1) + " bullets)";
  // The results are read before this, since the manager goes with the game.
  if (gameRef) engine::DestroyImmediate(*gameRef);
  return r;
}

}  // namespace Quorvale::Gunwick

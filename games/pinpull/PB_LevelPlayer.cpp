/*
 * Plays a level from a list of pins and reports how it ended. ResetWorld puts the engine and the
 * game's singletons in a known state; Play then builds the objects the level relies on, taps the
 * pins in order while stepping frames, and removes everything it made. Time advances in fixed
 * steps, independent of the real clock.
 */
#include "games/pinpull/PB_LevelPlayer.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_Screens.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_StickBarrier.hpp"
#include "games/pinpull/PB_UIController.hpp"
#include "games/pinpull/PB_Utils.hpp"

namespace Quorvale::PinPull {

namespace {
constexpr float kDt = 1.f / 60.f;
void Frame() { engine::FrameLoop::Frame(kDt, false); }
}  // namespace

// The plan's settle time is not part of a solution and keeps its default.
PlayPlan PlanOf(const Rules::Solution& s) {
  PlayPlan p;
  p.order = s.order;
  p.firstDelay = s.firstDelay;
  p.gap = s.gap;
  return p;
}

void PB_LevelPlayer::ResetWorld(unsigned seed) {
  engine::ResetEngineState();
  // Seeded after the engine reset, so that the reset cannot undo it; the same seed gives the same
  // random draws.
  engine::Random::InitState(seed);
  engine::InstallDefaultSystems(false);
  engine::Physics2D::SetGravity({0, -9.81f});
  engine::Physics2D::SetVelocityThreshold(1.f);
  PB_GameController::ResetInstance();
  PB_LevelManager::ResetInstance();
  PB_GameManager::ResetInstance();
  PB_Loading::ResetInstance();
  PB_SoundManager::ResetInstance();
  PB_UIController::ResetInstance();
}

PlayResult PB_LevelPlayer::Play(const std::string& levelPath, const PlayPlan& plan) {
  PlayResult r;
  engine::SceneObject& shell = engine::SceneObject::Create("PinPullShell");
  auto& loading = shell.AddComponent<PB_Loading>();
  loading.pinSkin = {"pinpull/pins/pin_0"};
  engine::SceneObject::Create("Sound", shell).AddComponent<PB_SoundManager>();
  auto& ui = engine::SceneObject::Create("UI", shell).AddComponent<PB_UIController>();
  auto& winObj = engine::SceneObject::Create("Win", shell);
  ui.winUI = &winObj.AddComponent<PB_Win>();
  winObj.SetActive(false);
  auto& loseObj = engine::SceneObject::Create("Lose", shell);
  ui.loseUI = &loseObj.AddComponent<PB_Lose>();
  loseObj.SetActive(false);

  const engine::Template* t = engine::Resources::Load(levelPath);
  engine::SceneObject* level = t ? engine::Instantiate(t) : nullptr;
  if (!level) {
    r.reason = "no template " + levelPath;
    // The shell is removed on this path too, so a failed load leaves no singletons of this run
    // behind.
    engine::DestroyImmediate(shell);
    return r;
  }
  engine::Ref<engine::SceneObject> levelRef(level);
  int frame = 0;
  // Steps the given time and returns false as soon as the attempt is decided, which ends the
  // tapping as well. Seconds are rounded to the nearest frame: 0.51 is 30.6 frames and runs 31.
  auto run = [&](float seconds) {
    int n = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i, ++frame) {
      Frame();
      // Decided either way: lost, or the win screen is up.
      PB_GameController* gc = PB_GameController::Instance();
      if (gc && (gc->Decided() == Rules::Outcome::Lost || gc->Decided() == Rules::Outcome::Won)) return false;
    }
    return true;
  };
  bool going = run(plan.firstDelay);
  for (std::size_t i = 0; going && i < plan.order.size(); ++i) {
    // Looked up again for each tap through the Ref, since the level or a pin may have gone in the
    // meantime.
    engine::Transform* pinT = levelRef ? levelRef->transform().Find(plan.order[i]) : nullptr;
    if (!pinT) {
      r.reason = "no pin " + plan.order[i];
      going = false;
      break;
    }
    RB_Touch::TapOn(pinT->object());
    // No gap follows the last pin; the settle time takes its place.
    if (i + 1 < plan.order.size()) going = run(plan.gap);
  }
  if (going) run(plan.settle);
  PB_GameController* gc = PB_GameController::Instance();
  r.seconds = frame * kDt;
  // Read before the level and the shell are destroyed below, while the controller can still exist.
  if (gc) {
    r.lost = gc->Decided() == Rules::Outcome::Lost;
    r.won = gc->Decided() == Rules::Outcome::Won;
    r.percent = gc->GetProcess();
    r.origin = gc->gemsOrigin;
    r.pulls = gc->pulls;
  }
  // A missing pin has already given its reason, which is kept.
  if (!r.won && r.reason.empty()) r.reason = r.lost ? "lost" : "no win screen (" + std::to_string(r.percent) + "%)";
  if (levelRef) engine::DestroyImmediate(*levelRef);
  engine::DestroyImmediate(shell);
  return r;
}

}  // namespace Quorvale::PinPull

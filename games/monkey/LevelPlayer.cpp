#include "games/monkey/LevelPlayer.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace Quorvale::Monkey {
using namespace engine;

bool LevelPlayer::LoadPlan(int n) {
  const auto text = Paths::ReadResourceText("monkey/Data/lvl" + std::to_string(n));
  std::string error;
  plan_ = text ? ReadPlan(*text, &error) : std::nullopt;
  driver_.reset();
  if (!plan_) {
    Log::Error("[LevelPlayer] level " + std::to_string(n) + ": " + (text ? error : "missing level file"));
    return false;
  }
  driver_.emplace(*plan_, shift);
  t_ = 0;
  done_ = false;
  return true;
}

void LevelPlayer::SetPlan(const Plan& plan) {
  plan_ = plan;
  driver_.emplace(*plan_, shift);
  t_ = 0;
  done_ = false;
}

void LevelPlayer::Update() {
  if (!driver_ || done_) return;
  t_ += Time::deltaTime();
  const PointerFrame f = driver_->Frame(t_);
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vec2 s = cam->WorldToScreenPoint({f.world.x, f.world.y});
  if (f.pressed)
    Input::InjectPress(s);
  else if (f.released)
    Input::InjectRelease(s);
  else if (f.held)
    Input::InjectMove(s);
  if (t_ > driver_->lastTime() + 0.1f) done_ = true;
}

}  // namespace Quorvale::Monkey

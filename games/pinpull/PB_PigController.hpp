#pragma once
// The pig: a small state machine of its animations. Three states lock it until the level goes.
#include <string>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/pinpull/rules/PinAttempt.hpp"

namespace Quorvale::PinPull {

class PB_ProgressCollect;

class PB_PigController : public engine::Behaviour {
 public:
  // The states the rules name (the mouth's reactions are decided there).
  static constexpr const char* IDLE = Rules::PigState::IDLE;
  static constexpr const char* OPEN = Rules::PigState::OPEN;
  static constexpr const char* CHEWING = Rules::PigState::CHEWING;
  static constexpr const char* BOMB = Rules::PigState::BOMB;
  static constexpr const char* ANGRY = Rules::PigState::ANGRY;
  static constexpr const char* WIN = Rules::PigState::WIN;
  static constexpr const char* ICE = Rules::PigState::ICE;

  engine::Ref<PB_ProgressCollect> progress;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::string currentState = IDLE;

  // Answers whether the state changed.
  bool SetAnimation(const std::string& animation, bool loop = true, float timeScale = 1.f);
  // Plays a state on any skeleton of the pig (the end screens show one too): the reaction states
  // play once cut short and then loop their window (`loop` for the window); the others loop when
  // `plainLoops` (the pig in the level) or play once (the lose screen).
  static void PlayState(engine::SkeletonAnimation& skeleton, const std::string& animation, bool loop, float timeScale,
                        bool plainLoops);
  // The attempt that feeds the pig its progress (the level's controller sets it as it does): at 100
  // the pig cheers 2 s later if that attempt is still won.
  const Rules::Attempt* attempt = nullptr;
  void SetProgress(int value);
  const std::string& GetCurrentState() const { return currentState; }
  static int GetOrder(const std::string& s);
  static bool IsLocked(const std::string& state);

  void Start() override;
};

}  // namespace Quorvale::PinPull

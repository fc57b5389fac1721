#pragma once
// The glass game's offers (more balls when the balls ran out, a random ball skin before the win
// dialog of every seventh level), both paid by a rewarded advertisement, and its level events.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Quorvale::Shardrop {

class SD_GetMoreBall : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::Button> getIt, nothanks, close;
  std::function<void()> acAddBall, acLose;

  void OnShow(std::function<void()> ac, std::function<void()> aclose);
  void GetIt();
  void No();
  void OnClose(std::function<void()> ac);
  std::string TypeName() const override { return "Shardrop.SD_GetMoreBall"; }

 private:
  bool closing_ = false;
};

class SD_Reward : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> content;
  engine::Ref<engine::Image> reward;
  engine::Ref<engine::Button> getIt, close, nothanks;
  int id = 1;
  std::function<void()> ac;

  // The skin offered with `current` in use: 1..6, never `current`.
  static int DrawSkin(int current);
  void OnShow(std::function<void()> next);
  void GetIt();
  void No();
  void OnClose(std::function<void()> next);
  std::string TypeName() const override { return "Shardrop.SD_Reward"; }

 private:
  bool closing_ = false;
};

// The game's analytics start-up (it logs the service's level-start event as it starts) and its
// level events, sent only for every fifth level.
class FirebaseInit : public engine::Behaviour {
 public:
  static constexpr const char* Level_Completed = "event_level_completed";
  static constexpr const char* Level_Play = "event_level_play";
  static constexpr const char* Level_Failed = "event_level_failed";
  static void Event_Level_Play(int name);
  static void Event_Level_Completed(int name);
  static void Event_Level_Failed(int name);
  void Start() override;
  std::string TypeName() const override { return "Shardrop.FirebaseInit"; }
};

}  // namespace Quorvale::Shardrop

#pragma once
// The skin offer after every fifth won level: the first locked ball skin for a rewarded advertisement.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Quorvale::SortBall {

struct SortBall_Data;
class SortBall_PopupController;
enum class REWARD_TYPE { BALL = 0, BACKGROUND = 1 };

class SortBall_RewardedSkin : public engine::Behaviour {
 public:
  REWARD_TYPE type = REWARD_TYPE::BALL;
  engine::SceneObject *header = nullptr, *bg = nullptr, *skinBall = nullptr, *skinBg = nullptr, *getItBtn = nullptr,
                      *closeItBtn = nullptr;
  const SortBall_Data* data = nullptr;
  // The interface's popups, which tell of a skin won; set by the template.
  SortBall_PopupController* popupController = nullptr;
  std::vector<engine::Image*> listBallsReward;
  engine::Image* backgroundReward = nullptr;
  std::string skinName;
  std::function<void()> action;
  std::function<void()> actionWin;

  void OnShow(REWARD_TYPE kind, std::function<void()> actionAfter);
  void GetItButton();
  void CloseItButton();
  void OnClose(std::function<void()> callbacks);
};

}  // namespace Quorvale::SortBall

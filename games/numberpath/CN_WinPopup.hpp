#pragma once
// The win popup: the reward of 35 coins counted in, three stars popping in with their bells, the
// doubled reward for a rewarded advertisement, and the way on to the next level.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class RectTransform;
class Transform;
class Text;
class SceneObject;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_WinPopup : public engine::Behaviour {
 public:
  static constexpr int kWinCoins = 35;

  engine::RectTransform* bannerWin = nullptr;
  std::vector<engine::Transform*> stars;
  std::vector<engine::Transform*> btn;
  engine::Text* coinSum = nullptr;
  engine::Text* coinPlay = nullptr;
  engine::SceneObject* confetti = nullptr;

  void OnShow();
  void OnClose(std::function<void()> callback);
  void OnNextLevelClicked();
  void OnX2CoinClicked();
  void OnReplayClicked();
  void OnHomeClicked();
  bool closing() const { return closing_; }

 private:
  void RevealSum(const std::string& to);
  engine::SceneObject& GameRoot();
  bool closing_ = false;
};

}  // namespace Quorvale::ChainsNumber

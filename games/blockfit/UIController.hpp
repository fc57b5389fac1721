#pragma once
// The game screen: the score and the best, the score popup, the tutorial's panel and typed text, and
// the replay, home, rate and share buttons.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Sequence.hpp"

namespace engine {
class Animator;
class Text;
class SceneObject;
}  // namespace engine

namespace Quorvale::BlockFit {

class BoardManager;
class EndGameComponent;

class UIController : public engine::Behaviour {
 public:
  BoardManager* boardManager = nullptr;
  EndGameComponent* endGameComponent = nullptr;
  engine::Text* score = nullptr;
  engine::Text* scoreBest = nullptr;
  engine::Animator* animScore = nullptr;
  engine::Text* animScoreText = nullptr;
  engine::SceneObject* TutorialOb = nullptr;
  engine::Text* TutorialText = nullptr;

  static constexpr float kTypingStep = 0.02f;

  void ReplayGame();
  void Home();
  void Rate();
  void Share();
  void PopupAnim(int points);
  void SetTutorialText(const std::string& text);
  void SetOffTutorial();
  std::string TypeName() const override { return "UIController"; }

 private:
  engine::Sequence ActionChu(std::string text);
  engine::SequenceHandle typing_;
};

}  // namespace Quorvale::BlockFit

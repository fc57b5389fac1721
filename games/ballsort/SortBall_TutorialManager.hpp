#pragma once
// The two-step tutorial of level 1 and the header texts of levels 1 and 2.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/ui/Button.hpp"

namespace engine {
class Text;
}

namespace Quorvale::SortBall {

class SortBall_TubeAgent;

class SortBall_TutorialManager : public engine::Behaviour {
 public:
  engine::Text* tutorialHeader = nullptr;
  static inline engine::Event<int, std::string, std::function<void()>> EventTapTube;

  void SetTextHeaderForTutorial(const std::string& text);
  void RegisTubeInTutorialForLevel1(SortBall_TubeAgent& tub1, SortBall_TubeAgent& tub2);
};

}  // namespace Quorvale::SortBall

#pragma once
// The finish's confetti: while shown it plays its pictures one after another and drifts down, so the
// pieces fall for the seconds the finish lasts.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace Quorvale::PixelArt {

class Confetti : public engine::Behaviour {
 public:
  std::vector<std::string> frames;  // sprite paths, played in order and again
  float frameSeconds = 0.1f;
  float fallPerSecond = 120.f;  // reference units the pieces drift down each second

  void OnEnable() override;
  void Update() override;

  std::string TypeName() const override { return "PixelArt.Confetti"; }

 private:
  float time_ = 0;
  int shown_ = -1;
  engine::Vec2 home_{};
  bool homeKnown_ = false;
  void Show(int frame);
};

}  // namespace Quorvale::PixelArt

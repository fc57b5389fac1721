#pragma once
// A merge burst drawn in the interface: a ring and sparks that grow and fade over half a second, in
// one of three looks (the three merge styles), so that it shows above the tray and never under it.
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Quorvale::Tesselot {

class MergeEffect : public engine::Behaviour {
 public:
  engine::RectTransform* rect = nullptr;
  std::vector<engine::Image*> parts;
  float duration = 0.5f;

  void Play();
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

}  // namespace Quorvale::Tesselot

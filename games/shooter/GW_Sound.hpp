#pragma once
// A sound that plays once as its object starts (the blood splash's): one of its clips at
// random, while the hub's sound is on.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Quorvale::Gunwick {

class Sound : public engine::Behaviour {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  void Start() override;
};

}  // namespace Quorvale::Gunwick

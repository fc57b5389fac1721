#pragma once
// The game's sound player: one-shot clips while the hub's sound switch is on.
#include <memory>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Quorvale::Tesselot {

class SoundManager : public engine::SingletonComponent<SoundManager, engine::FindOrCreate> {
 public:
  engine::AudioSource* sfx = nullptr;
  std::shared_ptr<engine::AudioClip> button, Tesselot_clickTile, Tesselot_mergeTile, Tesselot_win, Tesselot_lose,
      Tesselot_reward;

  void Awake() override;
  void PlayVFX(const std::shared_ptr<engine::AudioClip>& clip);
  void PlayButton() { PlayVFX(button); }
};

}  // namespace Quorvale::Tesselot

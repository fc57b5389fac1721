#pragma once
// The game's sound player: one-shot clips on one source, only while the hub's sound switch is on.
#include <memory>

#include "engine/core/SingletonComponent.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::BlockFit {

// A scene singleton of the engine's base, registered when it wakes; it adds no wake or destroy of its own.
class JewelSound : public engine::SingletonComponent<JewelSound> {
 public:
  engine::AudioSource* audioS = nullptr;
  std::shared_ptr<engine::AudioClip> touchShape, fitShape, destroyTile, loseGame, notFitShape, button;

  void PlayVFX(const std::shared_ptr<engine::AudioClip>& clip);
  // Loads the clips from resources/sounds/blockfit.
  void LoadClips();
  std::string TypeName() const override { return "JewelSound"; }
};

}  // namespace Quorvale::BlockFit

#pragma once
// The game's sound player: one-shot clips on one source, only while the hub's sound switch is on.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

namespace Quorvale::BlockFit {

class JewelSound : public engine::Behaviour {
 public:
  engine::AudioSource* audioS = nullptr;
  std::shared_ptr<engine::AudioClip> touchShape, fitShape, destroyTile, loseGame, notFitShape, button;

  static JewelSound* Instance();
  static void ResetInstance() { instance_.Reset(nullptr); }
  void Awake() override { instance_.Reset(this); }
  void OnDestroy() override { instance_.Reset(nullptr); }

  void PlayVFX(const std::shared_ptr<engine::AudioClip>& clip);
  // Loads the clips from resources/sounds/blockfit.
  void LoadClips();
  std::string TypeName() const override { return "JewelSound"; }

 private:
  static inline engine::Ref<JewelSound> instance_;
};

}  // namespace Quorvale::BlockFit

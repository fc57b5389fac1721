#pragma once
// Start-up of the game and its shared visuals: the candy materials, the burst effects and the
// pin-skin catalogue.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/pinpull/SingletonComponent.hpp"

namespace Quorvale::PinPull {

class PB_Loading : public SingletonComponent<PB_Loading> {
 public:
  engine::SpriteMaterial grayM = engine::SpriteMaterial::Greyscale;
  engine::SpriteMaterial defaultM = engine::SpriteMaterial::Default;
  static inline bool isShowAd = false;
  // Burst effects used in turn; each is an inactive object that plays when activated.
  std::vector<engine::Ref<engine::SceneObject>> particleSystemsPool;
  // Sprite paths; skin id n is entry n.
  std::vector<std::string> pinSkin;
  int index = 0;

  void Start() override;
  // Skin byID; skin 0 for an id past the end or below 0; none for an empty catalogue.
  engine::SpriteRef GetPinSkin(int byID) const;
  // Plays the next burst at pos; nothing with an empty pool or a pool entry that is gone.
  void SetParticle(engine::Vec3 pos);
};

}  // namespace Quorvale::PinPull

/*
 * Sets the frame pacing and runs PB_Utils::LoadData at start, then serves two shared visuals: a
 * pin sprite looked up by skin id, and burst effects taken from a pool in turn. The pool cursor
 * `index` carries over from one burst to the next.
 */
#include "games/pinpull/PB_Loading.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/pinpull/PB_Utils.hpp"

namespace Quorvale::PinPull {

void PB_Loading::Start() {
  engine::Time::SetTargetFrameRate(60);
  engine::Time::SetVSyncCount(0);
  isShowAd = false;
  PB_Utils::LoadData();
}

engine::SpriteRef PB_Loading::GetPinSkin(int byID) const {
  if (pinSkin.empty()) return nullptr;
  std::size_t i = byID >= 0 && static_cast<std::size_t>(byID) < pinSkin.size() ? static_cast<std::size_t>(byID) : 0;
  return engine::Sprites::Load(pinSkin[i]);
}

void PB_Loading::SetParticle(engine::Vec3 pos) {
  if (particleSystemsPool.empty()) return;
  if (index < 0 || static_cast<std::size_t>(index) >= particleSystemsPool.size()) index = 0;
  engine::SceneObject* burst = particleSystemsPool[static_cast<std::size_t>(index)].get();
  // Moves on before the null check, so an entry that is gone costs one burst and is not met again
  // until the next round: with 3 entries the turns go 0, 1, 2, 0.
  index = (index + 1) % static_cast<int>(particleSystemsPool.size());
  if (!burst) return;
  // Re-activating restarts the effect's own behaviour; the pop makes it visible without one.
  burst->SetActive(false);
  burst->transform().SetPosition(pos);
  burst->SetActive(true);
  if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) ps->Play();
  burst->transform().SetLocalScale(0.2f);
  engine::Tweens::Scale(burst->transform(), 1.f, 0.25f);
}

}  // namespace Quorvale::PinPull

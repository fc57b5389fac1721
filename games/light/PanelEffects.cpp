/*
 * Configures two particle systems in code and plays them at an offset in a panel through
 * EffectPool, each under its own key. The builders only set up a system on the root they are
 * given.
 */
#include "games/light/PanelEffects.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/fx/EffectPool.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIParticleSystem.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

namespace {
void BuildConfetti(SceneObject& root) {
  auto& ps = root.AddComponent<UIParticleSystem>();
  ps.duration = 0.4f;
  ps.rateOverTime = 0;
  // With no steady rate, all confetti comes from these two bursts: at most 90 + 40 = 130 pieces,
  // under the cap of 160. The second, at 0.25 seconds, must fall within the duration of 0.4.
  ps.bursts = {{0.f, 70, 90}, {0.25f, 30, 40}};
  ps.shape = ParticleShape::Cone;
  ps.coneAngle = 55.f;
  ps.startSpeed = {900.f, 1700.f};
  ps.startLifetime = {1.6f, 2.4f};
  ps.startSize = {18.f, 34.f};
  ps.startRotation = {0.f, 360.f};
  ps.startAngularVelocity = {-360.f, 360.f};
  ps.startColor = Color::Hex("#FFD45C");
  ps.startColor2 = Color::Hex("#5CE1FF");
  ps.randomStartColor = true;
  ps.gravityModifier = 0.7f;
  ps.drag = 0.6f;
  ps.colorOverLifetime = true;
  // White leaves the start colour as it is; only the alpha falls, so pieces fade out instead of
  // vanishing.
  ps.colorFrom = Color::White();
  ps.colorTo = Color::White().WithAlpha(0);
  ps.maxParticles = 160;
  ps.sprite = Sprites::White();
}

void BuildSparks(SceneObject& root) {
  auto& ps = root.AddComponent<UIParticleSystem>();
  ps.duration = 0.6f;
  // One run of 0.6 seconds gives about 40 * 0.6 = 24 sparks, under the cap of 60.
  ps.rateOverTime = 40;
  ps.shape = ParticleShape::Circle;
  ps.radius = 260.f;
  ps.startSpeed = {40.f, 140.f};
  ps.startLifetime = {1.f, 1.8f};
  ps.startSize = {10.f, 22.f};
  ps.startColor = Color::Hex("#9FB4FF");
  ps.gravityModifier = -0.05f;  // they rise a little, like the last warmth of a bulb
  ps.colorOverLifetime = true;
  ps.colorFrom = Color::White();
  ps.colorTo = Color::White().WithAlpha(0);
  ps.maxParticles = 60;
}
}  // namespace

void PanelEffects::PlayWin(RectTransform& panel) { EffectPool::PlayAt(kWinKey, BuildConfetti, panel, {0, 420}); }

void PanelEffects::PlayLose(RectTransform& panel) { EffectPool::PlayAt(kLoseKey, BuildSparks, panel, {0, 120}); }

}  // namespace Quorvale::Brenlow::Puzzle::UI

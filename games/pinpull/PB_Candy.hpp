#pragma once
// Small and big candies: colouring spreads from coloured to grey, frost from frozen to unfrozen.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Quorvale::PinPull {

// Picks the candy material the game's loader holds (or leaves it) and resets the tint.
void ApplyCandyMaterial(engine::SpriteRenderer* sr, bool isGood);

class PB_Candy : public engine::Behaviour {
 public:
  bool isGood = false;
  bool isIcing = false;
  engine::Ref<engine::SpriteRenderer> sr;

  bool GOOD() const { return isGood; }
  void GOOD(bool value);
  bool ICE() const { return isIcing; }
  void ICE(bool value);

  void ChangeColorSprite(bool good);
  void ChangeIce();
  void WaitChange(float time, std::function<void()> a);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void StickToGum(engine::Collider2D& gum);
};

class PB_BigCandy : public engine::Behaviour {
 public:
  const engine::Template* candy = nullptr;
  int numberSpawn = 10;
  std::vector<std::string> candies;  // sprite paths
  engine::Ref<engine::SpriteRenderer> sr;
  bool isGood = true;
  engine::Transform* parent = nullptr;

  bool GOOD() const { return isGood; }
  void GOOD(bool value);
  void ChangeColorSprite(bool good);
  void WaitChange(float time, std::function<void()> a);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void Burst();
  bool burst_ = false;
};

}  // namespace Quorvale::PinPull

#pragma once
// The pig's mouth and the two triggers around the pig: the detector that opens the mouth and the
// trigger under the level that counts candies falling out.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Collider2D.hpp"

namespace Quorvale::PinPull {

class PB_PigController;

class PB_PigMouth : public engine::Behaviour {
 public:
  engine::Ref<PB_PigController> pigController;
  float timeBtwEating = 0.3f;
  bool isEating = false;
  float timeFirst = 0;
  float timeStartEating = 0;
  bool isFallingToMouth = false;
  bool playAngry = false;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Update() override;

 private:
  void Angry();
};

class PB_PigDetectMouth : public engine::Behaviour {
 public:
  engine::Ref<PB_PigController> pigController;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class PB_BottomDeathDetect : public engine::Behaviour {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Quorvale::PinPull

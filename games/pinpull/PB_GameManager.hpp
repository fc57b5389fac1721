#pragma once
// The level loader: one level object at a time under the manager, replaced on every level change.
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "games/pinpull/PB_LevelManager.hpp"
#include "games/pinpull/SingletonComponent.hpp"

namespace Quorvale::PinPull {

// Sprites the levels share.
struct PB_DATA {
  std::vector<std::string> candies;
  std::vector<std::string> iceCandies;
};

class PB_GameManager : public SingletonComponent<PB_GameManager> {
 public:
  static inline bool Replay = false;
  PB_DATA data;
  engine::Ref<PB_LevelManager> level;

  void Start() override { LoadLevel(); }
  void LoadLevel();
  void NextLevel();
  void ResetLevel();
};

}  // namespace Quorvale::PinPull

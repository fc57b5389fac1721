#pragma once
// The game's loader on the hub's "Game/MONKEY": counts the entry, keeps a banner hidden, puts the
// game first in the recent-games list and replaces the hub scene with the play scene once its bar
// is full.
#include <memory>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
struct AsyncLoad;
}  // namespace engine

namespace Quorvale::Monkey {

class LoadScene : public engine::Behaviour {
 public:
  engine::Image* slider = nullptr;
  void Start() override;

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace Quorvale::Monkey

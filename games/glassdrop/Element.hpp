#pragma once
// A level part. Unlike the props, a JOINT part reports to the level play: it hands its hinge to the
// play manager, which sets its motor from the level data.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Quorvale::Shardrop {

class GameManager;

enum class TYPE { JOINT = 0, BLOCK = 1, DYNAMIC = 2 };

class Element : public engine::Behaviour {
 public:
  TYPE type = TYPE::BLOCK;
  engine::Ref<GameManager> game;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.Element"; }
};

}  // namespace Quorvale::Shardrop

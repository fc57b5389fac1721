#pragma once
// Draws one hazard or moving obstacle of the level in play, and animates it, from what the rules'
// hazards hold each frame (the rules move and time everything; this only shows it). The level's
// controller builds one view per hazard, named as the level editor names the component.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class LineRenderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Quorvale::Monkey {

struct HazardLayout;
class Hazards;

class HazardView : public engine::Behaviour {
 public:
  // What the rules' hazards are now; none before the level's round is built.
  using HazardsNow = std::function<const Hazards*()>;
  size_t index = 0;
  // The level's hazard lists and its hazards in play, handed over by the level that builds the views.
  const HazardLayout* layout = nullptr;
  HazardsNow hazards;

  // One view object per hazard of the level's layout, under `root`, for every kind the layout
  // registers (EachHazardKind), then the pools of the kinds' shots; a kind no view draws is logged
  // as an error.
  static void BuildAll(engine::SceneObject& root, const HazardLayout& layout, const HazardsNow& hazards);
  // Whether a view draws the kind whose template component is `component`.
  static bool Draws(const char* component);

  // The template component of the kind this view draws; whether it is the pool of that kind's shots.
  const char* draws() const;
  bool pool() const;

  void Start() override;
  void LateUpdate() override;

 private:
  struct Drawing;
  // Each kind's view, found by its record's type: the parts it builds once and how they follow the
  // rules' state each frame (HazardView.cpp).
  template <class Record>
  struct Of;
  template <class Record>
  static const Drawing* DrawingOf(const char* component);
  template <class Record>
  static const Drawing* PoolOf(const char* component);
  engine::SpriteRenderer& Part(const char* name, const char* art, int order);
  engine::SpriteRenderer* Pool(std::vector<engine::SpriteRenderer*>& pool, size_t i, const char* art);
  void Sync();
  const Drawing* drawing_ = nullptr;
  engine::SpriteRenderer *main_ = nullptr, *second_ = nullptr, *third_ = nullptr;
  engine::LineRenderer* line_ = nullptr;
  std::vector<engine::SpriteRenderer*> parts_, effects_;
  bool built_ = false;
};

}  // namespace Quorvale::Monkey

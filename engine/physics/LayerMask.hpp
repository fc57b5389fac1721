#pragma once
// A set of physics layers as one bit each, as queries and effectors take it. In a template a field of
// this type is a number (the bits), a layer name, or a list of layer names (see LayerNames.hpp):
//   "targetMask": ["Enemy", "Obstacle"]     "groundMask": "Default"     "allMask": -1
namespace engine {

struct LayerMask {
  int value = 0;

  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
  }
  constexpr operator int() const { return value; }
  friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.value == b.value; }
};

}  // namespace engine

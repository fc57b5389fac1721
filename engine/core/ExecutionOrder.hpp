#pragma once
// The order in which behaviours get their Start and updates within one frame: a number per
// behaviour type, lower first; behaviours of equal number (all unnumbered ones are 0) keep the
// order of the scene tree. A manager that others read at their start takes a number below 0.
#include <typeindex>
#include <typeinfo>

namespace engine {

class Behaviour;

class ExecutionOrder {
 public:
  static void Set(std::type_index type, int order);
  template <class T>
  static void Set(int order) {
    Set(std::type_index(typeid(T)), order);
  }
  // The number of the behaviour's own (most derived) type; 0 when none was set.
  static int Of(const Behaviour& b);
  // Whether any type has a number other than 0: the frame loop sorts only then.
  static bool Any();
  // Counts the numbers set and cleared.
  static unsigned settings();
  static void Clear();
};

}  // namespace engine

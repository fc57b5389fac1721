/*
 * Numbers physics components from 1 upward as they are constructed.
 */
#include "engine/physics/PhysicsBehaviour2D.hpp"

namespace engine {
namespace {
unsigned nextId = 1;
}

PhysicsBehaviour2D::PhysicsBehaviour2D() : id_(nextId++) {}

}  // namespace engine

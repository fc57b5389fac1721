#pragma once
// Pin-pull's managers use the engine's registering scene-singleton base.
#include "engine/core/SingletonComponent.hpp"

namespace Quorvale::PinPull {

template <class T>
using SingletonComponent = engine::SingletonComponent<T, engine::RegisterOnWake>;
using engine::FullTypeName;

}  // namespace Quorvale::PinPull

#pragma once
namespace engine {
// Registers SpriteRenderer and its fields with the data template loader.
void RegisterRenderComponentTypes();
}  // namespace engine

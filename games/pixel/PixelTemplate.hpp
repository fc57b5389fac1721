#pragma once
// The pixel colouring game's object template ("Game/PAINT"), built in code.
namespace Quorvale::PixelArt {
inline constexpr const char* kTemplatePath = "Game/PAINT";
void RegisterPixel();
}  // namespace Quorvale::PixelArt

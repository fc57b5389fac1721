#pragma once
// The triple-tile game's object template "Game/Tesselot", built in code, and its registration.

namespace Quorvale::Tesselot {

inline constexpr const char* kTemplatePath = "Game/Tesselot";
void RegisterTesselot();

}  // namespace Quorvale::Tesselot

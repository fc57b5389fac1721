#pragma once
// The state a headless test starts from: a 540 x 960 screen, no scene, no statics left by the test
// before, the engine's systems installed and the hub's services reset.
#include "engine/app/Systems.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace hubtest {

inline void FreshEngineAndHub() {
  engine::Screen::SetSize(540, 960);
  engine::ResetEngineState();
  engine::StaticResets::RunAll();
  engine::Templates::Reset();
  engine::InstallDefaultSystems(false);
  Quorvale::GM_Utils::ResetStatics();
  Quorvale::HubServices::Reset();
}

}  // namespace hubtest

/*
 * Sets up advertisements, crash log and engine systems, then registers the hub and three games by
 * name, each with its own call.
 */
#include "tools/exerciser/HubContent.hpp"

#include <cstdio>

#include "engine/app/Systems.hpp"
#include "engine/device/Device.hpp"
#include "games/ballsort/SortBallTemplate.hpp"
#include "games/pinpull/PinPull.hpp"
#include "games/slidingcars/Unblock_Template.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/AnalyticsSink.hpp"

namespace Quorvale::Exercise {

void RegisterContent(const std::string& ads) {
  std::string error;
  auto behaviour = AdBehaviour::Parse(ads, &error);
  if (!behaviour) std::fprintf(stderr, "exerciser: bad advertisement behaviour %s: %s\n", ads.c_str(), error.c_str());
  // After a failed parse a default AdBehaviour is used, so a bad value does not stop registration.
  AdService::Configure(behaviour ? *behaviour : AdBehaviour{});
  AnalyticsSink::InstallCrashLog();
  engine::InstallDefaultSystems(false);
  engine::Url::SetHeadless(true);
  HubMenu::RegisterAll();
  RegisterPinPull();
  RegisterUnblock();
  SortBall::RegisterBallSort();
}

std::string FirstScene() { return GM_Loading::SCENE; }

// Written out by hand, so it has to be kept in step with the game registrations in
// RegisterContent.
std::vector<std::string> GameTiles() { return {"Sortball", "Pin", "Unblock"}; }

}  // namespace Quorvale::Exercise

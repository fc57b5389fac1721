// The hub: the splash, the hub menu and the games behind it.
#include <cstdio>

#include "engine/app/App.hpp"
#include "engine/app/Systems.hpp"
#include "engine/device/Device.hpp"
#include "games/ballsort/SortBallTemplate.hpp"
#include "games/pinpull/PinPull.hpp"
#include "games/slidingcars/Unblock_Template.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/HubSounds.hpp"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "Quorvale Game Hub";
  config.firstScene = Quorvale::GM_Loading::SCENE;
  Quorvale::AdBehaviour ads;
  config.extraFlags.push_back(
      {"--ads", "SPEC",
       "how the stand-in advertisements behave, e.g. fill=0.5,delay=1,fail=rewarded,close=auto,duration=5,skip=2",
       [&ads](engine::AppOptions&, const std::string& spec) {
         std::string error;
         auto parsed = Quorvale::AdBehaviour::Parse(spec, &error);
         if (!parsed) return error.empty() ? "cannot read " + spec : error;
         ads = *parsed;
         return std::string();
       }});
  config.registerContent = [&ads](const engine::AppOptions& options) {
    // A script runs unattended even in a window: no sound device, and nobody to press an advertisement's close
    // button.
    const bool headless = options.headless || !options.script.empty();
    if (!ads.closeSet) ads.autoClose = headless;
    Quorvale::AdService::Configure(ads);
    Quorvale::AnalyticsSink::InstallCrashLog();
    engine::InstallDefaultSystems(!headless);
    engine::Url::SetHeadless(headless);
    Quorvale::HubMenu::RegisterAll();
    RegisterPinPull();
    Quorvale::RegisterUnblock();
    Quorvale::SortBall::RegisterBallSort();
  };
  return engine::RunApp(argc, argv, config);
}

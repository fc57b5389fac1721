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
  bool headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--headless" || std::string(argv[i]) == "--script") headless = true;
  // --ads fill=0.5,delay=1,fail=rewarded,close=auto,duration=5: how the stand-in advertisements behave.
  Quorvale::AdBehaviour ads;
  config.extraFlags["--ads"] = [&ads](const std::string& spec) {
    std::string error;
    auto parsed = Quorvale::AdBehaviour::Parse(spec, &error);
    if (!parsed)
      std::fprintf(stderr, "--ads: %s\n", error.c_str());
    else
      ads = *parsed;
    return parsed.has_value();
  };
  config.registerContent = [headless, &ads] {
    // Nobody is there to press an advertisement's close button in a headless run.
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

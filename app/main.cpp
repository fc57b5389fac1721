// The hub: the splash, the hub menu and the games behind it.
#include "engine/app/App.hpp"
#include "engine/app/Systems.hpp"
#include "engine/device/Device.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/HubSounds.hpp"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "Quorvale Game Hub";
  config.firstScene = Quorvale::GM_Loading::SCENE;
  bool headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--headless" || std::string(argv[i]) == "--script") headless = true;
  config.registerContent = [headless] {
    engine::InstallDefaultSystems(!headless);
    engine::Url::SetHeadless(headless);
    Quorvale::HubMenu::RegisterAll();
  };
  return engine::RunApp(argc, argv, config);
}

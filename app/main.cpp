// The hub: the splash, the hub menu and the games behind it.
#include <cstdio>
#include <string>

#include "engine/app/App.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/GM_Loading.hpp"
#include "hub/menu/HubContent.hpp"

int main(int argc, char** argv) {
  engine::AppConfig config;
  config.title = "Quorvale Game Hub";
  config.firstScene = Quorvale::GM_Loading::SCENE;
  Quorvale::HubContentOptions content;
  content.games = &Quorvale::BuiltGames();
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--headless" || std::string(argv[i]) == "--script") content.headless = true;
  // --ads fill=0.5,delay=1,fail=rewarded,close=auto,duration=5: how the stand-in advertisements behave.
  config.extraFlags["--ads"] = [&content](const std::string& spec) {
    std::string error;
    auto parsed = Quorvale::AdBehaviour::Parse(spec, &error);
    if (!parsed)
      std::fprintf(stderr, "--ads: %s\n", error.c_str());
    else
      content.ads = *parsed;
    return parsed.has_value();
  };
  config.registerContent = [&content] { Quorvale::RegisterHubContent(content); };
  return engine::RunApp(argc, argv, config);
}

#pragma once
// The program around the games: command-line flags, the window or the headless frame, the frame loop,
// scripts of touches, screenshots and timings.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct AppConfig {
  std::string title = "Game";
  std::string firstScene;
  // Registers scenes, templates and services; runs once the data folder and store are ready.
  std::function<void()> registerContent;
  // Flags of the program itself ("--ads" → handler of its value). They take one value each.
  std::map<std::string, std::function<bool(const std::string&)>> extraFlags;
  // Runs after the last frame, before the scene is torn down.
  std::function<void()> onQuit;
};

struct AppOptions {
  std::string dataDir;
  int width = 540, height = 960;
  unsigned long long seed = 0;
  bool seedSet = false;
  bool headless = false;
  bool windowRequested = false;  // --window: a script in a real window
  float dt = 1.f / 60.f;
  long long frames = -1;
  std::string script;
  std::string timings;
  bool render = false;
  std::vector<std::string> checkTemplates;
  std::string resourceDir;
};

// Parses flags; false (with a message on stderr) for a flag it does not know or a bad value.
bool ParseOptions(int argc, char** argv, const AppConfig& config, AppOptions& out);
int RunApp(int argc, char** argv, const AppConfig& config);

}  // namespace engine

#pragma once
// The program around the games: command-line flags, the window or the headless frame, the frame loop,
// scripts of touches, screenshots and timings.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  enum class Help { None, Flags, Script };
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
  bool verbose = false;  // --verbose: debug messages are printed too
  std::vector<std::string> checkTemplates;
  std::string resourceDir;
  Help help = Help::None;
};

// One command-line flag: what `hub --help` prints and what the parser runs.
struct AppFlag {
  std::string name;   // "--size"
  std::string value;  // "WxH"; empty for a switch; "PATH..." takes every word up to the next flag
  std::string help;
  // Applies the value; answers an empty string, or why the value is refused.
  std::function<std::string(AppOptions&, const std::string& value)> apply;
};

struct AppConfig {
  std::string title = "Game";
  std::string firstScene;
  // Registers scenes, templates and services; runs once the data folder and store are ready, with the
  // options as parsed (headless or not, ...).
  std::function<void(const AppOptions&)> registerContent;
  // Flags of the program itself (--ads ...), listed by --help after the engine's own.
  std::vector<AppFlag> extraFlags;
  // Runs once every flag is read, before the data folder or anything else is opened; may change the
  // options. Answers why the run cannot go on (the program then exits 2), or an empty string.
  std::function<std::string(AppOptions&)> afterFlags;
  // Runs after the last frame, before the scene is torn down.
  std::function<void()> onQuit;
  // Runs once the first scene is loaded. Answering an exit code, it took the place of the frame loop (a
  // check of the program's own that steps frames itself); `screenshot` draws the frame and saves it.
  std::function<std::optional<int>(const AppOptions&, const std::function<bool(const std::string&)>& screenshot)>
      runInstead;
};

// The engine's flags, in the order --help lists them.
const std::vector<AppFlag>& EngineFlags();
// The text of `hub --help`: a usage line and one line per flag, the program's own flags included.
std::string FlagsHelp(const std::string& program, const AppConfig& config);
// Parses flags; false (with a message on stderr naming the flag) for a flag it does not know or a bad value.
bool ParseOptions(int argc, char** argv, const AppConfig& config, AppOptions& out);
int RunApp(int argc, char** argv, const AppConfig& config);

}  // namespace engine

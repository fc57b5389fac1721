#include "tools/layoutcheck/LayoutCheck.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::Layout {
namespace {

using engine::SceneObject;

constexpr float kDt = 1.f / 60.f;  // the hub's headless step

// Script lines written for the default 540 x 960 frame, with their points moved onto this run's frame.
std::string OnThisFrame(const std::string& lines) {
  const float scale = static_cast<float>(engine::Screen::width()) / 540.f;
  const float left = static_cast<float>(engine::Screen::frameX());
  std::istringstream in(lines);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    const bool one = command == "press" || command == "move" || command == "release" || command == "tap-at";
    const int points = command == "drag" ? 2 : one ? 1 : 0;
    if (points == 0) {
      out += line + "\n";
      continue;
    }
    std::ostringstream scaled;
    scaled << command;
    for (int i = 0; i < points; ++i) {
      float x = 0, y = 0;
      words >> x >> y;
      scaled << " " << left + x * scale << " " << y * scale;
    }
    std::string rest;
    std::getline(words, rest);
    out += scaled.str() + rest + "\n";
  }
  return out;
}

class Walker {
 public:
  Walker(const std::string& from, const std::string& pictureDir,
         const std::function<bool(const std::string&)>& screenshot)
      : from_(from), pictureDir_(pictureDir), screenshot_(screenshot) {}

  int Go(const std::vector<const GameDeclaration*>& games) {
    const std::string size =
        std::to_string(engine::Screen::windowWidth()) + "x" + std::to_string(engine::Screen::windowHeight());
    // The splash runs to the hub's menu first.
    RunLines("wait 5");
    for (const Route& route : Routes(games)) {
      std::string last = "its start";  // the last screen looked at, to tell where a route stopped
      const bool reached = !route.steps.empty() && Walk(route, last);
      if (route.steps.empty()) std::printf("%s: not reached: the game declares no route\n", route.name.c_str());
      if (!reached) ++unreached_;
      // Every route starts at the hub's menu. A game that loads a scene of its own (Monkey's play scene)
      // leaves no hub to return to: its Home button loads the hub's scene then, and so does the walk.
      if (HubServices::CanReturnToHub())
        HubServices::ReturnToHub();
      else if (engine::SceneManager::IsRegistered("MENUGAME"))
        engine::SceneManager::LoadScene("MENUGAME");
      RunLines("wait 2");
      // Games of their own scene take a while to give the hub back.
      for (int i = 0; i < 10 && !engine::ScriptRunner::FindActive("HubMenu"); ++i) RunLines("wait 1");
      RunLines("wait 1");
      // The hub asks for a rating now and then on the way back; that is no screen of the route.
      if (engine::ScriptRunner::FindActive("RatePopup/Panel/CloseButton"))
        RunLines("tap RatePopup/Panel/CloseButton\nwait 1");
    }
    std::printf("layout check at %s%s: %d screens, %d slips, %d routes not walked to their end\n", size.c_str(),
                from_.c_str(), screens_, slips_, unreached_);
    return slips_ == 0 && unreached_ == 0 ? 0 : 1;
  }

 private:
  // A full-screen advertisement is no screen of a route, and closes by itself in a headless run.
  static void WaitOutAdvertisement() {
    for (int i = 0; i < 60 * 30 && engine::ScriptRunner::FindActive("AdFullScreen"); ++i)
      engine::FrameLoop::Frame(kDt, false);
  }

  bool Walk(const Route& route, std::string& last) {
    for (const Route::Step& step : route.steps) {
      WaitOutAdvertisement();
      if (step.then) {
        SceneObject* o = Tour::Shown(step.ifShown);
        if (o && o->activeInHierarchy() && !Walk(*step.then, last)) return false;
        continue;
      }
      if (step.call) {
        if (step.call()) continue;
        std::printf("%s: not reached: after %s, a call into the game finds nothing to call\n", route.name.c_str(),
                    last.c_str());
        return false;
      }
      if (!step.script.empty()) {
        if (!RunLines(step.script)) {
          std::printf("%s: not reached: after %s, %s\n", route.name.c_str(), last.c_str(), failure_.c_str());
          return false;
        }
        continue;
      }
      ++screens_;
      last = step.screen.name;
      // A frame so that what the last step changed is laid out, as the player sees it.
      engine::FrameLoop::Frame(kDt, false);
      for (const std::string& line : Inspect(step.screen)) {
        std::printf("%s\n", line.c_str());
        ++slips_;
      }
      if (!pictureDir_.empty() && screenshot_) {
        std::string file = step.screen.name;
        for (char& c : file)
          if (c == '/') c = '-';
        screenshot_((std::filesystem::path(pictureDir_) / (file + ".png")).string());
      }
    }
    return true;
  }

  // Runs script lines frame by frame, as the hub runs a script file; false when one fails.
  bool RunLines(const std::string& lines) {
    engine::ScriptRunner runner;
    runner.screenshot = screenshot_;
    std::string error;
    if (!runner.Load(OnThisFrame(lines), error)) {
      failure_ = "its lines are refused: " + error;
      return false;
    }
    for (;;) {
      const bool more = runner.BeforeFrame(kDt);
      if (runner.failed()) {
        failure_ = runner.failure();
        return false;
      }
      if (!more) break;
      engine::FrameLoop::Frame(kDt, false);
    }
    engine::FrameLoop::Frame(kDt, false);
    return true;
  }

  std::string from_;
  std::string pictureDir_;
  const std::function<bool(const std::string&)>& screenshot_;
  std::string failure_;
  int screens_ = 0, slips_ = 0, unreached_ = 0;
};

}  // namespace

std::string PictureFolderProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
  if (dir.empty()) return "takes a folder";
  std::error_code ec;
  const fs::path whole = fs::absolute(dir, ec);
  if (ec) return "cannot find " + quoted(dir) + ": " + ec.message();
  fs::path at = whole;
  // Up to the nearest part that exists; what is missing below it is made when the walk starts.
  for (;;) {
    const fs::file_status st = fs::status(at, ec);
    if (fs::exists(st)) {
      if (fs::is_directory(st)) break;
      return at == whole ? quoted(dir) + " is not a folder"
                         : quoted(dir) + " cannot be made: " + quoted(at) + " is not a folder";
    }
    if (at == at.parent_path()) return "cannot find " + quoted(dir);
    at = at.parent_path();
  }
  const fs::path probe = at / (".layout-pictures-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write in " + quoted(at) + ": " + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

int Run(const std::vector<const GameDeclaration*>& games, bool late, const std::string& pictureDir,
        const std::function<bool(const std::string&)>& screenshot) {
  if (!pictureDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(pictureDir, ec);
    if (ec) {
      std::fprintf(stderr, "--layout-pictures: cannot make '%s': %s\n", pictureDir.c_str(), ec.message().c_str());
      return 2;
    }
  }
  return Walker(late ? " from the late store" : "", pictureDir, screenshot).Go(games);
}

}  // namespace Quorvale::Layout

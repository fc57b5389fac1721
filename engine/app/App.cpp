#include "engine/app/App.hpp"

#include <sys/resource.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/Display.hpp"
#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/SdlEvents.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/device/MediaServices.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

int CheckTemplates(const std::vector<std::string>& paths);

namespace {

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(
      std::clamp(p * static_cast<double>(v.size() - 1), 0.0, static_cast<double>(v.size() - 1)));
  return v[i];
}

// The --timings file: opened before the first frame, so that a place that cannot be written is said at
// once and not after a long run.
class TimingsLog {
 public:
  bool Open(const std::string& file, std::string& error) {
    file_ = file;
    out_.open(file, std::ios::trunc);
    if (!out_) error = "--timings: cannot write '" + file + "': " + std::strerror(errno);
    return static_cast<bool>(out_);
  }
  void Add(const FrameTimings& t) { frames_.push_back(t); }
  void SetRenderer(std::string name) { renderer_ = std::move(name); }
  // When the first frame was drawn, on the system's monotonic clock (the one every process shares), so
  // that whoever started the process can tell how long it took to show something.
  void FrameDrawn() {
    if (firstDrawn_ < 0)
      firstDrawn_ =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  bool Write(std::string& error) {
    out_ << "frame,update_ms,physics_ms,render_ms,render_cpu_ms,frame_cpu_ms,rasterised,kept\n";
    for (std::size_t i = 0; i < frames_.size(); ++i)
      out_ << i + 1 << ',' << frames_[i].updateMs << ',' << frames_[i].physicsMs << ',' << frames_[i].renderMs << ','
           << frames_[i].renderCpuMs << ',' << frames_[i].frameCpuMs << ',' << frames_[i].rasterised << ','
           << frames_[i].kept << '\n';
    out_.close();
    if (!out_) {
      error = "--timings: writing '" + file_ + "' failed: " + std::strerror(errno);
      return false;
    }
    std::vector<double> u, p, r;
    for (auto& f : frames_) {
      u.push_back(f.updateMs);
      p.push_back(f.physicsMs);
      r.push_back(f.renderMs);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf(
        "timings: frames=%zu update median=%.3fms p99=%.3fms physics median=%.3fms p99=%.3fms "
        "render median=%.3fms p99=%.3fms peak_memory=%.1fMiB first_frame_monotonic=%.3fms\n",
        frames_.size(), Percentile(u, 0.5), Percentile(u, 0.99), Percentile(p, 0.5), Percentile(p, 0.99),
        Percentile(r, 0.5), Percentile(r, 0.99), static_cast<double>(ru.ru_maxrss) / 1024.0, firstDrawn_);
    std::printf("timings: renderer=%s\n", renderer_.c_str());
    return true;
  }

 private:
  std::string file_;
  std::ofstream out_;
  std::vector<FrameTimings> frames_;
  std::string renderer_;
  double firstDrawn_ = -1;  // ms on the monotonic clock; -1 until a frame is drawn
};

std::filesystem::path DefaultResourceDir(const char* argv0) {
  // Next to the executable's source tree when run from the build folder; else the working folder.
#ifdef HUB_RESOURCE_DIR_DEFAULT
  if (std::filesystem::exists(HUB_RESOURCE_DIR_DEFAULT)) return HUB_RESOURCE_DIR_DEFAULT;
#endif
  std::filesystem::path exe = std::filesystem::absolute(argv0).parent_path();
  for (auto p = exe; !p.empty() && p != p.root_path(); p = p.parent_path())
    if (std::filesystem::exists(p / "resources")) return p / "resources";
  return std::filesystem::current_path() / "resources";
}

// Runs frames until the window closes, the frame count is reached or the script ends.
void RunLoop(const AppOptions& o, Display& display, ScriptRunner* script, TimingsLog* timings) {
  SdlEvents events;
  auto last = std::chrono::steady_clock::now();
  for (long long frameNo = 0; o.frames < 0 || frameNo < o.frames; ++frameNo) {
    if (!events.Poll(display)) break;
    float dt = o.dt;
    if (!o.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
      last = now;
    }
    if (script && !script->BeforeFrame(dt) && script->finished()) break;
    const bool render = !o.headless || o.render;
    FrameTimings ft = FrameLoop::Frame(dt, render);
    if (timings) timings->Add(ft);
    if (timings && render) timings->FrameDrawn();
#if defined(__GLIBC__)
    // What the heap holds free (the pictures of a scene that was left) goes back to the system every
    // two seconds, not at each free: a buffer freed and taken again at every draw stays in place.
    if (frameNo % 120 == 119) malloc_trim(0);
#endif
    if (!o.headless) {
      display.Present();
      int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
      auto spent = std::chrono::steady_clock::now() - last;
      auto budget = std::chrono::duration<double>(1.0 / fps);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
}

// The folders, the log, the random draws, the clock and the screen as the options ask.
void SetUpSession(const AppOptions& o, const char* argv0) {
  Paths::SetResourceDir(o.resourceDir.empty() ? DefaultResourceDir(argv0) : std::filesystem::path(o.resourceDir));
  if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
  Log::SetPrintLevel(o.verbose ? LogLevel::Debug : LogLevel::Warning);
  // A player's session draws differently each time; headless runs keep the fixed default unless seeded.
  if (o.seedSet)
    Random::InitState(o.seed);
  else if (!o.headless)
    Random::InitState(static_cast<std::uint64_t>(Clock::ToUnixSeconds(Clock::Now())));
  // Headless frames are of a fixed length; wall-clock animations follow them so that runs repeat.
  Clock::FollowFrames(o.headless);
  Screen::SetWindow(o.width, o.height);
}

// The first scene loaded, and what it shows first made ready at the sizes it draws it at before the
// first frame, as entering a scene behind a cover makes it: the window's first frame only draws.
void StartFirstScene(const AppConfig& config, const AppOptions& o) {
  if (config.firstScene.empty()) return;
  SceneManager::LoadSceneNow(config.firstScene);
  if (!o.headless || o.render) RenderSystem::PrepareShown();
}

// The game told it is quitting, the scene destroyed and the files still owed written.
void EndSession(const AppConfig& config) {
  if (config.onQuit) config.onQuit();
  FrameLoop::SendApplicationQuit();
  // Destroying the scene lets every game save what it holds, while the store is still open.
  SceneManager::UnloadAll();
  // The last try for files whose writes failed; the store makes its own as the display closes it.
  if (!Paths::WriteKeptFiles())
    Log::Error("Paths: some files could not be written before exit; their changes are lost");
}

// The program's own look at the flags read; false, said on stderr, when the run cannot go on.
bool AfterFlags(const AppConfig& config, AppOptions& o) {
  const std::string why = config.afterFlags ? config.afterFlags(o) : std::string();
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  return why.empty();
}

}  // namespace

int RunApp(int argc, char** argv, const AppConfig& config) {
#if defined(__GLIBC__)
  // Fixed thresholds: left to itself the allocator raises them after the first large free, and freed
  // pixel buffers then stay in its heap. Buffers of 4 MiB and more (whole-screen pictures) are mapped
  // apart and given back when freed; smaller ones, such as the renderer's per-draw scratch, are reused.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  AppOptions o;
  if (!ParseOptions(argc, argv, config, o)) return 2;
  if (o.help == AppOptions::Help::Flags) {
    std::fputs(FlagsHelp(argv[0], config).c_str(), stdout);
    return 0;
  }
  if (o.help == AppOptions::Help::Script) {
    std::fputs(ScriptRunner::HelpText().c_str(), stdout);
    return 0;
  }

  if (!AfterFlags(config, o)) return 2;
  // A script that cannot be read is said before anything opens.
  ScriptRunner script;
  if (!o.script.empty()) {
    std::string error;
    if (!script.LoadFile(o.script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  TimingsLog timings;
  if (!o.timings.empty()) {
    std::string error;
    if (!timings.Open(o.timings, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }

  SetUpSession(o, argv[0]);

  std::string error;
  std::unique_ptr<Display> display = Display::Open({config.title, o.width, o.height, o.headless}, error);
  if (!display) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  timings.SetRenderer(display->rendererName());

  // With a window the picker is our chooser over the Pictures folder, and the gallery saves there.
  if (!o.headless) {
    ImagePicker::SetChooserByDefault(true);
    Gallery::SetFolder(ImagePicker::PicturesFolder());
  }
  if (config.registerContent) config.registerContent(o);
  if (!o.checkTemplates.empty()) return CheckTemplates(o.checkTemplates);

  script.screenshot = [&display](const std::string& file) {
    RenderSystem::RenderFrame();
    auto pixels = display->Capture();
    return pixels && pixels->SavePng(file);
  };
  StartFirstScene(config, o);

  int rc = 0;
  std::optional<int> ran = config.runInstead ? config.runInstead(o, script.screenshot) : std::nullopt;
  if (ran)
    rc = *ran;
  else
    RunLoop(o, *display, o.script.empty() ? nullptr : &script, o.timings.empty() ? nullptr : &timings);

  EndSession(config);
  if (!o.timings.empty() && !timings.Write(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    rc = 1;
  }
  display.reset();
  if (!o.script.empty() && script.failed()) {
    std::fprintf(stderr, "%s\n", script.failure().c_str());
    rc = 1;
  }
  return rc;
}

}  // namespace engine

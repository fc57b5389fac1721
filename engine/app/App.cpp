#include "engine/app/App.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Device.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

int CheckTemplates(const std::vector<std::string>& paths);

namespace {

bool ParseSize(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  std::size_t i = static_cast<std::size_t>(
      std::clamp(p * static_cast<double>(v.size() - 1), 0.0, static_cast<double>(v.size() - 1)));
  return v[i];
}

struct Timings {
  std::vector<FrameTimings> frames;
  void Write(const std::string& file) const {
    std::ofstream out(file);
    out << "frame,update_ms,physics_ms,render_ms\n";
    for (std::size_t i = 0; i < frames.size(); ++i)
      out << i + 1 << ',' << frames[i].updateMs << ',' << frames[i].physicsMs << ',' << frames[i].renderMs << '\n';
    std::vector<double> u, p, r;
    for (auto& f : frames) {
      u.push_back(f.updateMs);
      p.push_back(f.physicsMs);
      r.push_back(f.renderMs);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf(
        "timings: frames=%zu update median=%.3fms p99=%.3fms physics median=%.3fms p99=%.3fms "
        "render median=%.3fms p99=%.3fms peak_memory=%.1fMiB\n",
        frames.size(), Percentile(u, 0.5), Percentile(u, 0.99), Percentile(p, 0.5), Percentile(p, 0.99),
        Percentile(r, 0.5), Percentile(r, 0.99), static_cast<double>(ru.ru_maxrss) / 1024.0);
  }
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

Vec2 FromSdl(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

}  // namespace

bool ParseOptions(int argc, char** argv, const AppConfig& config, AppOptions& o) {
  auto need = [&](int& i) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--render")
      o.render = true;
    else if (a == "--window")
      o.windowRequested = true;
    else if (a == "--data-dir") {
      if (!(v = need(i))) return false;
      o.dataDir = v;
    } else if (a == "--resources") {
      if (!(v = need(i))) return false;
      o.resourceDir = v;
    } else if (a == "--size") {
      if (!(v = need(i)) || !ParseSize(v, o.width, o.height)) {
        std::fprintf(stderr, "--size takes WxH\n");
        return false;
      }
    } else if (a == "--seed") {
      if (!(v = need(i))) return false;
      try {
        o.seed = std::stoull(v);
        o.seedSet = true;
      } catch (...) {
        std::fprintf(stderr, "--seed takes a number\n");
        return false;
      }
    } else if (a == "--dt") {
      if (!(v = need(i))) return false;
      try {
        o.dt = std::stof(v);
      } catch (...) {
        o.dt = -1;
      }
      if (!(o.dt > 0 && o.dt <= 1)) {
        std::fprintf(stderr, "--dt takes seconds in (0, 1]\n");
        return false;
      }
    } else if (a == "--frames") {
      if (!(v = need(i))) return false;
      try {
        o.frames = std::stoll(v);
      } catch (...) {
        o.frames = -1;
      }
      if (o.frames < 0) {
        std::fprintf(stderr, "--frames takes a count\n");
        return false;
      }
    } else if (a == "--script") {
      if (!(v = need(i))) return false;
      o.script = v;
    } else if (a == "--offline") {
      Network::SetReachable(false);
    } else if (a == "--timings") {
      if (!(v = need(i))) return false;
      o.timings = v;
    } else if (a == "--lang") {
      if (!(v = need(i))) return false;
      if (AppInfo::LanguageOfLocale(v).empty()) {
        std::fprintf(stderr, "--lang takes a language code such as vi or en_GB\n");
        return false;
      }
      AppInfo::SetSystemLanguage(v);
    } else if (a == "--check-template") {
      while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.checkTemplates.push_back(argv[++i]);
      if (o.checkTemplates.empty()) {
        std::fprintf(stderr, "--check-template takes paths\n");
        return false;
      }
    } else if (auto it = config.extraFlags.find(a); it != config.extraFlags.end()) {
      if (!(v = need(i))) return false;
      if (!it->second(v)) {
        std::fprintf(stderr, "bad value for %s: %s\n", a.c_str(), v);
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      std::printf(
          "usage: %s [--data-dir DIR] [--size WxH] [--seed N] [--headless] [--dt S] [--frames N] "
          "[--script FILE] [--timings FILE] [--render] [--window] [--lang CODE] [--offline]",
          argv[0]);
      for (auto& [k, _] : config.extraFlags) std::printf(" [%s VALUE]", k.c_str());
      std::printf(" [--check-template PATH...]\n");
      std::exit(0);
    } else {
      std::fprintf(stderr, "unknown flag: %s (see --help)\n", a.c_str());
      return false;
    }
  }
  if (!o.script.empty() && !o.windowRequested) o.headless = true;
  return true;
}

int RunApp(int argc, char** argv, const AppConfig& config) {
  AppOptions o;
  if (!ParseOptions(argc, argv, config, o)) return 2;

  Paths::SetResourceDir(o.resourceDir.empty() ? DefaultResourceDir(argv[0]) : std::filesystem::path(o.resourceDir));
  if (!o.dataDir.empty()) Paths::SetDataDir(o.dataDir);
  if (o.seedSet) Random::InitState(o.seed);
  Screen::SetSize(o.width, o.height);

  Uint32 flags = o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_AUDIO);
  if (SDL_Init(flags | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  TTF_Init();
  Store::Open(Store::DefaultFile());

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* frame = nullptr;
  if (o.headless) {
    frame = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  } else {
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
      std::fprintf(stderr, "No window could be opened (%s); run with --headless\n", SDL_GetError());
      return 1;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "No renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Renderer::Bind(renderer, o.width, o.height);

  if (config.registerContent) config.registerContent();

  if (!o.checkTemplates.empty()) {
    int rc = CheckTemplates(o.checkTemplates);
    SDL_Quit();
    return rc;
  }

  ScriptRunner script;
  bool hasScript = !o.script.empty();
  if (hasScript) {
    std::string error;
    if (!script.LoadFile(o.script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  script.screenshot = [&](const std::string& file) {
    RenderSystem::RenderFrame();
    auto pixels = Renderer::ReadPixels();
    return pixels && pixels->SavePng(file);
  };

  if (!config.firstScene.empty()) SceneManager::LoadSceneNow(config.firstScene);

  Timings timings;
  bool running = true;
  bool paused = false;
  auto last = std::chrono::steady_clock::now();
  long long frameNo = 0;
  while (running) {
    if (o.frames >= 0 && frameNo >= o.frames) break;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::Queue({PointerEvent::Type::Press, FromSdl(e.button.x, e.button.y)});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT)
            Input::Queue({PointerEvent::Type::Release, FromSdl(e.button.x, e.button.y)});
          break;
        case SDL_MOUSEMOTION:
          Input::Queue({PointerEvent::Type::Move, FromSdl(e.motion.x, e.motion.y)});
          break;
        case SDL_MOUSEWHEEL:
          Input::Queue({PointerEvent::Type::Wheel, Input::mousePosition(), Key::Other, static_cast<float>(e.wheel.y)});
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          Key k = Key::Other;
          switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_AC_BACK:
              k = Key::Escape;
              break;
            case SDLK_SPACE:
              k = Key::Space;
              break;
            case SDLK_RETURN:
              k = Key::Return;
              break;
            case SDLK_LEFT:
              k = Key::Left;
              break;
            case SDLK_RIGHT:
              k = Key::Right;
              break;
            case SDLK_UP:
              k = Key::Up;
              break;
            case SDLK_DOWN:
              k = Key::Down;
              break;
            default:
              break;
          }
          if (!e.key.repeat)
            Input::Queue({e.type == SDL_KEYDOWN ? PointerEvent::Type::KeyDown : PointerEvent::Type::KeyUp, {}, k});
          break;
        }
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            Screen::SetSize(w, h);
            Renderer::Bind(renderer, w, h);
          } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            if (!paused) FrameLoop::SendApplicationPause(paused = true);
          } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            if (paused) FrameLoop::SendApplicationPause(paused = false);
          }
          break;
        default:
          break;
      }
    }
    if (!running) break;

    float dt = o.dt;
    if (!o.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, 0.1f);
      last = now;
    }
    if (hasScript && !script.BeforeFrame(dt)) {
      running = !script.finished();
      if (!running) break;
    }
    bool draw = !o.headless || o.render;
    FrameTimings ft = FrameLoop::Frame(dt, draw);
    if (!o.timings.empty()) timings.frames.push_back(ft);
    if (!o.headless) {
      SDL_RenderPresent(renderer);
      int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
      auto spent = std::chrono::steady_clock::now() - last;
      auto budget = std::chrono::duration<double>(1.0 / fps);
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    ++frameNo;
  }

  if (config.onQuit) config.onQuit();
  FrameLoop::SendApplicationQuit();
  // Destroying the scene lets every game save what it holds.
  SceneManager::UnloadAll();
  if (!o.timings.empty()) timings.Write(o.timings);
  Audio::Shutdown();
  Store::Close();
  Renderer::Unbind();
  SDL_DestroyRenderer(renderer);
  if (frame) SDL_FreeSurface(frame);
  if (window) SDL_DestroyWindow(window);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  if (hasScript && script.failed()) {
    std::fprintf(stderr, "%s\n", script.failure().c_str());
    return 1;
  }
  return 0;
}

}  // namespace engine

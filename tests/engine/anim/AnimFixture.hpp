#pragma once
// Real frames through the frame loop with the engine's systems installed, and a behaviour that
// records the animation events it receives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/fx/EffectPool.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture2D.hpp"

namespace animtest {

struct EventRecord {
  std::string method, argument;
  std::string spriteShown;
};

class EventRecorder : public engine::Behaviour {
 public:
  std::vector<EventRecord> received;
  std::string answers = "Hit";  // methods this behaviour knows
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override {
    if (method != answers) return false;
    auto* sr = object().GetComponent<engine::SpriteRenderer>();
    received.push_back({method, argument, sr && sr->sprite ? sr->sprite->path : ""});
    return true;
  }
};

// Frame sprites exist as tiny pictures in a resource folder of the test's own, so that the
// animations show real sprites (and the log stays free of missing-sprite errors).
inline std::filesystem::path SpriteDir() {
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("anim-test-sprites-" + std::to_string(static_cast<long>(getpid())));
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static Folder folder;
  return folder.path;
}
inline void MakeSprite(const std::string& path) {
  std::filesystem::path file = SpriteDir() / (path + ".png");
  if (std::filesystem::exists(file)) return;
  std::filesystem::create_directories(file.parent_path());
  engine::Texture2D tex(2, 2);
  tex.Fill(engine::Color::White());
  tex.SavePng(file.string());
}

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineState();
    engine::Paths::SetResourceDir(SpriteDir());
    // The frame's physics step only: InstallDefaultSystems would also register the renderer's
    // template types for the rest of the process, which the template loader's tests must not see.
    engine::FrameLoop::ClearHooks();
    engine::FrameLoop::AddHook(engine::FramePoint::PhysicsStep, "physics",
                               [](float dt) { engine::Physics2D::Simulate(dt); });
    engine::EffectPool::Clear();
    engine::Log::StartCapture();
  }
  void TearDown() override {
    engine::Log::StopCapture();
    engine::ResetEngineState();
    engine::EffectPool::Clear();
    engine::FrameLoop::ClearHooks();
    engine::Paths::Reset();
  }
  static void Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Frame(dt, false);
  }
};

// Frame paths "<prefix>0" .. "<prefix>{count-1}".
inline std::vector<std::string> FramePaths(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(prefix + std::to_string(i));
    MakeSprite(out.back());
  }
  return out;
}

inline std::string Shown(const engine::SceneObject& o) {
  auto* sr = o.GetComponent<engine::SpriteRenderer>();
  return sr && sr->sprite ? sr->sprite->path : "";
}

}  // namespace animtest

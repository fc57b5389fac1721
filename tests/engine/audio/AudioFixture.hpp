/*
 * Gives audio tests a world that starts the same each time and needs no audio device. SetUp clears
 * the engine's shared state, writes three sine clips to a temporary folder and then points
 * resource lookup there; TearDown clears the state again for whatever runs next. Tests build
 * sources with MakeSource and move time on with Step, since headless voices end by the engine's
 * clock and not by the wall clock.
 */
#pragma once
// A headless audio world: its own resources folder with sine clips, a fresh scene, clock and mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "tests/engine/audio/TestSounds.hpp"

namespace audiotest {

class AudioFixture : public ::testing::Test {
 protected:
  // 50 frames to the second, so Step(1.0f) runs 50 of them.
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    Reset();
    resources_.Write("sounds/test/half.wav", SineWav({0.5, 22050, 1, 16}));   // 0.5 s
    resources_.Write("sounds/test/tenth.wav", SineWav({0.1, 22050, 2, 16}));  // 0.1 s
    resources_.Write("sounds/test/music.wav", SineWav({0.3, 44100, 2, 16}));  // 0.3 s, looped
    // Has to follow Reset, which puts the resource folder back.
    engine::Paths::SetResourceDir(resources_.root());
    engine::Audio::Init(false);
  }
  void TearDown() override { Reset(); }

  // Statics shared with other tests: scenes, clock, mixer, clip cache, resource folder.
  static void Reset() {
    engine::SceneManager::UnloadAll();
    // Closes a device that a test may have opened; Init(false) then leaves the mixer headless.
    engine::Audio::Shutdown();
    engine::Audio::Init(false);
    engine::AudioClip::ClearCache();
    engine::Time::Reset();
    engine::Paths::Reset();
  }

  // Frames of the frame loop, as far as audio sees them.
  static void Step(float seconds, float frame = kFrame) {
    // Rounded, as a float quotient can fall just under a whole number and a plain cast would then
    // lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so Update sees the new frame's time.
      engine::Time::BeginFrame(frame);
      engine::Audio::Update();
    }
  }

  static engine::AudioSource& MakeSource(const std::string& name, std::shared_ptr<engine::AudioClip> clip = nullptr,
                                         bool loop = false) {
    auto& source = engine::SceneObject::Create(name).AddComponent<engine::AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    return source;
  }

  static std::shared_ptr<engine::AudioClip> Half() { return engine::AudioClip::Load("sounds/test/half"); }
  static std::shared_ptr<engine::AudioClip> Tenth() { return engine::AudioClip::Load("sounds/test/tenth"); }
  static std::shared_ptr<engine::AudioClip> Music() { return engine::AudioClip::Load("sounds/test/music"); }

  static int ErrorsMentioning(const std::vector<engine::LogLine>& lines, const std::string& fragment) {
    int n = 0;
    for (const auto& line : lines)
      if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }

  TempResources resources_;
};

}  // namespace audiotest

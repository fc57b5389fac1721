// Clips by resource path: lookup, one shared copy, and silent placeholders for what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "tests/engine/audio/AudioFixture.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace {

using audiotest::SineWav;
using engine::AudioClip;
using engine::Log;

// Each test starts from AudioFixture's SetUp, with an empty clip cache and a new temporary folder,
// so a clip loaded by one test cannot answer another's lookup.
class AudioClipTest : public audiotest::AudioFixture {};

TEST_F(AudioClipTest, FindsTheFileByPathWithOrWithoutItsExtension) {
  // 0.25 s at 8000 Hz makes 2000 frames, and with one channel that is also the sample count
  // checked below.
  resources_.Write("sounds/hub/click.wav", SineWav({0.25, 8000, 1, 16}));
  for (const char* path : {"sounds/hub/click", "sounds/hub/click.wav"}) {
    SCOPED_TRACE(path);
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_EQ(clip->path(), path);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 2000);
  }
  EXPECT_EQ(AudioClip::Load("sounds/hub/click")->name(), "click");
}

TEST_F(AudioClipTest, IsLoadedOnceAndSharedUntilTheCacheIsCleared) {
  auto first = AudioClip::Load("sounds/test/half");
  EXPECT_EQ(AudioClip::Load("sounds/test/half"), first);
  EXPECT_NE(AudioClip::Load("sounds/test/tenth"), first);
  // The old clip is still held by first, so the reload cannot land on the same address and pass
  // for it.
  AudioClip::ClearCache();
  EXPECT_NE(AudioClip::Load("sounds/test/half"), first);
}

TEST_F(AudioClipTest, MissingOrUnreadableFileLogsOnceAndGivesASilentPlaceholder) {
  resources_.Write("sounds/test/broken.wav", "this is not a sound");
  for (const char* path : {"sounds/test/nothing_here", "sounds/test/broken"}) {
    SCOPED_TRACE(path);
    Log::StartCapture();
    auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    // This second load falls inside the capture too, so the single error counted below covers both
    // loads.
    EXPECT_EQ(AudioClip::Load(path), clip);
    const auto logged = Log::StopCapture();
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_EQ(clip->length(), 0.f);
    EXPECT_EQ(ErrorsMentioning(logged, path), 1);
  }
}

// Every sound the app ships must give a real clip with a length, as headless runs time voices by it.
TEST(ShippedSounds, EveryFileUnderResourcesLoadsWithALength) {
  namespace fs = std::filesystem;
  const fs::path root = HUB_TEST_RESOURCES;
  // No fixture runs for a plain TEST, so it sets the shared resource folder and empties the cache
  // itself, and undoes both after the loop.
  engine::Paths::SetResourceDir(root);
  AudioClip::ClearCache();
  int checked = 0;
  for (const std::string& path : hubtest::ShippedResources({".wav", ".ogg"})) {
    SCOPED_TRACE(path);
    auto clip = AudioClip::Load(path);
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_GT(clip->length(), 0.f);
    ++checked;
  }
  AudioClip::ClearCache();
  engine::Paths::Reset();
  // GTEST_SKIP returns from the test, so it has to come after the cleanup.
  if (checked == 0) GTEST_SKIP() << "no sounds under " << root;
}

}  // namespace

// The real mixer path, on SDL's dummy audio driver: opening, playing, the voice cap and closing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/engine/audio/AudioFixture.hpp"
#include "tests/support/ShippedFiles.hpp"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

class AudioDeviceTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioFixture::SetUp();
    // Device voices follow the wall clock, so the checks below need sounds that outlast them.
    resources_.Write("sounds/test/long.wav", audiotest::SineWav({5.0, 22050, 1, 16}));
    ASSERT_TRUE(Audio::Init(true)) << SDL_GetError();
    ASSERT_TRUE(Audio::hasDevice());
  }
  static std::shared_ptr<AudioClip> Long() { return AudioClip::Load("sounds/test/long"); }
};

TEST_F(AudioDeviceTest, PlaysThroughTheMixer) {
  auto& music = MakeSource("Music", Music(), true);
  music.volume = 0.5f;
  music.Play();
  auto& sfx = MakeSource("Sfx");
  sfx.PlayOneShot(Long());
  // Its header reads but its packets do not decode: logged, then timed by the clock as if headless.
  resources_.Write("sounds/test/fake.ogg", audiotest::OggPage(0, 0, audiotest::VorbisIdHeader(2, 44100)) +
                                               audiotest::OggPage(5 * 44100, 1, "no vorbis packets here"));
  auto& broken = MakeSource("Broken");
  engine::Log::StartCapture();
  broken.PlayOneShot(AudioClip::Load("sounds/test/fake"));
  const auto logged = engine::Log::StopCapture();
  EXPECT_EQ(ErrorsMentioning(logged, "cannot decode the sound 'sounds/test/fake'"), 1);

  EXPECT_EQ(Audio::Plays().size(), 3u);
  for (const auto& v : Audio::Voices()) EXPECT_EQ(v.audible, v.source != &broken) << v.clip;
  EXPECT_TRUE(broken.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(sfx.isPlaying());

  music.SetMute(true);
  EXPECT_TRUE(music.isPlaying());
  music.Pause();
  EXPECT_FALSE(music.isPlaying());
  music.UnPause();
  EXPECT_TRUE(music.isPlaying());
  sfx.Stop();
  broken.Stop();
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_FALSE(broken.isPlaying());
  EXPECT_EQ(Audio::ActiveVoices(), 1);
}

TEST_F(AudioDeviceTest, ABurstIsCappedAtTheMixersChannels) {
  auto& music = MakeSource("Music", Music(), true);
  music.Play();
  auto& sfx = MakeSource("Sfx");
  for (int i = 0; i < 100; ++i) sfx.PlayOneShot(Long());
  EXPECT_EQ(Audio::ActiveVoices(), Audio::kMaxVoices);
  EXPECT_EQ(Audio::StolenVoices(), 100 - (Audio::kMaxVoices - 1));
  EXPECT_TRUE(music.isPlaying());
  for (const auto& v : Audio::Voices()) EXPECT_TRUE(v.audible);
}

TEST_F(AudioDeviceTest, AVoiceThatPlaysOutEndsThroughTheMixersCallback) {
  auto& sfx = MakeSource("Sfx");
  sfx.PlayOneShot(Tenth());
  ASSERT_TRUE(sfx.isPlaying());
  // The dummy driver mixes in real time; give it far longer than the clip lasts.
  for (int i = 0; i < 500 && sfx.isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_EQ(Audio::ActiveVoices(), 0);
}

// A channel left paused by a stopped voice must not hold the next voice that gets it.
TEST_F(AudioDeviceTest, AChannelFreedWhilePausedPlaysItsNextVoice) {
  auto& held = MakeSource("Held", Long());
  held.Play();
  held.Pause();
  held.Stop();
  auto& sfx = MakeSource("Sfx");
  sfx.PlayOneShot(Tenth());
  ASSERT_EQ(Audio::Voices().front().voice, 0);
  for (int i = 0; i < 500 && sfx.isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(AudioDeviceTest, ClosingTheDeviceLeavesSourcesWorkingHeadless) {
  auto& music = MakeSource("Music", Music(), true);
  music.Play();
  Audio::Shutdown();
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_EQ(Audio::ActiveVoices(), 0);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(Audio::Voices().front().audible);
  // And opening again decodes the clips afresh for the new device.
  ASSERT_TRUE(Audio::Init(true));
  music.Play();
  EXPECT_TRUE(Audio::Voices().front().audible);
}

TEST_F(AudioDeviceTest, EveryShippedSoundDecodesForTheMixer) {
  namespace fs = std::filesystem;
  const fs::path root = HUB_TEST_RESOURCES;
  engine::Paths::SetResourceDir(root);
  // Looped, so that even the shortest sound is still playing when it is looked at.
  auto& source = MakeSource("Source", nullptr, true);
  int checked = 0;
  for (const std::string& path : hubtest::ShippedResources({".wav", ".ogg"})) {
    SCOPED_TRACE(path);
    source.clip = AudioClip::Load(path);
    source.Play();
    const auto voices = Audio::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices.front().audible);
    source.Stop();
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no sounds under " << root;
}

}  // namespace

namespace {
// Decoded samples are several times their file; those of sounds nothing plays any more go.
TEST_F(AudioDeviceTest, DecodedSoundsNobodyHoldsAreLetGoWhenIdleAndDecodedAgainWhenPlayed) {
  std::shared_ptr<AudioClip> clip = Tenth();
  AudioSource* sfx = &MakeSource("Sfx", clip);
  sfx->Play();
  ASSERT_TRUE(clip->decoded());
  constexpr double kLater = 1e9, kIdle = 10;
  AudioClip::ReleaseIdleChunks(kLater, kIdle);
  EXPECT_TRUE(clip->decoded()) << "held by its source and its voice";

  for (int i = 0; i < 500 && sfx->isPlaying(); ++i) SDL_Delay(10);
  engine::DestroyImmediate(sfx->object());
  Audio::Update();
  AudioClip* raw = clip.get();
  clip.reset();
  AudioClip::ReleaseIdleChunks(0, kIdle);
  EXPECT_TRUE(raw->decoded()) << "played too lately to be idle";
  AudioClip::ReleaseIdleChunks(kLater, kIdle);
  EXPECT_FALSE(raw->decoded());

  auto& again = MakeSource("Again", Tenth());
  again.Play();
  ASSERT_EQ(Audio::Voices().size(), 1u);
  EXPECT_TRUE(Audio::Voices().front().audible);
  EXPECT_TRUE(again.clip->decoded());
}
}  // namespace

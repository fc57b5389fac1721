/*
 * Checks the sound generator's library at three levels: WAV files written and read back, the
 * recipes as rendered, and the echo effect on hand-made samples. Find turns a name into a recipe
 * and Rendered turns a recipe into samples, kept in a cache that the recipe tests share. The WAV
 * tests work in a TempDir instead and make their own sounds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/sfxgen/Recipe.hpp"
#include "tools/sfxgen/Synth.hpp"
#include "tools/sfxgen/Wav.hpp"

namespace {

namespace fs = std::filesystem;

// The folder's name depends on the process id alone, so parallel test processes stay apart, but
// two objects alive in one process would share a folder and the first destroyed would empty it for
// both.
class TempDir {
 public:
  TempDir() : path_(fs::temp_directory_path() / ("sfxgen_test_" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code form reports a failed removal through ec instead of throwing from the
    // destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The name must pick exactly one recipe: a group name with several throws just as an unknown one
// does. The reference outlives the local list, so it relies on the recipes being kept elsewhere.
const sfx::Recipe& Find(const std::string& fullName) {
  const std::vector<std::string> words{fullName};
  const auto picked = sfx::SelectRecipes(words, nullptr);
  if (picked.size() != 1) throw std::runtime_error("no recipe " + fullName);
  return *picked.front();
}

// Rendering the music takes a while in a debug build, so each recipe is rendered once.
const sfx::Sound& Rendered(const sfx::Recipe& recipe) {
  // Keyed by address, so a recipe must be the same object on each lookup to be found again. Adding
  // to a std::map leaves its other entries in place, which keeps references returned earlier
  // valid.
  static std::map<const sfx::Recipe*, sfx::Sound> cache;
  auto it = cache.find(&recipe);
  if (it == cache.end()) it = cache.emplace(&recipe, sfx::Render(recipe)).first;
  return it->second;
}

TEST(SfxgenWav, WrittenFileIsMono16BitPcmOfTheSoundsLength) {
  TempDir dir;
  const sfx::Recipe& recipe = Find("hub/click");
  const sfx::Sound sound = sfx::Render(recipe);
  const fs::path file = dir.path() / "click.wav";
  ASSERT_TRUE(sfx::WriteWav(file, sound));

  const auto wav = sfx::ReadWav(file);
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->format, 1);
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->bitsPerSample, 16);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->frames, sound.samples.size());
  EXPECT_NEAR(double(wav->frames) / wav->rate, 0.040, 0.001);
  // A 44-byte header, then two bytes a sample: 0.040 s at 44100 is 1764 samples, so 44 + 3528 =
  // 3572 bytes.
  EXPECT_EQ(fs::file_size(file), 44 + 2 * sound.samples.size());
  for (std::size_t i = 0; i < sound.samples.size(); ++i)
    ASSERT_NEAR(wav->sound.samples[i], sound.samples[i], 1.0 / 32767.0) << "sample " << i;
}

TEST(SfxgenWav, SamplesBeyondFullScaleAreClampedNotWrapped) {
  TempDir dir;
  sfx::Sound loud(8000, 0.0);
  loud.samples = {1.5f, -2.f, 0.5f};
  ASSERT_TRUE(sfx::WriteWav(dir.path() / "loud.wav", loud));
  const auto wav = sfx::ReadWav(dir.path() / "loud.wav");
  ASSERT_TRUE(wav.has_value());
  ASSERT_EQ(wav->frames, 3u);
  EXPECT_FLOAT_EQ(wav->sound.samples[0], 1.f);
  EXPECT_FLOAT_EQ(wav->sound.samples[1], -1.f);
  // Half scale may fall between two 16-bit steps, which are about 0.00003 apart, so it gets a
  // tolerance that the clamped ends do not.
  EXPECT_NEAR(wav->sound.samples[2], 0.5f, 1e-4f);
}

// Every recipe, as the tool writes it: deterministic, at its peak without clipping, no DC
// offset; one-shots start and end silent and loops join their start without a jump.
TEST(SfxgenRecipes, EveryRecipeIsCleanAndDeterministic) {
  const auto all = sfx::AllRecipes();
  ASSERT_FALSE(all.empty());
  for (const sfx::Recipe* recipe : all) {
    SCOPED_TRACE(recipe->FullName());
    const sfx::Sound& sound = Rendered(*recipe);
    ASSERT_GT(sound.samples.size(), 100u);
    EXPECT_EQ(sound.rate, recipe->rate);
    EXPECT_NEAR(sfx::Peak(sound), recipe->peak, 1e-4f);
    EXPECT_LT(sfx::Peak(sound), 1.f);
    double sum = 0;
    float maxStep = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
      ASSERT_TRUE(std::isfinite(sound.samples[i]));
      sum += sound.samples[i];
      // The largest jump between neighbours inside the sound, the yardstick for the loop's seam
      // below. The first sample has no neighbour before it.
      if (i) maxStep = std::max(maxStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
    }
    EXPECT_LT(std::abs(sum / double(sound.samples.size())), 1e-3);
    if (sound.loop) {
      // On repeat the last sample is followed by the first, so that jump may be no larger than one
      // the sound already has.
      EXPECT_LE(std::abs(sound.samples.back() - sound.samples.front()), maxStep);
    } else {
      EXPECT_LT(std::abs(sound.samples.front()), 0.01f);
      EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
    }
    // Calls Render directly, since Rendered would hand back the cached sound and compare it with
    // itself. The samples must match exactly.
    EXPECT_EQ(sfx::Render(*recipe).samples, sound.samples);
  }
}

TEST(SfxgenRecipes, HubSoundsHaveTheirLengths) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
    int rate;
  };
  for (const Case& c :
       {Case{"hub/click", 0.03, 0.05, 44100}, Case{"hub/spin_tick", 0.005, 0.03, 44100},
        Case{"hub/coin", 0.2, 0.8, 44100}, Case{"hub/win", 1.0, 1.5, 44100}, Case{"hub/popup", 0.1, 0.4, 44100},
        Case{"hub/error", 0.2, 0.5, 44100}, Case{"hub/music_loop", 16.0, 24.0, 22050}}) {
    SCOPED_TRACE(c.name);
    const sfx::Sound& sound = Rendered(Find(c.name));
    EXPECT_GE(sound.Seconds(), c.minSeconds);
    EXPECT_LE(sound.Seconds(), c.maxSeconds);
    EXPECT_EQ(sound.rate, c.rate);
  }
  EXPECT_TRUE(Rendered(Find("hub/music_loop")).loop);
}

TEST(SfxgenSynth, EchoOfALoopWrapsItsTailToTheStart) {
  sfx::Sound loop(1000, 2.0, true);
  // The first repeat falls on 1900 + 200 = 2100, which wraps in a loop of 2000 samples to 100; the
  // next lands on 300 at half the level.
  loop.samples[1900] = 1.f;
  sfx::Echo(loop, 0.2f, 0.5f, 1.f);  // repeats 200 samples apart: 100, 300, 500 ... after the wrap
  EXPECT_NEAR(loop.samples[100], 1.f, 0.01f);
  EXPECT_NEAR(loop.samples[300], 0.5f, 0.01f);
  EXPECT_NEAR(loop.samples[200], 0.f, 1e-6f);
  EXPECT_EQ(loop.samples.size(), 2000u);

  // A one-shot has no start to wrap to: the repeat at 900 + 200 = 1100 lies past its 1000 samples,
  // so the sound has to grow.
  sfx::Sound shot(1000, 1.0);
  shot.samples[900] = 1.f;
  sfx::Echo(shot, 0.2f, 0.5f, 1.f);
  ASSERT_GT(shot.samples.size(), 1100u);
  EXPECT_FLOAT_EQ(shot.samples[1100], 1.f);
  EXPECT_FLOAT_EQ(shot.samples[100], 0.f);
}

TEST(SfxgenRecipes, NamesPickRecipesByFullNameGroupOrBareName) {
  std::vector<std::string> unknown;
  // "spin_tick" is a bare name only the hub has; "click" is several games' and must be named in full.
  const std::vector<std::string> words{"hub", "spin_tick", "hub/win", "nothing", "click"};
  const auto picked = sfx::SelectRecipes(words, &unknown);
  // "spin_tick" and "hub/win" are already in the group "hub", so naming them again must add
  // nothing.
  EXPECT_EQ(picked.size(), sfx::SelectRecipes(std::vector<std::string>{"hub"}, nullptr).size());
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0], "nothing");
  // A bare name that fits several recipes is reported as unknown, in the order of the words,
  // rather than picking one of them.
  EXPECT_EQ(unknown[1], "click");
}

}  // namespace

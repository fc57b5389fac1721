// The monkey rope game's menu music: a bouncy jungle loop of marimba, shaker and a walking bass.
#include <array>
#include <vector>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Wave;

// Eight bars at 112 beats a minute, C - F - G - C twice.
constexpr double kBeat = 60.0 / 112.0;
// 32 beats of 60/112 s come to about 17.14 s. At the 22050 Hz rate registered below that is
// exactly 378000 samples, so the loop length needs no rounding.
constexpr double kLoopSeconds = 8 * 4 * kBeat;

Sound Music(int rate) {
  Sound mix(rate, kLoopSeconds, true);
  const std::array<int, 4> roots{48, 53, 55, 48};
  // Note positions and lengths are in beats; Sequence receives kBeat to turn them into time, so a
  // tempo change needs no edit to the patterns.
  std::vector<Note> marimba, bass, shaker;
  for (int bar = 0; bar < 8; ++bar) {
    const int root = roots[std::size_t(bar % 4)];
    // Semitones above the bar's root, then raised by another 12. Bar 0 with root 48 opens on 72;
    // odd bars end on step 14 instead of 19 to vary the phrase.
    const std::array<int, 8> steps{12, 16, 19, 16, 24, 19, 16, bar % 2 ? 14 : 19};
    for (std::size_t k = 0; k < steps.size(); ++k)
      marimba.push_back({bar * 4.0 + 0.5 * double(k), 0.4, root + 12 + steps[k], k % 2 ? 0.55f : 0.85f});
    const std::array<int, 4> walk{0, 7, 12, 7};
    for (int b = 0; b < 4; ++b) bass.push_back({bar * 4.0 + b, 0.7, root - 12 + walk[std::size_t(b)], 0.8f});
    // Odd eighths are the loud ones here, the reverse of the marimba's accents, which puts the
    // shaker on the off-beats.
    for (int h = 0; h < 8; ++h) shaker.push_back({bar * 4.0 + 0.5 * h, 0.15, 90, h % 2 ? 1.f : 0.5f});
  }
  // Every instrument gets its own buffer of the mix's length, so the echo and the filters below
  // shape one part without touching the others.
  Sound keys(rate, kLoopSeconds, true);
  sfx::Sequence(
      keys, {.env = {0.002f, 0.25f, 0.f, 0.15f}, .gain = 0.2f, .fmRatio = 3.5f, .fmIndex = 1.6f, .fmIndexEnd = 0.1f},
      marimba, kBeat);
  sfx::Echo(keys, float(kBeat * 0.75), 0.25f, 0.2f);
  sfx::Mix(mix, keys);
  Sound low(rate, kLoopSeconds, true);
  sfx::Sequence(low, {.wave = Wave::Triangle, .env = {0.01f, 0.2f, 0.4f, 0.15f}, .gain = 0.4f}, bass, kBeat);
  sfx::LowPass(low, 600.f);
  sfx::Mix(mix, low);
  Sound shake(rate, kLoopSeconds, true);
  sfx::Sequence(shake, {.wave = Wave::Noise, .env = {0.002f, 0.05f, 0.f, 0.03f}, .gain = 0.06f, .seed = 17}, shaker,
                kBeat);
  sfx::HighPass(shake, 5000.f);
  sfx::Mix(mix, shake);
  return mix;
}

const sfx::RecipeRegistrar kMusic{{.group = "monkey", .name = "music", .build = Music, .rate = 22050, .peak = 0.45f}};

}  // namespace

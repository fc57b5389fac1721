// The number-path game's sounds: a soft glassy tick for each cell the path takes, a button click
// and three rising bells for the win stars.
#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Tone;
using sfx::Wave;

// A marimba-like tap: a short sine with a touch of FM and a breath of noise at the onset.
Sound Slide(int rate) {
  Sound s(rate, 0.16);
  sfx::Play(s, {.freq = 1046.5f,
                .freqEnd = 1174.7f,
                .duration = 0.14f,
                .env = {0.002f, 0.06f, 0.1f, 0.06f},
                .gain = 0.7f,
                .fmRatio = 2.f,
                .fmIndex = 0.9f,
                .fmIndexEnd = 0.f});
  Sound tick(rate, 0.03);
  sfx::Play(tick,
            {.wave = Wave::Noise, .duration = 0.025f, .env = {0.001f, 0.01f, 0.f, 0.01f}, .gain = 0.25f, .seed = 9});
  sfx::HighPass(tick, 3000.f);
  sfx::Mix(s, tick);
  sfx::Fit(s, 0.16, 0.03f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 660.f,
                .freqEnd = 990.f,
                .sweepCurve = 2.f,
                .duration = 0.06f,
                .env = {0.001f, 0.03f, 0.f, 0.02f}});
  sfx::Play(s, {.freq = 1980.f, .duration = 0.03f, .env = {0.001f, 0.012f, 0.f, 0.012f}, .gain = 0.3f});
  sfx::Fit(s, 0.07, 0.008f);
  return s;
}

Sound BellAt(int rate, float freq) {
  Sound s(rate, 0.9);
  sfx::Play(s, Tone{.freq = freq,
                    .duration = 0.85f,
                    .env = {0.002f, 0.6f, 0.f, 0.25f},
                    .gain = 0.6f,
                    .fmRatio = 2.76f,
                    .fmIndex = 1.4f,
                    .fmIndexEnd = 0.1f});
  sfx::Play(s, {.freq = freq * 1.5f, .duration = 0.45f, .env = {0.002f, 0.2f, 0.f, 0.2f}, .gain = 0.18f});
  sfx::Echo(s, 0.11f, 0.22f, 0.2f);
  sfx::Fit(s, 0.9, 0.12f);
  return s;
}
// E5, G#5, B5: a major chord built one star at a time.
Sound Bell1(int rate) { return BellAt(rate, 659.3f); }
Sound Bell2(int rate) { return BellAt(rate, 830.6f); }
Sound Bell3(int rate) { return BellAt(rate, 987.8f); }

const sfx::RecipeRegistrar kSlide{{.group = "numberschain", .name = "slide", .build = Slide, .peak = 0.5f}};
const sfx::RecipeRegistrar kButton{{.group = "numberschain", .name = "button", .build = Button, .peak = 0.55f}};
const sfx::RecipeRegistrar kBell1{{.group = "numberschain", .name = "bell1", .build = Bell1, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell2{{.group = "numberschain", .name = "bell2", .build = Bell2, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell3{{.group = "numberschain", .name = "bell3", .build = Bell3, .peak = 0.6f}};

}  // namespace

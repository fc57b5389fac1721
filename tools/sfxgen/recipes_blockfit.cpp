// The block-fit game's sounds: picking a shape up, a shape snapping into place, a shape sent back,
// tiles breaking as a line clears, the end of the game and the button click.
#include <array>
#include <vector>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Tone;
using sfx::Wave;

// A soft lift: a quick rising blip with a little wood in it.
Sound TouchShape(int rate) {
  Sound s(rate, 0.12);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 520.f,
                .freqEnd = 880.f,
                .sweepCurve = 1.5f,
                .duration = 0.09f,
                .env = {0.002f, 0.05f, 0.f, 0.03f}});
  sfx::Play(s, {.freq = 1320.f, .duration = 0.04f, .env = {0.001f, 0.02f, 0.f, 0.015f}, .gain = 0.25f});
  sfx::Fit(s, 0.12, 0.02f);
  return s;
}

// A solid click into place: a low thump under a short bright knock.
Sound FitShape(int rate) {
  Sound s(rate, 0.2);
  sfx::Play(s, {.freq = 180.f, .freqEnd = 90.f, .duration = 0.14f, .env = {0.001f, 0.08f, 0.f, 0.05f}, .gain = 0.9f});
  sfx::Mix(s,
           sfx::FilteredLayer(rate, 0.06,
                              {.wave = Wave::Noise, .duration = 0.05f, .env = {0.001f, 0.02f, 0.f, 0.02f}, .seed = 11},
                              1800.f, 6000.f),
           0.5f);
  sfx::Play(
      s, {.wave = Wave::Triangle, .freq = 660.f, .duration = 0.06f, .env = {0.001f, 0.03f, 0.f, 0.02f}, .gain = 0.35f});
  sfx::Fit(s, 0.2, 0.04f);
  return s;
}

// A gentle "no": two falling square notes.
Sound NotFitShape(int rate) {
  Sound s(rate, 0.32);
  Tone t{
      .wave = Wave::Square, .duration = 0.14f, .env = {0.002f, 0.06f, 0.4f, 0.05f}, .gain = 0.4f, .pulseWidth = 0.3f};
  t.freq = 392.f;
  t.freqEnd = 370.f;
  sfx::Play(s, t, 0.0);
  t.freq = 294.f;
  t.freqEnd = 262.f;
  sfx::Play(s, t, 0.14);
  sfx::LowPass(s, 2400.f);
  sfx::Fit(s, 0.32, 0.05f);
  return s;
}

// Glass-like breaking with a rising sparkle: the reward of a cleared line.
Sound DestroyTile(int rate) {
  Sound s(rate, 0.7);
  Sound crash(rate, 0.4);
  sfx::Play(crash, {.wave = Wave::Noise, .duration = 0.35f, .env = {0.001f, 0.12f, 0.2f, 0.2f}, .seed = 23});
  sfx::HighPass(crash, 2500.f, 0.9f, 900.f);
  sfx::Mix(s, crash, 0.45f);
  const std::array<float, 4> sparkle{1046.5f, 1318.5f, 1568.f, 2093.f};
  for (std::size_t i = 0; i < sparkle.size(); ++i)
    sfx::Play(s,
              {.freq = sparkle[i],
               .duration = 0.3f,
               .env = {0.002f, 0.2f, 0.f, 0.1f},
               .gain = 0.45f,
               .fmRatio = 3.f,
               .fmIndex = 1.2f,
               .fmIndexEnd = 0.1f},
              0.04 * static_cast<double>(i));
  sfx::Echo(s, 0.09f, 0.3f, 0.35f);
  sfx::Fit(s, 0.7, 0.15f);
  return s;
}

// The board is full: a slow falling phrase.
Sound LoseGame(int rate) {
  Sound s(rate, 1.6);
  const std::vector<Note> notes{{0, 1, 67}, {1, 1, 63}, {2, 1, 60}, {3, 2.5, 55}};
  sfx::Sequence(s,
                {.wave = Wave::Triangle,
                 .duration = 0.3f,
                 .env = {0.01f, 0.1f, 0.6f, 0.25f},
                 .gain = 0.7f,
                 .vibratoHz = 5.f,
                 .vibratoDepth = 0.15f},
                notes, 0.22);
  sfx::LowPass(s, 3000.f);
  sfx::Echo(s, 0.18f, 0.25f, 0.3f);
  sfx::Fit(s, 1.6, 0.3f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.06);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 980.f,
                .freqEnd = 1400.f,
                .sweepCurve = 2.f,
                .duration = 0.05f,
                .env = {0.001f, 0.025f, 0.f, 0.02f}});
  sfx::Fit(s, 0.06, 0.006f);
  return s;
}

const sfx::RecipeRegistrar kTouch{{.group = "blockfit", .name = "touchShape", .build = TouchShape, .peak = 0.5f}};
const sfx::RecipeRegistrar kFit{{.group = "blockfit", .name = "fitShape", .build = FitShape, .peak = 0.65f}};
const sfx::RecipeRegistrar kNotFit{{.group = "blockfit", .name = "notFitShape", .build = NotFitShape, .peak = 0.5f}};
const sfx::RecipeRegistrar kDestroy{{.group = "blockfit", .name = "destroyTile", .build = DestroyTile, .peak = 0.7f}};
const sfx::RecipeRegistrar kLose{{.group = "blockfit", .name = "loseGame", .build = LoseGame, .peak = 0.6f}};
const sfx::RecipeRegistrar kButton{{.group = "blockfit", .name = "button", .build = Button, .peak = 0.5f}};

}  // namespace

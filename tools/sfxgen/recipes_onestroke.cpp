// The one-stroke game's sounds: a soft chalky swish with a bright pluck for each step of the stroke,
// a button click, and a short rising chime for the win.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// A filtered noise swish under a plucked triangle. The noise is filtered as a separate layer
// before mixing, so the pluck stays clear of those filter settings.
Sound Slide(int rate) {
  Sound s(rate, 0.22);
  sfx::Mix(s,
           sfx::FilteredLayer(
               rate, 0.2,
               {.wave = Wave::Noise, .duration = 0.16f, .env = {0.01f, 0.06f, 0.3f, 0.08f}, .gain = 0.5f, .seed = 11},
               1800.f, 7000.f, 0.8f, 2500.f));
  // Rises from 660 to 990 Hz, a perfect fifth, and ends at 0.14 s, slightly before the 0.16 s
  // noise.
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 660.f,
                .freqEnd = 990.f,
                .sweepCurve = 2.f,
                .duration = 0.14f,
                .env = {0.002f, 0.06f, 0.f, 0.06f},
                .gain = 0.5f});
  sfx::Fit(s, 0.22, 0.03f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 1200.f,
                .freqEnd = 700.f,
                .duration = 0.06f,
                .env = {0.001f, 0.03f, 0.f, 0.02f},
                .gain = 0.8f});
  // A 0.015 s tick of noise over the start of the sine sharpens the onset of the click.
  sfx::Play(s,
            {.wave = Wave::Noise, .duration = 0.015f, .env = {0.001f, 0.008f, 0.f, 0.005f}, .gain = 0.3f, .seed = 3});
  sfx::Fit(s, 0.07, 0.008f);
  return s;
}

Sound Win(int rate) {
  Sound s(rate, 1.4);
  const std::array<float, 5> notes{587.3f, 740.0f, 880.0f, 1174.7f, 1480.0f};  // D major, rising
  // Notes start every 0.09 s. The fifth starts at 0.36 s and is held for 0.9 s, so it ends at 1.26
  // s, which leaves 0.14 s of the buffer for the echo.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.freq = notes[i],
               .duration = last ? 0.9f : 0.3f,
               .env = {0.003f, 0.2f, 0.2f, last ? 0.5f : 0.1f},
               .gain = 0.5f,
               .fmRatio = 2.f,
               .fmIndex = 1.2f,
               .fmIndexEnd = 0.1f},
              0.09 * double(i));
  }
  // Applied once after the loop, so the whole phrase shares one echo, and before Fit, so the
  // echoes are part of what Fit shapes.
  sfx::Echo(s, 0.12f, 0.25f, 0.25f);
  sfx::Fit(s, 1.4, 0.25f);
  return s;
}

// Build functions take just the sample rate; anything else a sound needs, such as its length and
// seeds, is fixed inside the function.
const sfx::RecipeRegistrar kSlide{{.group = "onestroke", .name = "slide", .build = Slide, .peak = 0.55f}};
const sfx::RecipeRegistrar kButton{{.group = "onestroke", .name = "button", .build = Button, .peak = 0.6f}};
const sfx::RecipeRegistrar kWin{{.group = "onestroke", .name = "win", .build = Win, .peak = 0.65f}};

}  // namespace

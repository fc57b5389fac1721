// The roll-ball game's sounds: a wooden tile slide, the button click, the ball rolling in its groove,
// the launcher's spring, three bells and a victory jingle. The game reads them as "rollball/sound/...",
// so the group climbs out of the sounds folder: the `sounds` target (`sfxgen resources/sounds`) writes
// them to resources/rollball/sound/.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

constexpr const char* kGroup = "../rollball/sound";

// Wood on wood: a short knock and a dry scrape.
Sound Slide(int rate) {
  Sound s(rate, 0.2);
  Sound scrape(rate, 0.18);
  sfx::Play(scrape,
            {.wave = Wave::Noise, .duration = 0.16f, .env = {0.005f, 0.06f, 0.3f, 0.08f}, .gain = 0.5f, .seed = 12});
  sfx::HighPass(scrape, 600.f);
  sfx::LowPass(scrape, 3000.f);
  sfx::Mix(s, scrape);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 320.f,
                .freqEnd = 180.f,
                .duration = 0.07f,
                .env = {0.001f, 0.04f, 0.f, 0.03f},
                .gain = 0.7f});
  sfx::Fit(s, 0.2, 0.03f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 660.f,
                .freqEnd = 990.f,
                .sweepCurve = 2.f,
                .duration = 0.06f,
                .env = {0.001f, 0.03f, 0.f, 0.02f}});
  sfx::Fit(s, 0.07, 0.006f);
  return s;
}

// A marble rolling: low rumble with a slow wobble, long enough for the whole run.
Sound Ball(int rate) {
  Sound s(rate, 3.6);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 3.5f, .env = {0.1f, 0.2f, 0.8f, 0.3f}, .gain = 0.6f, .seed = 44});
  sfx::LowPass(s, 420.f);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 70.f,
                .freqEnd = 90.f,
                .duration = 3.5f,
                .env = {0.1f, 0.2f, 0.6f, 0.3f},
                .gain = 0.3f});
  sfx::Fit(s, 3.6, 0.3f);
  return s;
}

// The launcher's spring: a twang that rises.
Sound BallStart(int rate) {
  Sound s(rate, 0.3);
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = 150.f,
                .freqEnd = 520.f,
                .duration = 0.22f,
                .env = {0.002f, 0.1f, 0.3f, 0.1f},
                .gain = 0.4f});
  sfx::LowPass(s, 2400.f);
  sfx::Play(
      s, {.wave = Wave::Triangle, .freq = 900.f, .duration = 0.05f, .env = {0.001f, 0.02f, 0.f, 0.02f}, .gain = 0.3f},
      0.02);
  sfx::Fit(s, 0.3, 0.04f);
  return s;
}

Sound BellAt(int rate, float freq) {
  Sound s(rate, 0.9);
  sfx::Play(s, sfx::Bell(freq, 0.8f, 0.6f));
  sfx::Echo(s, 0.1f, 0.2f, 0.2f);
  sfx::Fit(s, 0.9, 0.1f);
  return s;
}
Sound Bell1(int rate) { return BellAt(rate, 659.3f); }
Sound Bell2(int rate) { return BellAt(rate, 880.0f); }
Sound Bell3(int rate) { return BellAt(rate, 1318.5f); }

Sound Victory(int rate) {
  Sound s(rate, 1.5);
  const std::array<float, 5> notes{523.3f, 659.3f, 784.0f, 659.3f, 1046.5f};
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = notes[i],
               .duration = last ? 0.8f : 0.12f,
               .env = {0.004f, 0.08f, 0.5f, last ? 0.5f : 0.04f},
               .gain = 0.25f,
               .pulseWidth = 0.3f},
              0.12 * double(i));
    sfx::Play(s, sfx::Bell(notes[i] * 2.f, last ? 0.9f : 0.25f, 0.6f), 0.12 * double(i));
  }
  sfx::LowPass(s, 6000.f);
  sfx::Fit(s, 1.5, 0.2f);
  return s;
}

const sfx::RecipeRegistrar kSlide{{.group = kGroup, .name = "slide", .build = Slide, .peak = 0.6f}};
const sfx::RecipeRegistrar kButton{{.group = kGroup, .name = "button", .build = Button, .peak = 0.6f}};
const sfx::RecipeRegistrar kBall{{.group = kGroup, .name = "ball", .build = Ball, .rate = 22050, .peak = 0.5f}};
const sfx::RecipeRegistrar kBallStart{{.group = kGroup, .name = "ball_start", .build = BallStart, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell1{{.group = kGroup, .name = "bell1", .build = Bell1, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell2{{.group = kGroup, .name = "bell2", .build = Bell2, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell3{{.group = kGroup, .name = "bell3", .build = Bell3, .peak = 0.6f}};
const sfx::RecipeRegistrar kVictory{{.group = kGroup, .name = "victory", .build = Victory, .peak = 0.65f}};

}  // namespace

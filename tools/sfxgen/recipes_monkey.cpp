// The monkey rope game's sounds: a zip along the rope for each send, a wooden knock when the rope end
// finds the target, a happy chirp on arrival, a saw's crunch for a loss of a monkey, a click, a win
// fanfare and a falling lose tune; a bomb's boom, a rising sparkle for the revive's monkeys and the
// play scene's looping tune.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// Layers filtered noise under a gliding tone. The noise is filtered in a layer of its own and then
// mixed in, so the triangle added afterwards keeps its full brightness.
Sound Zip(int rate) {
  Sound s(rate, 0.3);
  sfx::Mix(s, sfx::FilteredLayer(
                  rate, 0.28,
                  {.wave = Wave::Noise, .duration = 0.25f, .env = {0.02f, 0.1f, 0.3f, 0.1f}, .gain = 0.4f, .seed = 5},
                  1200.f));
  // The glide from 300 to 900 Hz triples the pitch, an octave and a fifth, within 0.22 s, so the
  // tone ends inside the 0.3 s buffer.
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 300.f,
                .freqEnd = 900.f,
                .duration = 0.22f,
                .env = {0.005f, 0.1f, 0.2f, 0.08f},
                .gain = 0.35f});
  sfx::Fit(s, 0.3, 0.05f);
  return s;
}

Sound Knock(int rate) {
  Sound s(rate, 0.18);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 420.f,
                .freqEnd = 260.f,
                .duration = 0.12f,
                .env = {0.001f, 0.05f, 0.f, 0.05f},
                .gain = 0.8f});
  // A 0.03 s burst of noise laid over the start of the falling sine gives the knock its hard edge.
  // The fixed seed is passed so the burst does not depend on outside state.
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.03f, .env = {0.001f, 0.01f, 0.f, 0.01f}, .gain = 0.3f, .seed = 9});
  sfx::Fit(s, 0.18, 0.03f);
  return s;
}

Sound Chirp(int rate) {
  Sound s(rate, 0.35);
  const std::array<float, 2> notes{880.f, 1320.f};
  // The two notes start 0.09 s apart and last 0.1 s each, so they overlap by 0.01 s and leave no
  // gap. Each slides up a tenth: 880 to 968 Hz, then 1320 to 1452 Hz.
  for (std::size_t i = 0; i < notes.size(); ++i)
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = notes[i],
               .freqEnd = notes[i] * 1.1f,
               .duration = 0.1f,
               .env = {0.002f, 0.05f, 0.2f, 0.04f},
               .gain = 0.25f},
              0.09 * double(i));
  sfx::Fit(s, 0.35, 0.05f);
  return s;
}

Sound Crunch(int rate) {
  Sound s(rate, 0.4);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.3f, .env = {0.002f, 0.1f, 0.3f, 0.15f}, .gain = 0.7f, .seed = 21});
  // The filter must run here, while the buffer holds nothing but noise. Its cutoff closes from
  // 2500 to 600 Hz; moved below the next call it would also dull the saw's buzz.
  sfx::LowPass(s, 2500.f, 0.8f, 600.f);
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = 180.f,
                .freqEnd = 70.f,
                .duration = 0.3f,
                .env = {0.002f, 0.1f, 0.2f, 0.1f},
                .gain = 0.35f});
  sfx::Fit(s, 0.4, 0.08f);
  return s;
}

Sound Click(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 1000.f,
                .freqEnd = 600.f,
                .duration = 0.06f,
                .env = {0.001f, 0.03f, 0.f, 0.02f},
                .gain = 0.8f});
  sfx::Fit(s, 0.07, 0.008f);
  return s;
}

// Shared by Win and Lose, which differ just in their notes. Starts are 0.16 s apart, so the fourth
// note begins at 0.48 s and, lasting 0.7 s, ends at 1.18 s. A length shorter than that would cut
// into the final note.
Sound Tune(int rate, const std::array<float, 4>& notes, double length) {
  Sound s(rate, length);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The closing note is held longer and gets a longer last envelope value, 0.4 against 0.08, so
    // that the phrase settles instead of stopping short.
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.freq = notes[i],
               .duration = last ? 0.7f : 0.22f,
               .env = {0.003f, 0.15f, 0.2f, last ? 0.4f : 0.08f},
               .gain = 0.5f,
               .fmRatio = 2.f,
               .fmIndex = 1.f,
               .fmIndexEnd = 0.1f},
              0.16 * double(i));
  }
  sfx::Fit(s, length, 0.2f);
  return s;
}

Sound Boom(int rate) {
  Sound s(rate, 0.9);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.8f, .env = {0.002f, 0.2f, 0.35f, 0.5f}, .gain = 0.9f, .seed = 77});
  // Closes from 1800 to 200 Hz over the noise. The 90 to 35 Hz sine is added after this step and
  // so passes through no filter.
  sfx::LowPass(s, 1800.f, 0.7f, 200.f);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 90.f,
                .freqEnd = 35.f,
                .duration = 0.6f,
                .env = {0.002f, 0.15f, 0.4f, 0.3f},
                .gain = 0.8f});
  sfx::Fit(s, 0.9, 0.2f);
  return s;
}

Sound Sparkle(int rate) {
  Sound s(rate, 0.6);
  const std::array<float, 4> notes{659.3f, 784.0f, 987.8f, 1318.5f};
  // Four notes 0.08 s apart, each 0.18 s long, so at least two sound together between the first
  // and the last. The last starts at 0.24 s and ends at 0.42 s, well inside the 0.6 s buffer.
  for (std::size_t i = 0; i < notes.size(); ++i)
    sfx::Play(s,
              {.wave = Wave::Triangle,
               .freq = notes[i],
               .duration = 0.18f,
               .env = {0.002f, 0.08f, 0.3f, 0.08f},
               .gain = 0.35f},
              0.08 * double(i));
  sfx::Fit(s, 0.6, 0.1f);
  return s;
}

// Rising C major arpeggio, C5 E5 G5 C6. Lose steps down G4 F4 E flat 4 C4, whose flattened third
// gives the minor colour.
Sound Win(int rate) { return Tune(rate, {523.3f, 659.3f, 784.0f, 1046.5f}, 1.4); }
Sound Lose(int rate) { return Tune(rate, {392.0f, 349.2f, 311.1f, 261.6f}, 1.4); }

// The name string identifies the sound and often differs from the function: Zip is registered as
// "rescue", Crunch as "die". Functions can be renamed freely, strings cannot without changing the
// registered sound. The unnamed namespace lets other recipe files reuse names such as Win and
// kClick.
const sfx::RecipeRegistrar kZip{{.group = "monkey", .name = "rescue", .build = Zip, .peak = 0.5f}};
const sfx::RecipeRegistrar kKnock{{.group = "monkey", .name = "endrope", .build = Knock, .peak = 0.6f}};
const sfx::RecipeRegistrar kChirp{{.group = "monkey", .name = "rescueok", .build = Chirp, .peak = 0.5f}};
const sfx::RecipeRegistrar kCrunch{{.group = "monkey", .name = "die", .build = Crunch, .peak = 0.6f}};
const sfx::RecipeRegistrar kClick{{.group = "monkey", .name = "click", .build = Click, .peak = 0.6f}};
const sfx::RecipeRegistrar kWin{{.group = "monkey", .name = "win", .build = Win, .peak = 0.65f}};
const sfx::RecipeRegistrar kLose{{.group = "monkey", .name = "lose", .build = Lose, .peak = 0.6f}};
const sfx::RecipeRegistrar kBoom{{.group = "monkey", .name = "explose", .build = Boom, .peak = 0.7f}};
const sfx::RecipeRegistrar kSparkle{{.group = "monkey", .name = "upgradehouse", .build = Sparkle, .peak = 0.5f}};

}  // namespace

// The pixel colouring game's sounds: a soft pop for a painted cell, a click, a sparkling sweep for
// the wand, a muffled thump for the bomb, a bright arpeggio for a finished picture and a calm loop.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// A quick slide up a fifth, 880 to 1320 Hz. The tone lasts 0.1 s of the 0.12 s buffer, short
// enough to suit a sound set off cell by cell.
Sound Coloured(int rate) {
  Sound s(rate, 0.12);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 880.f,
                .freqEnd = 1320.f,
                .duration = 0.1f,
                .env = {0.002f, 0.04f, 0.f, 0.05f},
                .gain = 0.7f});
  sfx::Fit(s, 0.12, 0.02f);
  return s;
}

// Falls in pitch, where the painted-cell pop rises, so the two short sounds are easy to tell
// apart.
Sound Click(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 1400.f,
                .freqEnd = 900.f,
                .duration = 0.05f,
                .env = {0.001f, 0.02f, 0.f, 0.02f},
                .gain = 0.8f});
  sfx::Fit(s, 0.07, 0.02f);
  return s;
}

Sound Wand(int rate) {
  Sound s(rate, 0.7);
  // Steps are equal in hertz, not in semitones: each adds a quarter of 1046.5 Hz, about 261.6,
  // running from 1046.5 to 2354.6 Hz. The intervals therefore narrow as the sweep climbs. The
  // sixth note starts at 0.3 s and ends at 0.55 s, inside the 0.7 s buffer.
  for (int i = 0; i < 6; ++i)
    sfx::Play(s,
              {.freq = 1046.5f * (1.f + 0.25f * float(i)),
               .duration = 0.25f,
               .env = {0.002f, 0.1f, 0.2f, 0.1f},
               .gain = 0.35f,
               .fmRatio = 3.f,
               .fmIndex = 0.8f,
               .fmIndexEnd = 0.1f},
              0.06 * double(i));
  sfx::Echo(s, 0.09f, 0.3f, 0.3f);
  sfx::Fit(s, 0.7, 0.2f);
  return s;
}

Sound Bomb(int rate) {
  Sound s(rate, 0.6);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.5f, .env = {0.002f, 0.2f, 0.2f, 0.25f}, .gain = 0.9f, .seed = 5});
  // The cutoff closes from 1800 to 200 Hz over the noise. Keep it ahead of the sine below, which
  // is meant to stay unfiltered as the body of the thump.
  sfx::LowPass(s, 1800.f, 0.9f, 200.f);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 140.f,
                .freqEnd = 45.f,
                .duration = 0.4f,
                .env = {0.002f, 0.15f, 0.3f, 0.2f},
                .gain = 0.9f});
  sfx::Fit(s, 0.6, 0.15f);
  return s;
}

Sound Win(int rate) {
  Sound s(rate, 1.5);
  const std::array<float, 6> notes{523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f, 1568.0f};  // C major, rising
  // Six notes 0.08 s apart. The last starts at 0.4 s and is held for 0.9 s, ending at 1.3 s;
  // adding notes or widening the spacing eats into the 0.2 s left for the echo.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.freq = notes[i],
               .duration = last ? 0.9f : 0.25f,
               .env = {0.003f, 0.15f, 0.25f, last ? 0.5f : 0.1f},
               .gain = 0.45f,
               .fmRatio = 2.f,
               .fmIndex = 1.f,
               .fmIndexEnd = 0.1f},
              0.08 * double(i));
  }
  sfx::Echo(s, 0.13f, 0.25f, 0.25f);
  sfx::Fit(s, 1.5, 0.3f);
  return s;
}

// Sixteen beats of 0.4 s make a 6.4 s loop. Melody and bass are written straight into one buffer,
// which works because neither needs a filter or echo of its own.
Sound Music(int rate) {
  const double beat = 0.4;
  Sound s(rate, 16 * beat);
  const std::array<sfx::Note, 16> melody{{{0, 1, 72},
                                          {1, 1, 76},
                                          {2, 1, 79},
                                          {3, 1, 76},
                                          {4, 1, 74},
                                          {5, 1, 77},
                                          {6, 1, 81},
                                          {7, 1, 77},
                                          {8, 1, 72},
                                          {9, 1, 76},
                                          {10, 1, 79},
                                          {11, 1, 84},
                                          {12, 1, 79},
                                          {13, 1, 76},
                                          {14, 2, 72}}};
  sfx::Sequence(s, {.wave = Wave::Triangle, .env = {0.01f, 0.2f, 0.4f, 0.2f}, .gain = 0.25f}, melody, beat);
  // One note per four beats: C3, D3, C3, G2. The last one runs from beat 12 to 16, right up to the
  // end of the buffer.
  const std::array<sfx::Note, 4> bass{{{0, 4, 48}, {4, 4, 50}, {8, 4, 48}, {12, 4, 43}}};
  sfx::Sequence(s, {.wave = Wave::Sine, .env = {0.02f, 0.3f, 0.6f, 0.3f}, .gain = 0.3f}, bass, beat);
  // Runs after both parts are in place, so the fades cover the whole mix. Notes reach the very end
  // of the buffer, and the closing fade keeps them from breaking off with a click.
  sfx::FadeEdges(s, 0.01f, 0.05f);
  return s;
}

// The sounds are grouped under "paint", and Click is registered as "tap", so look sounds up by
// these strings and not by the function names.
const sfx::RecipeRegistrar kColoured{{.group = "paint", .name = "coloured", .build = Coloured, .peak = 0.5f}};
const sfx::RecipeRegistrar kClick{{.group = "paint", .name = "tap", .build = Click, .peak = 0.55f}};
const sfx::RecipeRegistrar kWand{{.group = "paint", .name = "wand", .build = Wand, .peak = 0.55f}};
const sfx::RecipeRegistrar kBomb{{.group = "paint", .name = "bomb", .build = Bomb, .peak = 0.65f}};
const sfx::RecipeRegistrar kWin{{.group = "paint", .name = "win", .build = Win, .peak = 0.65f}};
const sfx::RecipeRegistrar kMusic{{.group = "paint", .name = "music", .build = Music, .peak = 0.4f}};

}  // namespace

// The dot-path game's sounds: a soft click for buttons, a round water-drop pop for each dot the
// stroke covers, a rising chime for the win and a calm music loop.
#include <array>
#include <vector>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Wave;

Sound Click(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 1200.f,
                .freqEnd = 700.f,
                .sweepCurve = 2.f,
                .duration = 0.05f,
                .env = {0.001f, 0.02f, 0.f, 0.02f}});
  sfx::Play(s,
            {.wave = Wave::Noise, .duration = 0.012f, .env = {0.001f, 0.006f, 0.f, 0.005f}, .gain = 0.25f, .seed = 3});
  sfx::Fit(s, 0.07, 0.008f);
  return s;
}

// A sine that glides up quickly, with a little FM sparkle on top.
Sound Touch(int rate) {
  Sound s(rate, 0.16);
  sfx::Play(s, {.freq = 520.f,
                .freqEnd = 980.f,
                .sweepCurve = 3.f,
                .duration = 0.12f,
                .env = {0.002f, 0.06f, 0.2f, 0.05f},
                .gain = 0.9f});
  // The overtone sits at 1960 Hz, twice the 980 Hz where the glide lands, so the two meet an
  // octave apart. It enters 10 ms late and ends at 0.09 s, before the main tone's 0.12 s.
  sfx::Play(s,
            {.freq = 1960.f,
             .duration = 0.08f,
             .env = {0.001f, 0.04f, 0.f, 0.03f},
             .gain = 0.2f,
             .fmRatio = 2.f,
             .fmIndex = 0.8f,
             .fmIndexEnd = 0.f},
            0.01);
  sfx::LowPass(s, 5000.f);
  sfx::Fit(s, 0.16, 0.03f);
  return s;
}

Sound Win(int rate) {
  Sound s(rate, 1.6);
  const std::array<float, 5> notes{587.3f, 740.0f, 880.0f, 1174.7f, 1480.0f};  // D major, up
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.freq = notes[i],
               .duration = last ? 1.1f : 0.35f,
               .env = {0.003f, last ? 0.6f : 0.2f, 0.f, last ? 0.4f : 0.12f},
               .gain = 0.55f,
               .fmRatio = 3.f,
               .fmIndex = 1.4f,
               .fmIndexEnd = 0.1f},
              0.09 * double(i));
    // Half the frequency puts a triangle an octave under each bell note, for example 293.65 Hz
    // under 587.3 Hz.
    sfx::Play(s,
              {.wave = Wave::Triangle,
               .freq = notes[i] / 2.f,
               .duration = last ? 0.9f : 0.2f,
               .env = {0.01f, 0.15f, 0.3f, 0.2f},
               .gain = 0.3f},
              0.09 * double(i));
  }
  sfx::Echo(s, 0.12f, 0.25f, 0.2f);
  sfx::Fit(s, 1.6, 0.25f);
  return s;
}

// Eight bars at 96 beats a minute: soft pad chords, a music-box melody and a light pulse.
constexpr double kBeat = 60.0 / 96.0;
// 8 bars of 4 beats at 0.625 s give 20 s.
constexpr double kLoopSeconds = 8 * 4 * kBeat;

// Note lists for all bars are collected first, then each part is rendered into its own looping
// buffer, so that its filter or echo leaves the other parts alone. Those buffers share the length
// and loop flag of the final mix.
Sound Music(int rate) {
  Sound mix(rate, kLoopSeconds, true);
  const std::array<int, 4> roots{50, 47, 43, 45};  // D Bm G A
  const std::array<bool, 4> minor{false, true, false, false};
  std::vector<Note> pad, melody, pulse;
  for (int bar = 0; bar < 8; ++bar) {
    const int root = roots[std::size_t(bar % 4)];
    const int third = minor[std::size_t(bar % 4)] ? 3 : 4;
    for (int n : {0, third, 7}) pad.push_back({bar * 4.0, 3.8, root + 12 + n, 0.6f});
    // Semitones above the root an octave up, paired by index with the beats in the next array, so
    // both must keep the same size. In bar 0 the root 50 gives 74, 69, 78, 81, 78, 69.
    const std::array<int, 6> steps{12, 7, 12 + third, 19, 12 + third, 7};
    const std::array<double, 6> at{0, 1, 1.5, 2, 3, 3.5};
    for (std::size_t k = 0; k < steps.size(); ++k)
      melody.push_back({bar * 4.0 + at[k], 0.45, root + 12 + steps[k], k == 0 ? 0.9f : 0.6f});
    for (int b = 0; b < 4; ++b) pulse.push_back({bar * 4.0 + b, 0.5, root, b == 0 ? 0.9f : 0.5f});
  }
  Sound padLayer(rate, kLoopSeconds, true);
  sfx::Sequence(padLayer, {.wave = Wave::Saw, .env = {0.4f, 0.5f, 0.6f, 0.6f}, .gain = 0.08f, .detune = 8.f}, pad,
                kBeat);
  sfx::LowPass(padLayer, 1400.f);
  sfx::Mix(mix, padLayer);
  Sound box(rate, kLoopSeconds, true);
  sfx::Sequence(box,
                {.env = {0.002f, 0.3f, 0.f, 0.2f}, .gain = 0.22f, .fmRatio = 4.f, .fmIndex = 1.2f, .fmIndexEnd = 0.1f},
                melody, kBeat);
  // Three quarters of a beat, about 0.47 s; being derived from kBeat, the echo stays in time if
  // the tempo changes.
  sfx::Echo(box, float(kBeat * 0.75), 0.3f, 0.25f);
  sfx::Mix(mix, box);
  Sound bass(rate, kLoopSeconds, true);
  sfx::Sequence(bass, {.wave = Wave::Triangle, .env = {0.01f, 0.2f, 0.3f, 0.2f}, .gain = 0.35f}, pulse, kBeat);
  sfx::LowPass(bass, 500.f);
  sfx::Mix(mix, bass);
  // Returned without Fit, unlike the one-shot sounds above: the loop has to stay exactly
  // kLoopSeconds long, with its end running into its start.
  return mix;
}

const sfx::RecipeRegistrar kClick{{.group = "Trazel", .name = "select", .build = Click, .peak = 0.55f}};
const sfx::RecipeRegistrar kTouch{{.group = "Trazel", .name = "touch", .build = Touch, .peak = 0.55f}};
const sfx::RecipeRegistrar kWin{{.group = "Trazel", .name = "win", .build = Win, .peak = 0.65f}};
// At 22050 samples a second the 20 s loop takes 441,000 samples.
const sfx::RecipeRegistrar kMusic{{.group = "Trazel", .name = "music", .build = Music, .rate = 22050, .peak = 0.45f}};

}  // namespace

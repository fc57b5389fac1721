// The sliding-car game's sounds: a car's slide, the button click, three rising bells for the win
// stars, a win fanfare and a light driving music loop.
#include <array>
#include <vector>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Wave;

// Tyres on tarmac and a short engine rev: filtered noise that sweeps down under a rising buzz.
Sound Slide(int rate) {
  // Both layers fit in 0.26 seconds: the noise layer is 0.24 long and the buzz 0.2.
  Sound s(rate, 0.26);
  sfx::Mix(s, sfx::FilteredLayer(
                  rate, 0.24,
                  {.wave = Wave::Noise, .duration = 0.22f, .env = {0.01f, 0.08f, 0.4f, 0.1f}, .gain = 0.6f, .seed = 5},
                  900.f, 5200.f, 0.9f, 1400.f));
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = 90.f,
                .freqEnd = 170.f,
                .duration = 0.2f,
                .env = {0.01f, 0.1f, 0.5f, 0.08f},
                .gain = 0.35f});
  // This runs after both layers are in, so it softens the buzz's upper harmonics along with the
  // noise.
  sfx::LowPass(s, 2600.f);
  sfx::Fit(s, 0.26, 0.04f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.06);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 880.f,
                .freqEnd = 1320.f,
                .sweepCurve = 2.f,
                .duration = 0.05f,
                .env = {0.001f, 0.025f, 0.f, 0.02f}});
  // A short sound at 1760 Hz, an octave above the 880 Hz where the sweep starts. It stops at 0.03
  // seconds, before the sweep ends at 0.05.
  sfx::Play(s, {.freq = 1760.f, .duration = 0.03f, .env = {0.001f, 0.015f, 0.f, 0.012f}, .gain = 0.4f});
  sfx::Fit(s, 0.06, 0.006f);
  return s;
}

// Shared by the three star bells, so that they differ in pitch alone. The quieter second voice an
// octave up lasts 0.4 seconds against the bell's 0.75 and so brightens mainly the start.
Sound BellAt(int rate, float freq) {
  Sound s(rate, 0.8);
  sfx::Play(s, sfx::Bell(freq, 0.75f, 0.6f, 1.6f));
  sfx::Play(s, {.freq = freq * 2.f, .duration = 0.4f, .env = {0.002f, 0.2f, 0.f, 0.15f}, .gain = 0.2f});
  sfx::Echo(s, 0.09f, 0.2f, 0.2f);
  sfx::Fit(s, 0.8, 0.1f);
  return s;
}
// G5, B5, D6: each star rings a step higher.
Sound Bell1(int rate) { return BellAt(rate, 784.0f); }
// The recipes below take a builder whose one argument is the rate, so each pitch needs its own
// small function.
Sound Bell2(int rate) { return BellAt(rate, 987.8f); }
Sound Bell3(int rate) { return BellAt(rate, 1174.7f); }

Sound Win(int rate) {
  Sound s(rate, 1.3);
  // C5, E5, G5 and C6.
  const std::array<float, 4> notes{523.3f, 659.3f, 784.0f, 1046.5f};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    // Steps of 0.11 seconds under notes of 0.14 make neighbours overlap by 0.03. The held last
    // note starts at 0.33 and ends at 1.23.
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = notes[i],
               .duration = last ? 0.9f : 0.14f,
               .env = {0.004f, 0.1f, 0.5f, last ? 0.5f : 0.05f},
               .gain = 0.3f,
               .pulseWidth = 0.25f},
              0.11 * double(i));
    sfx::Play(s, sfx::Bell(notes[i] * 2.f, last ? 1.0f : 0.3f, 0.6f, 1.6f), 0.11 * double(i));
  }
  sfx::LowPass(s, 6000.f);
  sfx::Fit(s, 1.3, 0.2f);
  return s;
}

// Eight bars at 120 beats a minute: bass on the beat, a bright plucked riff, a shaker.
constexpr double kBeat = 0.5;
// 8 bars of 4 beats at 0.5 seconds make 16 seconds. The loops in Background count the same 8 bars
// and 32 beats by hand, so a change here must be made there too.
constexpr double kLoopSeconds = 8 * 4 * kBeat;

Sound Background(int rate) {
  Sound mix(rate, kLoopSeconds, true);
  // MIDI note numbers, one root a bar. The four bars are played twice to fill the eight.
  const std::array<int, 4> roots{48, 53, 55, 48};  // C F G C
  std::vector<Note> bass, riff, shakes;
  for (int bar = 0; bar < 8; ++bar) {
    const int root = roots[std::size_t(bar % 4)];
    // Note starts and lengths are in beats, which kBeat turns into seconds. The third beat moves
    // up a fifth and the first is the loudest: bar 1, on root 53, plays 53, 53, 60, 53.
    for (int b = 0; b < 4; ++b) bass.push_back({bar * 4.0 + b, 0.8, root + (b == 2 ? 7 : 0), b == 0 ? 1.f : 0.7f});
    // Semitones above the root, two octaves up, one each half beat. On root 53 they give 77, 81,
    // 84, 89, 84, 81, 86, 84. The last riff note of the loop starts at beat 31.5 and ends at
    // 31.85, within the 32.
    const std::array<int, 8> steps{0, 4, 7, 12, 7, 4, 9, 7};
    for (int k = 0; k < 8; ++k)
      riff.push_back({bar * 4.0 + k * 0.5, 0.35, root + 24 + steps[std::size_t(k)], k % 2 ? 0.5f : 0.8f});
  }
  // The shaker falls halfway between the beats, against the bass on them.
  for (int beat = 0; beat < 32; ++beat) shakes.push_back({beat + 0.5, 0.05, 60, 0.7f});

  // Each part has its own buffer, as long as the mix, because the filters differ: the bass's 600
  // Hz low-pass would swallow the riff and shaker if it ran on the mix.
  Sound bassLayer(rate, kLoopSeconds, true);
  sfx::Sequence(bassLayer, {.wave = Wave::Triangle, .env = {0.01f, 0.2f, 0.5f, 0.15f}, .gain = 0.6f}, bass, kBeat);
  sfx::LowPass(bassLayer, 600.f);
  sfx::Mix(mix, bassLayer);
  Sound riffLayer(rate, kLoopSeconds, true);
  sfx::Sequence(riffLayer, {.wave = Wave::Square, .env = {0.003f, 0.12f, 0.f, 0.1f}, .gain = 0.14f, .pulseWidth = 0.3f},
                riff, kBeat);
  // The delay is three quarters of a beat, 0.375 seconds, so the repeats stay in time with the
  // riff. Tying it to kBeat keeps that true if the tempo changes.
  sfx::Echo(riffLayer, float(kBeat * 0.75), 0.25f, 0.25f);
  sfx::LowPass(riffLayer, 3200.f);
  sfx::Mix(mix, riffLayer);
  Sound shaker(rate, kLoopSeconds, true);
  sfx::Sequence(shaker, {.wave = Wave::Noise, .env = {0.006f, 0.03f, 0.f, 0.03f}, .gain = 0.07f, .seed = 31}, shakes,
                kBeat);
  sfx::HighPass(shaker, 5000.f);
  sfx::Mix(mix, shaker);
  // There is no Fit here, unlike the one-shot sounds: the mix keeps the full loop length.
  return mix;
}

const sfx::RecipeRegistrar kSlide{{.group = "unblock", .name = "slide", .build = Slide, .peak = 0.6f}};
const sfx::RecipeRegistrar kButton{{.group = "unblock", .name = "button", .build = Button, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell1{{.group = "unblock", .name = "bell1", .build = Bell1, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell2{{.group = "unblock", .name = "bell2", .build = Bell2, .peak = 0.6f}};
const sfx::RecipeRegistrar kBell3{{.group = "unblock", .name = "bell3", .build = Bell3, .peak = 0.6f}};
const sfx::RecipeRegistrar kWin{{.group = "unblock", .name = "win", .build = Win, .peak = 0.65f}};
// The only recipe here that sets a rate. 22050 samples a second can carry sound up to 11025 Hz,
// which still leaves room for the shaker above its 5000 Hz high-pass.
const sfx::RecipeRegistrar kBackground{
    {.group = "unblock", .name = "background", .build = Background, .rate = 22050, .peak = 0.5f}};

}  // namespace

// The hub menu's sounds: button click, coin, spin-wheel tick, win chime, popup, "not available"
// buzz and the background music loop.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Adsr;
using sfx::Note;
using sfx::Sound;
using sfx::Wave;

// A short noise burst shaped by a band (high-pass then low-pass), for clicks and ticks.
Sound NoiseBurst(int rate, float seconds, float low, float high, float gain, std::uint32_t seed) {
  return sfx::FilteredLayer(rate, seconds,
                            {.wave = Wave::Noise,
                             .duration = seconds,
                             .env = {0.0005f, seconds * 0.6f, 0.f, seconds * 0.3f},
                             .gain = gain,
                             .seed = seed},
                            low, high);
}

Sound Click(int rate) {
  Sound s(rate, 0.04);
  sfx::Play(
      s,
      {.freq = 1500.f, .freqEnd = 650.f, .sweepCurve = 3.f, .duration = 0.034f, .env = {0.001f, 0.018f, 0.f, 0.012f}});
  sfx::Mix(s, NoiseBurst(rate, 0.008f, 1500.f, 6000.f, 0.35f, 11));
  sfx::LowPass(s, 7000.f);
  sfx::Fit(s, 0.04, 0.004f);
  return s;
}

Sound Coin(int rate) {
  Sound s(rate, 0.55);
  const Adsr first{0.002f, 0.05f, 0.5f, 0.02f};
  const Adsr second{0.002f, 0.35f, 0.f, 0.08f};
  // B5 then E6, a pulse wave for brightness with a sine an octave up for sparkle.
  sfx::Play(s,
            {.wave = Wave::Square, .freq = 987.8f, .duration = 0.075f, .env = first, .gain = 0.5f, .pulseWidth = 0.3f});
  sfx::Play(s, {.freq = 1975.5f, .duration = 0.075f, .env = first, .gain = 0.25f});
  sfx::Play(s,
            {.wave = Wave::Square, .freq = 1318.5f, .duration = 0.42f, .env = second, .gain = 0.5f, .pulseWidth = 0.3f},
            0.07);
  sfx::Play(s, {.freq = 2637.f, .duration = 0.35f, .env = second, .gain = 0.25f}, 0.07);
  sfx::LowPass(s, 6500.f);
  sfx::Echo(s, 0.085f, 0.25f, 0.22f);
  sfx::Fit(s, 0.6, 0.08f);
  return s;
}

Sound SpinTick(int rate) {
  Sound s(rate, 0.022);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 2300.f,
                .freqEnd = 1400.f,
                .sweepCurve = 2.f,
                .duration = 0.016f,
                .env = {0.0005f, 0.008f, 0.f, 0.006f},
                .gain = 0.8f});
  sfx::Mix(s, NoiseBurst(rate, 0.006f, 2000.f, 7000.f, 0.5f, 23));
  sfx::Fit(s, 0.022, 0.003f);
  return s;
}

// A bell: a sine frequency-modulated at an inharmonic ratio, bright at the strike, then mellow.
Sound Win(int rate) {
  Sound s(rate, 1.4);
  // C major rising: C5 E5 G5 C6 E6, then a soft chord under the last note.
  const std::array<float, 5> arpeggio{523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    const double at = 0.085 * double(i);
    const bool last = i + 1 == arpeggio.size();
    sfx::Play(s, sfx::Bell(arpeggio[i], last ? 1.05f : 0.6f, 0.5f), at);
    sfx::Play(
        s, {.freq = arpeggio[i], .duration = last ? 1.0f : 0.5f, .env = {0.003f, 0.25f, 0.2f, 0.2f}, .gain = 0.4f}, at);
  }
  for (float freq : {523.3f, 659.3f, 784.0f})
    sfx::Play(s,
              {.wave = Wave::Triangle,
               .freq = freq,
               .duration = 1.0f,
               .env = {0.06f, 0.2f, 0.6f, 0.5f},
               .gain = 0.12f,
               .vibratoHz = 5.f,
               .vibratoDepth = 0.08f},
              0.34);
  sfx::LowPass(s, 8000.f);
  sfx::Echo(s, 0.12f, 0.28f, 0.25f);
  sfx::Fit(s, 1.4, 0.25f);
  return s;
}

Sound Popup(int rate) {
  Sound s(rate, 0.26);
  // A breath of noise whose band opens upwards, then a rising bubble pop.
  sfx::Mix(s, sfx::FilteredLayer(
                  rate, 0.22,
                  {.wave = Wave::Noise, .duration = 0.2f, .env = {0.07f, 0.08f, 0.3f, 0.07f}, .gain = 0.6f, .seed = 5},
                  0.f, 300.f, 1.4f, 3200.f));
  sfx::Play(s,
            {.freq = 320.f,
             .freqEnd = 900.f,
             .sweepCurve = 2.f,
             .duration = 0.09f,
             .env = {0.003f, 0.06f, 0.f, 0.025f},
             .gain = 0.7f},
            0.13);
  sfx::Play(s,
            {.wave = Wave::Triangle,
             .freq = 640.f,
             .freqEnd = 1800.f,
             .sweepCurve = 2.f,
             .duration = 0.06f,
             .env = {0.002f, 0.04f, 0.f, 0.015f},
             .gain = 0.15f},
            0.13);
  sfx::Fit(s, 0.26, 0.02f);
  return s;
}

Sound Error(int rate) {
  Sound s(rate, 0.36);
  // Two soft low buzzes, the second a little lower: "uh-uh".
  const Adsr env{0.012f, 0.05f, 0.7f, 0.045f};
  sfx::Play(s, {.wave = Wave::Saw, .freq = 130.f, .freqEnd = 122.f, .duration = 0.14f, .env = env, .detune = 22.f});
  sfx::Play(s, {.wave = Wave::Saw, .freq = 116.f, .freqEnd = 108.f, .duration = 0.16f, .env = env, .detune = 22.f},
            0.18);
  sfx::LowPass(s, 650.f, 0.9f);
  sfx::Fit(s, 0.36, 0.02f);
  return s;
}

// The music loop: 8 bars of 4/4 at 96 beats a minute, 20 s exactly, C - Am - F - G twice.
// Every layer is rendered into a looping buffer, so tails that ring past the end sound at the
// start and the loop's end joins its start.
constexpr double kBeat = 60.0 / 96.0;
constexpr double kLoopSeconds = 32 * kBeat;

struct Chord {
  int bass;
  std::array<int, 4> pad;  // 0 = unused
};
constexpr std::array<Chord, 4> kChords{{
    {48, {60, 64, 67, 71}},  // Cmaj7
    {45, {60, 64, 67, 69}},  // Am7
    {41, {60, 64, 65, 69}},  // Fmaj7
    {43, {59, 62, 67, 0}},   // G
}};

constexpr std::array<Note, 30> kMelody{{
    {0, 1.5, 76},
    {1.5, 0.5, 74},
    {2, 1, 72},
    {3, 1, 67},  // C
    {4, 1.5, 69},
    {5.5, 0.5, 72},
    {6, 2, 76},  // Am
    {8, 1, 77},
    {9, 0.5, 76},
    {9.5, 0.5, 72},
    {10, 2, 69},  // F
    {12, 1, 71},
    {13, 1, 74},
    {14, 2, 79},  // G
    {16, 1.5, 79},
    {17.5, 0.5, 76},
    {18, 1, 72},
    {19, 1, 76},  // C
    {20, 1.5, 81},
    {21.5, 0.5, 79},
    {22, 2, 76},  // Am
    {24, 1, 77},
    {25, 1, 81},
    {26, 1, 84},
    {27, 1, 81},  // F
    {28, 1.5, 79},
    {29.5, 0.5, 77},
    {30, 1.5, 74},
    {31.5, 0.25, 72, 0.6f},  // G, back to E
    {31.75, 0.25, 74, 0.5f},
}};

Sound MusicLoop(int rate) {
  Sound mix(rate, kLoopSeconds, true);
  std::vector<Note> pad, bass, arp;
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = kChords[std::size_t(bar % 4)];
    const double at = bar * 4.0;
    for (int midi : chord.pad)
      if (midi) pad.push_back({at, 3.8, midi, 1.f});
    bass.push_back({at, 2.0, chord.bass, 1.f});
    bass.push_back({at + 2.5, 1.3, chord.bass + (bar % 2 ? 12 : 7), 0.7f});
    // A gentle rising-and-falling arpeggio of the chord an octave up, in eighths.
    const std::array<int, 8> order{0, 1, 2, 3, 2, 1, 2, 1};
    for (int step = 0; step < 8; ++step) {
      int midi = chord.pad[std::size_t(order[std::size_t(step)])];
      if (!midi) midi = chord.pad[0] + 12;
      arp.push_back({at + step * 0.5, 0.4, midi + 12, step % 2 ? 0.55f : 0.8f});
    }
  }

  Sound padLayer(rate, kLoopSeconds, true);
  sfx::Sequence(padLayer,
                {.wave = Wave::Saw,
                 .env = {0.5f, 0.6f, 0.75f, 0.9f},
                 .gain = 0.16f,
                 .vibratoHz = 0.3f,
                 .vibratoDepth = 0.05f,
                 .detune = 14.f},
                pad, kBeat);
  sfx::LowPass(padLayer, 1100.f);
  sfx::Mix(mix, padLayer);

  Sound bassLayer(rate, kLoopSeconds, true);
  sfx::Sequence(bassLayer, {.wave = Wave::Triangle, .env = {0.02f, 0.3f, 0.6f, 0.25f}, .gain = 0.55f}, bass, kBeat);
  sfx::LowPass(bassLayer, 500.f);
  sfx::Mix(mix, bassLayer);

  Sound arpLayer(rate, kLoopSeconds, true);
  sfx::Sequence(arpLayer,
                {.freq = 440.f,
                 .env = {0.004f, 0.25f, 0.f, 0.2f},
                 .gain = 0.13f,
                 .fmRatio = 2.f,
                 .fmIndex = 0.9f,
                 .fmIndexEnd = 0.1f},
                arp, kBeat);
  sfx::Echo(arpLayer, float(kBeat * 0.75), 0.25f, 0.3f);
  sfx::LowPass(arpLayer, 3500.f);
  sfx::Mix(mix, arpLayer);

  Sound melodyLayer(rate, kLoopSeconds, true);
  sfx::Sequence(melodyLayer,
                {.freq = 440.f,
                 .env = {0.006f, 0.7f, 0.35f, 0.45f},
                 .gain = 0.3f,
                 .fmRatio = 1.f,
                 .fmIndex = 1.3f,
                 .fmIndexEnd = 0.25f,
                 .vibratoHz = 4.5f,
                 .vibratoDepth = 0.06f},
                kMelody, kBeat);
  sfx::Echo(melodyLayer, float(kBeat * 1.5), 0.3f, 0.28f);
  sfx::LowPass(melodyLayer, 4000.f);
  sfx::Mix(mix, melodyLayer);

  // A hushed shaker on the off-beats keeps it moving.
  std::vector<Note> shakes;
  for (int beat = 0; beat < 32; ++beat) shakes.push_back({beat + 0.5, 0.05, 60, beat % 4 == 3 ? 0.9f : 0.6f});
  Sound shaker(rate, kLoopSeconds, true);
  sfx::Sequence(shaker, {.wave = Wave::Noise, .env = {0.008f, 0.03f, 0.f, 0.03f}, .gain = 0.06f, .seed = 77}, shakes,
                kBeat);
  sfx::HighPass(shaker, 5000.f);
  sfx::Mix(mix, shaker);
  return mix;
}

const sfx::RecipeRegistrar kClick{{.group = "hub", .name = "click", .build = Click, .peak = 0.5f}};
const sfx::RecipeRegistrar kCoin{{.group = "hub", .name = "coin", .build = Coin, .peak = 0.6f}};
const sfx::RecipeRegistrar kSpinTick{{.group = "hub", .name = "spin_tick", .build = SpinTick, .peak = 0.45f}};
const sfx::RecipeRegistrar kWin{{.group = "hub", .name = "win", .build = Win, .peak = 0.7f}};
const sfx::RecipeRegistrar kPopup{{.group = "hub", .name = "popup", .build = Popup, .peak = 0.5f}};
const sfx::RecipeRegistrar kError{{.group = "hub", .name = "error", .build = Error, .peak = 0.5f}};
const sfx::RecipeRegistrar kMusic{
    {.group = "hub", .name = "music_loop", .build = MusicLoop, .rate = 22050, .peak = 0.5f}};

}  // namespace

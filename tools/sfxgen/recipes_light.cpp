// The light game's sounds: a button click, the click of a turning pipe, a spark when the last bulb
// lights, a win chime, a falling lose phrase, a warning before the loss and two alternating clock ticks.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// A rising blip of 0.06 s in a 0.07 s buffer, the same length that Fit is given.
Sound Button(int rate) {
  Sound s(rate, 0.07);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 700.f,
                .freqEnd = 1100.f,
                .sweepCurve = 2.f,
                .duration = 0.06f,
                .env = {0.001f, 0.03f, 0.f, 0.02f}});
  sfx::Fit(s, 0.07, 0.008f);
  return s;
}

// A ratchet: two short noise clicks over a low knock.
Sound Slide(int rate) {
  Sound s(rate, 0.16);
  for (int i = 0; i < 2; ++i) {
    // Each click is filtered in its own buffer, so the 1800 Hz cut never touches the low knock
    // added below. The seed changes with i, 11 then 12, so the two clicks are not the same noise
    // twice.
    const Sound click = sfx::FilteredLayer(rate, 0.05,
                                           {.wave = Wave::Noise,
                                            .duration = 0.035f,
                                            .env = {0.001f, 0.02f, 0.f, 0.01f},
                                            .gain = 0.7f,
                                            .seed = std::uint32_t(11 + i)},
                                           1800.f);
    // The clicks start at 0 and 0.06 s; the second 0.05 s buffer ends at 0.11 s, inside the 0.16 s
    // sound.
    sfx::Mix(s, click, 1.f, 0.06 * i);
  }
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 220.f,
                .freqEnd = 140.f,
                .duration = 0.09f,
                .env = {0.002f, 0.05f, 0.f, 0.03f},
                .gain = 0.5f});
  sfx::Fit(s, 0.16, 0.02f);
  return s;
}

// An electric spark rising into a bright ping.
Sound Tick(int rate) {
  Sound s(rate, 0.5);
  // The noise has its own buffer because the 2500 Hz high-pass would strip the 1320 Hz ping if
  // both shared one.
  Sound zap(rate, 0.2);
  sfx::Play(zap,
            {.wave = Wave::Noise, .duration = 0.15f, .env = {0.002f, 0.06f, 0.3f, 0.06f}, .gain = 0.4f, .seed = 7});
  sfx::HighPass(zap, 2500.f);
  sfx::Mix(s, zap);
  // Starting at 0.05 s, the ping rises out of the noise while that is still sounding, and its 0.45
  // s ends exactly with the buffer.
  sfx::Play(s,
            {.wave = Wave::Sine,
             .freq = 1320.f,
             .duration = 0.45f,
             .env = {0.003f, 0.3f, 0.f, 0.15f},
             .gain = 0.5f,
             .fmRatio = 2.f,
             .fmIndex = 2.f,
             .fmIndexEnd = 0.2f},
            0.05);
  sfx::Fit(s, 0.5, 0.1f);
  return s;
}

// A C major arpeggio given as MIDI notes and converted to hertz. The last note starts at 0.4 s and
// holds for 0.9 s, ending at 1.3 s of 1.4 s. Echo runs before Fit so that the repeats are part of
// what gets fitted.
Sound Win(int rate) {
  Sound s(rate, 1.4);
  const std::array<float, 5> notes{72, 76, 79, 84, 88};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.wave = Wave::Sine,
               .freq = sfx::MidiToHz(notes[i]),
               .duration = last ? 0.9f : 0.25f,
               .env = {0.003f, 0.2f, 0.3f, last ? 0.5f : 0.1f},
               .gain = 0.45f,
               .fmRatio = 3.f,
               .fmIndex = 1.5f,
               .fmIndexEnd = 0.1f},
              0.1 * double(i));
  }
  sfx::Echo(s, 0.15f, 0.3f, 0.25f);
  sfx::Fit(s, 1.4, 0.25f);
  return s;
}

// Notes start every 0.2 s but last 0.22 s, so each runs slightly into the next. Only the last is
// given an end pitch, three semitones down from 55 to 52; it starts at 0.6 s and fills the
// remaining 0.6 s exactly.
Sound Lose(int rate) {
  Sound s(rate, 1.2);
  const std::array<float, 4> notes{67, 63, 60, 55};
  for (std::size_t i = 0; i < notes.size(); ++i)
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = sfx::MidiToHz(notes[i]),
               .freqEnd = i + 1 == notes.size() ? sfx::MidiToHz(notes[i] - 3) : 0.f,
               .duration = i + 1 == notes.size() ? 0.6f : 0.22f,
               .env = {0.005f, 0.1f, 0.5f, 0.1f},
               .gain = 0.25f,
               .pulseWidth = 0.3f},
              0.2 * double(i));
  sfx::LowPass(s, 2400.f);
  sfx::Fit(s, 1.2, 0.2f);
  return s;
}

// Two quick alarm beeps.
Sound BeforeLose(int rate) {
  // The beeps run from 0 to 0.14 s and from 0.2 to 0.34 s, so 60 ms of silence separates them.
  Sound s(rate, 0.5);
  for (int i = 0; i < 2; ++i)
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = 988.f,
               .duration = 0.14f,
               .env = {0.003f, 0.05f, 0.6f, 0.04f},
               .gain = 0.3f,
               .pulseWidth = 0.4f},
              0.2 * i);
  // Softens the pulse wave: harmonics of 988 Hz from the fifth, 4940 Hz, upwards lie above the
  // cutoff.
  sfx::LowPass(s, 4000.f);
  sfx::Fit(s, 0.5, 0.05f);
  return s;
}

// Shared by both ticks, which differ in pitch alone. The knock is high-passed in a separate
// buffer, since the 1500 and 1100 Hz tones lie below that 3000 Hz cutoff.
Sound Clock(int rate, float freq) {
  Sound s(rate, 0.1);
  sfx::Play(s, {.wave = Wave::Triangle, .freq = freq, .duration = 0.06f, .env = {0.001f, 0.03f, 0.f, 0.02f}});
  Sound knock(rate, 0.05);
  sfx::Play(knock,
            {.wave = Wave::Noise, .duration = 0.02f, .env = {0.001f, 0.01f, 0.f, 0.008f}, .gain = 0.5f, .seed = 3});
  sfx::HighPass(knock, 3000.f);
  sfx::Mix(s, knock);
  sfx::Fit(s, 0.1, 0.01f);
  return s;
}
Sound Clock1(int rate) { return Clock(rate, 1500.f); }
Sound Clock2(int rate) { return Clock(rate, 1100.f); }

// The registered name is a separate string from the function's, so renaming a function leaves the
// sound's name alone. The unnamed namespace lets other recipe files have their own Win or kWin
// without a clash.
const sfx::RecipeRegistrar kButton{{.group = "light", .name = "button", .build = Button, .peak = 0.6f}};
const sfx::RecipeRegistrar kSlide{{.group = "light", .name = "slide", .build = Slide, .peak = 0.6f}};
const sfx::RecipeRegistrar kTick{{.group = "light", .name = "tick", .build = Tick, .peak = 0.6f}};
const sfx::RecipeRegistrar kWin{{.group = "light", .name = "win", .build = Win, .peak = 0.65f}};
const sfx::RecipeRegistrar kLose{{.group = "light", .name = "lose", .build = Lose, .peak = 0.6f}};
const sfx::RecipeRegistrar kBeforeLose{{.group = "light", .name = "beforelose", .build = BeforeLose, .peak = 0.6f}};
const sfx::RecipeRegistrar kClock1{{.group = "light", .name = "clock1", .build = Clock1, .peak = 0.55f}};
const sfx::RecipeRegistrar kClock2{{.group = "light", .name = "clock2", .build = Clock2, .peak = 0.55f}};

}  // namespace

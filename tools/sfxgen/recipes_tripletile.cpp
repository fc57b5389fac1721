// The triple-tile game's sounds: a wooden tile click, a chime for three alike, the button click, a
// win fanfare, a falling lose phrase and a sparkle for a reward.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// A wooden block knocked: a short pitched knock over a burst of filtered noise.
Sound ClickTile(int rate) {
  // The buffer is 0.12 seconds and the longest part in it is the 0.08 second tone, so there is
  // room left after the sweep from 620 down to 380 Hz has ended.
  Sound s(rate, 0.12);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 620.f,
                .freqEnd = 380.f,
                .duration = 0.08f,
                .env = {0.001f, 0.04f, 0.f, 0.03f},
                .gain = 0.8f});
  // The noise gets a buffer of its own so that the low-pass below dulls only the noise. Filtering
  // after the mix would take the edge off the pitched tone as well.
  Sound knock(rate, 0.05);
  sfx::Play(knock,
            {.wave = Wave::Noise, .duration = 0.04f, .env = {0.001f, 0.015f, 0.f, 0.02f}, .gain = 0.5f, .seed = 9});
  sfx::LowPass(knock, 2400.f);
  sfx::Mix(s, knock);
  sfx::Fit(s, 0.12, 0.02f);
  return s;
}

// Three rising bell notes that ring together.
Sound MergeTile(int rate) {
  Sound s(rate, 0.7);
  // C6, E6 and G6, a major chord.
  const std::array<float, 3> notes{1046.5f, 1318.5f, 1568.0f};
  // The notes start 0.05 seconds apart but last 0.55, so all three overlap for most of the sound.
  // The last starts at 0.10 and ends at 0.65, inside the 0.7 second buffer.
  for (std::size_t i = 0; i < notes.size(); ++i)
    sfx::Play(s,
              {.freq = notes[i],
               .duration = 0.55f,
               .env = {0.002f, 0.35f, 0.f, 0.2f},
               .gain = 0.45f,
               .fmRatio = 3.5f,
               .fmIndex = 1.2f,
               .fmIndexEnd = 0.1f},
              0.05 * double(i));
  sfx::Echo(s, 0.08f, 0.2f, 0.2f);
  // Fit follows the echo so that it acts on the repeats too.
  sfx::Fit(s, 0.7, 0.1f);
  return s;
}

Sound Button(int rate) {
  Sound s(rate, 0.06);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 900.f,
                .freqEnd = 1300.f,
                .sweepCurve = 2.f,
                .duration = 0.05f,
                .env = {0.001f, 0.025f, 0.f, 0.02f}});
  sfx::Fit(s, 0.06, 0.006f);
  return s;
}

Sound Win(int rate) {
  Sound s(rate, 1.4);
  // C5, E5, G5, C6 and E6, a major chord climbing past the octave.
  const std::array<float, 5> notes{523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The last note is held while the others are cut short. At 0.1 seconds a step, a 0.13 second
    // note overlaps the next by 0.03, which keeps the run joined up.
    const bool last = i + 1 == notes.size();
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = notes[i],
               .duration = last ? 0.9f : 0.13f,
               .env = {0.004f, 0.1f, 0.5f, last ? 0.5f : 0.05f},
               .gain = 0.28f,
               .pulseWidth = 0.25f},
              0.1 * double(i));
    // A bell an octave above doubles each square note. The last one starts at 0.4 and lasts 1.0,
    // which ends exactly at the buffer's 1.4 seconds, so a longer note or a wider step needs a
    // longer buffer.
    sfx::Play(s,
              {.freq = notes[i] * 2.f,
               .duration = last ? 1.f : 0.3f,
               .env = {0.002f, 0.2f, 0.f, 0.2f},
               .gain = 0.3f,
               .fmRatio = 3.5f,
               .fmIndex = 1.4f,
               .fmIndexEnd = 0.1f},
              0.1 * double(i));
  }
  sfx::LowPass(s, 6500.f);
  sfx::Fit(s, 1.4, 0.2f);
  return s;
}

Sound Lose(int rate) {
  Sound s(rate, 1.1);
  // G4, F4, E flat 4 and C4, a fall through a minor chord.
  const std::array<float, 4> notes{392.0f, 349.2f, 311.1f, 261.6f};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    // The 0.18 second step equals the length of the short notes, so each starts as the one before
    // ends. Only the last bends down, from 261.6 to about 246 Hz, and only it has vibrato.
    sfx::Play(s,
              {.wave = Wave::Saw,
               .freq = notes[i],
               .freqEnd = last ? notes[i] * 0.94f : 0.f,
               .duration = last ? 0.6f : 0.18f,
               .env = {0.005f, 0.1f, 0.6f, last ? 0.4f : 0.05f},
               .gain = 0.3f,
               .vibratoHz = last ? 5.f : 0.f,
               .vibratoDepth = last ? 0.3f : 0.f},
              0.18 * double(i));
  }
  sfx::LowPass(s, 1800.f);
  sfx::Fit(s, 1.1, 0.2f);
  return s;
}

Sound Reward(int rate) {
  Sound s(rate, 0.8);
  // Pitch climbs by a fixed 220 Hz, from 1200 to 2300. With starts 0.06 apart and notes of 0.3, up
  // to five sound at once, and the last ends at 0.6, leaving 0.2 seconds for the echo.
  for (int i = 0; i < 6; ++i)
    sfx::Play(s,
              {.freq = 1200.f + 220.f * float(i),
               .duration = 0.3f,
               .env = {0.002f, 0.15f, 0.f, 0.12f},
               .gain = 0.35f,
               .fmRatio = 2.f,
               .fmIndex = 0.8f,
               .fmIndexEnd = 0.f},
              0.06 * double(i));
  sfx::Echo(s, 0.07f, 0.25f, 0.2f);
  sfx::Fit(s, 0.8, 0.1f);
  return s;
}

// These constants are used nowhere else in the file: constructing them is what hands each builder
// over, so they must stay even though they look idle.
const sfx::RecipeRegistrar kClick{{.group = "tripletile", .name = "clickTile", .build = ClickTile, .peak = 0.6f}};
const sfx::RecipeRegistrar kMerge{{.group = "tripletile", .name = "mergeTile", .build = MergeTile, .peak = 0.6f}};
const sfx::RecipeRegistrar kButton{{.group = "tripletile", .name = "button", .build = Button, .peak = 0.6f}};
const sfx::RecipeRegistrar kWin{{.group = "tripletile", .name = "win", .build = Win, .peak = 0.65f}};
const sfx::RecipeRegistrar kLose{{.group = "tripletile", .name = "lose", .build = Lose, .peak = 0.6f}};
const sfx::RecipeRegistrar kReward{{.group = "tripletile", .name = "reward", .build = Reward, .peak = 0.6f}};

}  // namespace

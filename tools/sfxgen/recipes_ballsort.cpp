// The ball-sort game's sounds: button, the ball's slide into a tube, a completed tube, the won
// level and the skin offer.
#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Sound;
using sfx::Wave;

// A short falling blip. The curve of 2 drops the pitch quickly at first: halfway through the note
// it is near 596 Hz, where an even glide would be at 684 Hz.
Sound Button(int rate) {
  Sound s(rate, 0.06);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 900.f,
                .freqEnd = 520.f,
                .sweepCurve = 2.f,
                .duration = 0.05f,
                .env = {0.001f, 0.03f, 0.f, 0.015f}});
  sfx::LowPass(s, 6000.f);
  return s;
}

// A glassy tick with a short upward glide: a ball sliding against a tube's wall.
Sound Slide(int rate) {
  // The tone rises one octave, and its modulation fades from 1.2 to 0.2 so that it ends purer than
  // it began.
  Sound s(rate, 0.14);
  sfx::Play(s, {.freq = 620.f,
                .freqEnd = 1240.f,
                .duration = 0.1f,
                .env = {0.002f, 0.06f, 0.2f, 0.03f},
                .gain = 0.8f,
                .fmRatio = 2.f,
                .fmIndex = 1.2f,
                .fmIndexEnd = 0.2f});
  // The noise is high-passed in its own layer, so the filter does not thin out the tone already in
  // the sound.
  sfx::Mix(
      s, sfx::FilteredLayer(
             rate, 0.02,
             {.wave = Wave::Noise, .duration = 0.012f, .env = {0.0005f, 0.008f, 0.f, 0.003f}, .gain = 0.3f, .seed = 7},
             2500.f));
  return s;
}

// Three rising bell notes: one tube done.
Sound TubeWin(int rate) {
  Sound s(rate, 0.6);
  const float notes[] = {76, 79, 84};
  // Notes start every 0.07 s and last 0.32 s, so they overlap; the last ends at 0.46 s, inside the
  // 0.6 s buffer.
  for (int i = 0; i < 3; ++i)
    sfx::Play(s,
              {.freq = sfx::MidiToHz(notes[i]),
               .duration = 0.32f,
               .env = {0.002f, 0.2f, 0.f, 0.1f},
               .gain = 0.6f,
               .fmRatio = 3.5f,
               .fmIndex = 2.f,
               .fmIndexEnd = 0.3f},
              0.07 * i);
  // With a feedback of 0.25 the echo adds 5 gaps of 0.09 s, so the result lasts 1.05 s.
  sfx::Echo(s, 0.09f, 0.25f, 0.2f);
  return s;
}

// A short major fanfare for the won level.
Sound WinGame(int rate) {
  Sound s(rate, 1.3);
  const float melody[] = {72, 76, 79, 84};
  // The first three notes overlap the next by 0.03 s, which leaves no gap, and the fourth is held.
  for (int i = 0; i < 4; ++i)
    sfx::Play(s,
              {.wave = Wave::Square,
               .freq = sfx::MidiToHz(melody[i]),
               .duration = i == 3 ? 0.6f : 0.16f,
               .env = {0.004f, 0.08f, 0.6f, 0.1f},
               .gain = 0.35f,
               .pulseWidth = 0.3f},
              0.13 * i);
  // The chord enters at 0.39 s, together with the fourth melody note (0.13 * 3).
  for (float m : {60.f, 64.f, 67.f})
    sfx::Play(s,
              {.wave = Wave::Triangle,
               .freq = sfx::MidiToHz(m),
               .duration = 0.7f,
               .env = {0.01f, 0.2f, 0.5f, 0.3f},
               .gain = 0.3f},
              0.39);
  // Softens the bright upper harmonics of the square wave before the echo repeats them.
  sfx::LowPass(s, 7000.f);
  sfx::Echo(s, 0.12f, 0.2f, 0.2f);
  return s;
}

// A sparkling upward sweep for the skin offer.
Sound Rewarded(int rate) {
  Sound s(rate, 0.9);
  // Six notes climb in whole tones from MIDI 79 to 89. The last ends at 0.57 s, and the echo
  // lengthens the 0.9 s buffer to 1.5 s.
  for (int i = 0; i < 6; ++i)
    sfx::Play(s,
              {.wave = Wave::Sine,
               .freq = sfx::MidiToHz(79.f + 2.f * i),
               .duration = 0.22f,
               .env = {0.002f, 0.12f, 0.f, 0.08f},
               .gain = 0.45f,
               .fmRatio = 4.f,
               .fmIndex = 1.5f,
               .fmIndexEnd = 0.1f},
              0.07 * i);
  sfx::Echo(s, 0.1f, 0.3f, 0.25f);
  return s;
}

// These objects exist for their constructors, which fill the recipe table at program start. Render
// scales each sound to the peak given here, so the gains in the builders set the balance within a
// sound, and the peaks set the levels between sounds.
const sfx::RecipeRegistrar kButton{{.group = "ballsort", .name = "button", .build = Button, .peak = 0.5f}};
const sfx::RecipeRegistrar kSlide{{.group = "ballsort", .name = "slide", .build = Slide, .peak = 0.55f}};
const sfx::RecipeRegistrar kTubeWin{{.group = "ballsort", .name = "tubeWin", .build = TubeWin, .peak = 0.6f}};
const sfx::RecipeRegistrar kWinGame{{.group = "ballsort", .name = "winGame", .build = WinGame, .peak = 0.65f}};
const sfx::RecipeRegistrar kRewarded{{.group = "ballsort", .name = "rewarded", .build = Rewarded, .peak = 0.6f}};

}  // namespace

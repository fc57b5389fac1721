// The ricochet shooter's sounds: the shot and the empty click, ricochets, hits and screams, crates,
// the blast, the blood splash and the short jingles of the screens.
#include <array>
#include <cstdint>
#include <span>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Wave;

// A sharp crack: a bright noise burst over a falling thump.
Sound Shot(int rate) {
  Sound s(rate, 0.35);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.12f, .env = {0.001f, 0.04f, 0.2f, 0.06f}, .gain = 0.9f, .seed = 5});
  // Cuts the noise below 900 Hz to leave the crack. The thump falls from 180 to 50 Hz and would
  // all but vanish if it were played before this filter.
  sfx::HighPass(s, 900.f);
  sfx::Play(s, {.freq = 180.f, .freqEnd = 50.f, .duration = 0.25f, .env = {0.001f, 0.08f, 0.2f, 0.12f}, .gain = 0.8f});
  return s;
}

Sound Empty(int rate) {
  Sound s(rate, 0.1);
  sfx::Play(s, {.wave = Wave::Square,
                .freq = 1400.f,
                .freqEnd = 900.f,
                .duration = 0.03f,
                .env = {0.001f, 0.01f, 0.f, 0.015f},
                .gain = 0.4f});
  // The noise is delayed by 0.03 s, exactly the length of the square blip, so the two are heard as
  // a double click. It ends at 0.07 s, inside the 0.1 s buffer.
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.04f, .env = {0.001f, 0.015f, 0.f, 0.02f}, .gain = 0.3f, .seed = 9},
            0.03);
  return s;
}

// A metallic whine gliding down after the knock of the bounce.
Sound Ricochet(int rate, float from, std::uint32_t seed) {
  Sound s(rate, 0.4);
  sfx::Play(s,
            {.wave = Wave::Noise, .duration = 0.03f, .env = {0.001f, 0.01f, 0.f, 0.02f}, .gain = 0.6f, .seed = seed});
  // The end pitch is a ratio of the start, so both variants fall by the same interval: 2600 drops
  // to 1430 Hz and 3200 to 1760 Hz. The FM index shrinks from 2 to 0.3, so the whine grows purer
  // as it fades.
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = from,
                .freqEnd = from * 0.55f,
                .duration = 0.32f,
                .env = {0.002f, 0.05f, 0.4f, 0.15f},
                .gain = 0.35f,
                .fmRatio = 1.5f,
                .fmIndex = 2.f,
                .fmIndexEnd = 0.3f});
  return s;
}
// The variants differ in pitch and in noise seed, so repeated bounces need not sound identical.
Sound Ricochet0(int rate) { return Ricochet(rate, 2600.f, 21); }
Sound Ricochet1(int rate) { return Ricochet(rate, 3200.f, 22); }

// A dull body hit.
Sound Hit(int rate, float pitch, std::uint32_t seed) {
  Sound s(rate, 0.2);
  sfx::Play(s,
            {.wave = Wave::Noise, .duration = 0.1f, .env = {0.001f, 0.04f, 0.1f, 0.05f}, .gain = 0.7f, .seed = seed});
  // Muffles the noise before the tone is added, which leaves the pitched thud as it was.
  sfx::LowPass(s, 700.f);
  sfx::Play(
      s,
      {.freq = pitch, .freqEnd = pitch * 0.5f, .duration = 0.12f, .env = {0.001f, 0.04f, 0.1f, 0.05f}, .gain = 0.7f});
  return s;
}
// The thud drops an octave in either variant: 140 to 70 Hz here, 110 to 55 Hz in the next.
Sound Hit0(int rate) { return Hit(rate, 140.f, 31); }
Sound Hit1(int rate) { return Hit(rate, 110.f, 32); }

// A short cartoon yelp falling in pitch, with a wobble.
Sound Scream(int rate, float from) {
  Sound s(rate, 0.5);
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = from,
                .freqEnd = from * 0.45f,
                .duration = 0.42f,
                .env = {0.01f, 0.1f, 0.6f, 0.15f},
                .gain = 0.3f,
                .vibratoHz = 11.f,
                .vibratoDepth = 0.8f});
  // Applied after the saw, as it is meant to soften the voice itself.
  sfx::LowPass(s, 2200.f);
  return s;
}
Sound Scream0(int rate) { return Scream(rate, 620.f); }
Sound Scream1(int rate) { return Scream(rate, 760.f); }

Sound CrateBreak(int rate) {
  Sound s(rate, 0.45);
  // Four bursts 0.05 s apart, each 0.07 s long, overlap by 0.02 s and so run together as one
  // splintering crack that ends at 0.22 s. Seeds 40 to 43 keep the bursts from repeating the same
  // noise.
  for (int i = 0; i < 4; ++i)
    sfx::Play(s,
              {.wave = Wave::Noise,
               .duration = 0.07f,
               .env = {0.001f, 0.03f, 0.1f, 0.03f},
               .gain = 0.6f,
               .seed = 40u + unsigned(i)},
              0.05 * i);
  // Both filters run after the loop and act on all the bursts together, keeping roughly the band
  // from 500 to 2400 Hz.
  sfx::HighPass(s, 500.f);
  sfx::LowPass(s, 2400.f);
  return s;
}

Sound Explosion(int rate) {
  Sound s(rate, 1.0);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.9f, .env = {0.002f, 0.25f, 0.35f, 0.45f}, .gain = 1.f, .seed = 7});
  // Closes from 2600 to 180 Hz on the noise alone; the sub tone comes after it.
  sfx::LowPass(s, 2600.f, 0.707f, 180.f);
  sfx::Play(s, {.freq = 90.f, .freqEnd = 32.f, .duration = 0.7f, .env = {0.002f, 0.2f, 0.3f, 0.3f}, .gain = 1.f});
  return s;
}

Sound Splash(int rate) {
  Sound s(rate, 0.3);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.22f, .env = {0.004f, 0.08f, 0.2f, 0.1f}, .gain = 0.6f, .seed = 51});
  sfx::LowPass(s, 1100.f, 0.707f, 400.f);
  return s;
}

// The span lets tunes of three, four or five notes share this code. The buffer holds eight beats
// plus 0.4 s, and the longest tune, Win, ends on beat 6, so there is spare room for the tail.
Sound Jingle(int rate, std::span<const Note> notes, Wave wave, double beat) {
  Sound s(rate, beat * 8 + 0.4);
  sfx::Sequence(s, {.wave = wave, .duration = 0.3f, .env = {0.005f, 0.08f, 0.5f, 0.2f}, .gain = 0.5f}, notes, beat);
  return s;
}
Sound Win(int rate) {
  // The span in Jingle borrows these notes without owning them, so the array has to outlive the
  // call; being static, it does.
  static const std::array<Note, 5> n{{{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 84}, {4, 2, 88}}};
  return Jingle(rate, n, Wave::Square, 0.1);
}
Sound Restart(int rate) {
  // G4, E4, G4: a dip and a return. At 0.08 s a beat the buffer is 1.04 s long.
  static const std::array<Note, 3> n{{{0, 1, 67}, {1, 1, 64}, {2, 2, 67}}};
  return Jingle(rate, n, Wave::Triangle, 0.08);
}
Sound Click(int rate) {
  Sound s(rate, 0.08);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 800.f,
                .freqEnd = 1200.f,
                .duration = 0.05f,
                .env = {0.001f, 0.02f, 0.f, 0.02f}});
  return s;
}
Sound GetSkin(int rate) {
  static const std::array<Note, 4> n{{{0, 1, 84}, {0.5, 1, 88}, {1, 1, 91}, {1.5, 1.5, 96}}};
  return Jingle(rate, n, Wave::Triangle, 0.09);
}

// The expansion already ends in a semicolon, so the uses below have none. Each argument becomes
// one field of the recipe, and the variable name must be unique within this file.
#define SHOOTER_SOUND(var, file, fn, p) \
  const sfx::RecipeRegistrar var{{.group = "shooter", .name = file, .build = fn, .peak = p}};
// Names ending in _0 and _1 are variants of one sound, and both of a pair get the same peak so
// that neither stands out.
SHOOTER_SOUND(kShot, "shot", Shot, 0.7f)
SHOOTER_SOUND(kEmpty, "empty", Empty, 0.5f)
SHOOTER_SOUND(kRic0, "ricochet_0", Ricochet0, 0.45f)
SHOOTER_SOUND(kRic1, "ricochet_1", Ricochet1, 0.45f)
SHOOTER_SOUND(kHit0, "hit_0", Hit0, 0.6f)
SHOOTER_SOUND(kHit1, "hit_1", Hit1, 0.6f)
SHOOTER_SOUND(kScream0, "scream_0", Scream0, 0.5f)
SHOOTER_SOUND(kScream1, "scream_1", Scream1, 0.5f)
SHOOTER_SOUND(kCrate, "crate_break", CrateBreak, 0.6f)
SHOOTER_SOUND(kBoom, "explosion", Explosion, 0.8f)
SHOOTER_SOUND(kSplash, "splash", Splash, 0.4f)
SHOOTER_SOUND(kWin, "win", Win, 0.6f)
SHOOTER_SOUND(kRestart, "restart", Restart, 0.5f)
SHOOTER_SOUND(kClick, "click", Click, 0.5f)
SHOOTER_SOUND(kGetSkin, "get_skin", GetSkin, 0.6f)
#undef SHOOTER_SOUND

}  // namespace

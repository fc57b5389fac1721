// The pin-pull game's sounds: the pin's pull, candies landing and colouring, the pig's chewing,
// anger, freezing and joy, the bomb, and the three short jingles of the screens.
#include <array>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Tone;
using sfx::Wave;

// A metal pin drawn from its slot: a bright scrape gliding up with a small click at the start.
Sound Pin(int rate) {
  Sound s(rate, 0.25);
  sfx::Play(s,
            {.wave = Wave::Noise, .duration = 0.18f, .env = {0.002f, 0.06f, 0.3f, 0.08f}, .gain = 0.35f, .seed = 11});
  // Filters the scrape before the tone is added. The triangle starts at 900 Hz, below this 1800 Hz
  // cutoff, so filtering after it would thin out the start of the glide.
  sfx::HighPass(s, 1800.f);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 900.f,
                .freqEnd = 1900.f,
                .duration = 0.16f,
                .env = {0.002f, 0.05f, 0.3f, 0.06f},
                .gain = 0.5f});
  return s;
}

Sound Button(int rate) {
  // The buffer is 0.03 s longer than the blip, so the tone finishes before the sound does.
  Sound s(rate, 0.08);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 700.f,
                .freqEnd = 1100.f,
                .duration = 0.05f,
                .env = {0.001f, 0.02f, 0.f, 0.02f}});
  return s;
}

// A low boom: noise falling through a closing filter over a sub thump.
Sound Explosion(int rate) {
  Sound s(rate, 0.9);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.8f, .env = {0.003f, 0.25f, 0.3f, 0.4f}, .gain = 0.9f, .seed = 3});
  // Must come before the thump: the cutoff falls to 200 Hz and should act on the noise alone.
  sfx::LowPass(s, 2400.f, 0.707f, 200.f);
  sfx::Play(s, {.freq = 110.f, .freqEnd = 38.f, .duration = 0.6f, .env = {0.002f, 0.2f, 0.3f, 0.3f}, .gain = 0.9f});
  return s;
}

// Munching: four soft noisy bites.
Sound Yumming(int rate) {
  Sound s(rate, 1.2);
  // Bites start 0.28 s apart and use 0.2 s buffers, leaving short silences between them. The
  // fourth starts at 0.84 s and ends at 1.04 s, inside the 1.2 s total.
  for (int i = 0; i < 4; ++i) {
    Sound bite(rate, 0.2);
    // Seeds run from 20 to 23, so the four bites use different noise and do not sound like one
    // sample repeated.
    sfx::Play(bite, {.wave = Wave::Noise,
                     .duration = 0.12f,
                     .env = {0.005f, 0.05f, 0.2f, 0.05f},
                     .gain = 0.6f,
                     .seed = 20u + unsigned(i)});
    // Each bite is filtered in its own buffer, before its voiced part is added, so neither that
    // tone nor the earlier bites are filtered again.
    sfx::LowPass(bite, 900.f);
    sfx::Play(bite,
              {.freq = 220.f, .freqEnd = 160.f, .duration = 0.1f, .env = {0.005f, 0.04f, 0.2f, 0.04f}, .gain = 0.4f});
    sfx::Mix(s, bite, 1.f, 0.28 * i);
  }
  return s;
}

// A sparkle rising: the candy takes its colour.
Sound ChangeGoodCandy(int rate) {
  Sound s(rate, 0.4);
  // Start, length and MIDI pitch, with times in beats. At 0.07 s a beat, E5, A5 and E6 start at 0,
  // 0.035 and 0.07 s, close enough to blur into one sparkle.
  const std::array<Note, 3> notes{{{0, 0.5, 76}, {0.5, 0.5, 81}, {1, 1, 88}}};
  sfx::Sequence(
      s, {.wave = Wave::Sine, .duration = 0.15f, .env = {0.002f, 0.05f, 0.4f, 0.08f}, .fmRatio = 3.f, .fmIndex = 1.f},
      notes, 0.07);
  return s;
}

// A grumble: a buzzing voice falling.
Sound Angry(int rate) {
  Sound s(rate, 0.7);
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = 260.f,
                .freqEnd = 140.f,
                .duration = 0.6f,
                .env = {0.02f, 0.2f, 0.6f, 0.2f},
                .gain = 0.6f,
                .vibratoHz = 9.f,
                .vibratoDepth = 0.8f});
  // Here the filter follows the voice on purpose: it takes the edge off the saw's upper harmonics,
  // while the 260 to 140 Hz fundamental lies well below the cutoff.
  sfx::LowPass(s, 1500.f);
  return s;
}

// A candy landing in the mouth: a wet pop.
Sound DropCandy(int rate) {
  Sound s(rate, 0.15);
  sfx::Play(s,
            {.freq = 300.f, .freqEnd = 700.f, .sweepCurve = 2.f, .duration = 0.1f, .env = {0.001f, 0.04f, 0.f, 0.04f}});
  return s;
}

// Ice closing over the pig: glassy chimes with a crackle.
Sound Frozen(int rate) {
  Sound s(rate, 0.8);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.3f, .env = {0.002f, 0.1f, 0.2f, 0.1f}, .gain = 0.3f, .seed = 9});
  // Thins the noise to a crackle before the chimes are added. The highest chime, C7, is about 2093
  // Hz, so this 4000 Hz high-pass would strip the fundamentals of all three.
  sfx::HighPass(s, 4000.f);
  const std::array<Note, 3> notes{{{0, 0.5, 96}, {0.5, 0.5, 91}, {1, 1, 84}}};
  sfx::Sequence(
      s, {.duration = 0.4f, .env = {0.001f, 0.2f, 0.2f, 0.2f}, .fmRatio = 3.5f, .fmIndex = 2.f, .fmIndexEnd = 0.2f},
      notes, 0.1);
  return s;
}

// Shared by the four jingles below. The buffer holds five beats plus 0.4 s: the latest notes start
// on beat 3 and last up to 2 beats, so they end by beat 5 and the rest is room for the tail. A
// longer tune needs a longer buffer.
Sound Jingle(int rate, std::array<Note, 4> notes, Wave wave, double beat) {
  Sound s(rate, beat * 5 + 0.4);
  sfx::Sequence(s, {.wave = wave, .duration = float(beat * 1.6), .env = {0.005f, 0.08f, 0.5f, 0.15f}, .gain = 0.7f},
                notes, beat);
  return s;
}
// C major upwards, C5 E5 G5 C6, at 0.1 s a beat, which makes a 0.9 s sound.
Sound WinPig(int rate) {
  return Jingle(rate, {{{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1.5, 84}}}, Wave::Triangle, 0.1);
}
// A falling C minor line, G4 E flat 4 C4 G3. The slower 0.18 s beat stretches the buffer to 1.3 s.
Sound Lose(int rate) { return Jingle(rate, {{{0, 1, 67}, {1, 1, 63}, {2, 1, 60}, {3, 2, 55}}}, Wave::Square, 0.18); }
Sound WinUI(int rate) { return Jingle(rate, {{{0, 1, 79}, {1, 1, 84}, {2, 1, 88}, {3, 2, 91}}}, Wave::Sine, 0.12); }
Sound GetSkin(int rate) {
  // Notes start on half beats, so at 0.09 s a beat they come just 0.045 s apart and sound almost
  // like a strum.
  return Jingle(rate, {{{0, 1, 84}, {0.5, 1, 88}, {1, 1, 91}, {1.5, 1.5, 96}}}, Wave::Triangle, 0.09);
}

// Candies tumbling in: three pitches of a short bounce.
Sound Spawn(int rate, float base) {
  Sound s(rate, 0.12);
  // The end pitch scales with the base, so all variants bounce by the same interval: 520 rises to
  // 832 Hz and 740 to 1184 Hz.
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = base,
                .freqEnd = base * 1.6f,
                .duration = 0.07f,
                .env = {0.001f, 0.03f, 0.f, 0.03f},
                .gain = 0.5f});
  return s;
}
// These wrappers fix the pitch, since a recipe's build function is given nothing but the rate.
Sound Spawn0(int rate) { return Spawn(rate, 520.f); }
Sound Spawn1(int rate) { return Spawn(rate, 620.f); }
Sound Spawn2(int rate) { return Spawn(rate, 740.f); }

const sfx::RecipeRegistrar kPin{{.group = "pinpull", .name = "pin", .build = Pin, .peak = 0.6f}};
const sfx::RecipeRegistrar kButton{{.group = "pinpull", .name = "button", .build = Button, .peak = 0.5f}};
const sfx::RecipeRegistrar kExplosion{{.group = "pinpull", .name = "explosion", .build = Explosion, .peak = 0.8f}};
const sfx::RecipeRegistrar kYumming{{.group = "pinpull", .name = "yumming", .build = Yumming, .peak = 0.5f}};
// The registered string is independent of the variable and the function, so kGood can be short
// while the sound keeps its full name.
const sfx::RecipeRegistrar kGood{
    {.group = "pinpull", .name = "change_good_candy", .build = ChangeGoodCandy, .peak = 0.5f}};
const sfx::RecipeRegistrar kAngry{{.group = "pinpull", .name = "angry", .build = Angry, .peak = 0.6f}};
const sfx::RecipeRegistrar kDrop{{.group = "pinpull", .name = "drop_candy_to_mouth", .build = DropCandy, .peak = 0.5f}};
const sfx::RecipeRegistrar kFrozen{{.group = "pinpull", .name = "frozen", .build = Frozen, .peak = 0.6f}};
const sfx::RecipeRegistrar kWinPig{{.group = "pinpull", .name = "win_pig", .build = WinPig, .peak = 0.6f}};
const sfx::RecipeRegistrar kLose{{.group = "pinpull", .name = "lose", .build = Lose, .peak = 0.6f}};
const sfx::RecipeRegistrar kWinUI{{.group = "pinpull", .name = "win_ui", .build = WinUI, .peak = 0.6f}};
const sfx::RecipeRegistrar kGetSkin{{.group = "pinpull", .name = "get_skin", .build = GetSkin, .peak = 0.6f}};
const sfx::RecipeRegistrar kSpawn0{{.group = "pinpull", .name = "spawn_candy_0", .build = Spawn0, .peak = 0.35f}};
const sfx::RecipeRegistrar kSpawn1{{.group = "pinpull", .name = "spawn_candy_1", .build = Spawn1, .peak = 0.35f}};
const sfx::RecipeRegistrar kSpawn2{{.group = "pinpull", .name = "spawn_candy_2", .build = Spawn2, .peak = 0.35f}};

}  // namespace

// The glass game's sounds: glass clinks, knocks and shattering, the ball's bounce and pop, wood,
// the stick figures' voices, the screens' jingles and two light music loops.
#include <array>
#include <vector>

#include "tools/sfxgen/Recipe.hpp"

namespace {

using sfx::Note;
using sfx::Sound;
using sfx::Wave;

// A bright glass ring: inharmonic FM partials that fade, with a tiny tick at the start.
Sound Clink(int rate, float freq, float length, float gain) {
  // The extra 0.05 s leaves room after the main tone, which lasts the whole of length.
  Sound s(rate, length + 0.05);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.02f, .env = {0.001f, 0.01f, 0.f, 0.01f}, .gain = 0.3f, .seed = 3});
  // The filter works on what the buffer holds so far, which is just the noise tick. Placed after
  // the tones it would also thin out the fundamentals, since callers in this file go as low as
  // 1500 Hz, well under the cutoff.
  sfx::HighPass(s, 3000.f);
  // Decay and release scale with the length, so short and long clinks keep the same shape: 0.35 s
  // gives 0.14 s for each.
  sfx::Play(s, {.freq = freq,
                .duration = length,
                .env = {0.001f, length * 0.4f, 0.15f, length * 0.4f},
                .gain = gain,
                .fmRatio = 2.76f,
                .fmIndex = 1.5f,
                .fmIndexEnd = 0.1f});
  // A weaker second partial at a ratio that is not a whole number, as in struck glass: 1900 Hz
  // gets one at 2869 Hz. It stops at 70% of the length, leaving the main tone to ring alone.
  sfx::Play(s,
            {.freq = freq * 1.51f, .duration = length * 0.7f, .env = {0.001f, 0.1f, 0.1f, 0.2f}, .gain = gain * 0.4f});
  return s;
}

// The three clinks differ in pitch, length and gain alone. The knocked glass is the highest, while
// the knock is the lowest and shortest.
Sound GlassGround(int rate) { return Clink(rate, 1900.f, 0.35f, 0.6f); }
Sound GlassKnocked(int rate) { return Clink(rate, 2400.f, 0.25f, 0.5f); }
Sound GlassKnock(int rate) { return Clink(rate, 1500.f, 0.18f, 0.5f); }

// Shattering: a burst of bright noise, falling crackles and a few ringing shards.
Sound GlassBreak(int rate) {
  Sound s(rate, 0.9);
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.5f, .env = {0.001f, 0.12f, 0.25f, 0.3f}, .gain = 0.6f, .seed = 17});
  // Done before the shards are mixed in, so it shapes the noise burst alone; the 2200 Hz shard
  // would otherwise fall under the starting cutoff.
  sfx::HighPass(s, 2500.f, 0.8f, 1200.f);
  const float shards[] = {3100.f, 2650.f, 3900.f, 2200.f, 4500.f};
  // Shards start at 0.03, 0.10, 0.17, 0.24 and 0.31 s. Each is a 0.30 s Clink buffer, so the last
  // one ends at 0.61 s, within the 0.9 s sound. Every Clink brings its own noise tick, which
  // supplies the crackle.
  for (int i = 0; i < 5; ++i) sfx::Mix(s, Clink(rate, shards[i], 0.25f, 0.35f), 0.6f, 0.03 + 0.07 * i);
  return s;
}

// A rubber ball on a hard surface: a short falling thump.
Sound BallBounce(int rate) {
  Sound s(rate, 0.15);
  sfx::Play(s, {.wave = Wave::Sine,
                .freq = 220.f,
                .freqEnd = 90.f,
                .sweepCurve = 2.f,
                .duration = 0.12f,
                .env = {0.001f, 0.05f, 0.2f, 0.05f}});
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.03f, .env = {0.001f, 0.02f, 0.f, 0.01f}, .gain = 0.2f, .seed = 5});
  // Filtering comes last so that it dulls the noise contact as well as the thump.
  sfx::LowPass(s, 1800.f);
  return s;
}

// The ball popping on a hazard: a quick upward blip and a puff.
Sound BallPop(int rate) {
  Sound s(rate, 0.3);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 300.f,
                .freqEnd = 1400.f,
                .sweepCurve = 2.f,
                .duration = 0.08f,
                .env = {0.001f, 0.04f, 0.f, 0.03f}});
  // The puff starts at 0.05 s, while the 0.08 s blip is still sounding, so the two overlap by 30
  // ms instead of leaving a gap.
  sfx::Play(s, {.wave = Wave::Noise, .duration = 0.2f, .env = {0.001f, 0.08f, 0.1f, 0.1f}, .gain = 0.4f, .seed = 8},
            0.05);
  sfx::LowPass(s, 3000.f);
  return s;
}

// A knock on wood: a hollow, quickly damped low tone.
Sound Wood(int rate) {
  Sound s(rate, 0.2);
  // The FM index falls to zero, so the knock begins with extra partials and ends as a plain
  // triangle tone.
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 420.f,
                .freqEnd = 300.f,
                .duration = 0.15f,
                .env = {0.001f, 0.04f, 0.1f, 0.08f},
                .fmRatio = 1.5f,
                .fmIndex = 1.f,
                .fmIndexEnd = 0.f});
  sfx::LowPass(s, 1500.f);
  return s;
}

Sound Click(int rate) {
  Sound s(rate, 0.08);
  sfx::Play(s, {.wave = Wave::Triangle,
                .freq = 900.f,
                .freqEnd = 1300.f,
                .duration = 0.05f,
                .env = {0.001f, 0.02f, 0.f, 0.02f}});
  return s;
}

// The stick figures: a cheerful "hey!" glide and a grumpy low grumble.
Sound StickHappy(int rate) {
  Sound s(rate, 0.45);
  // The upward glide carries a 9 Hz vibrato, about three wobbles in 0.35 s, which makes it
  // voice-like.
  sfx::Play(s, {.wave = Wave::Square,
                .freq = 420.f,
                .freqEnd = 720.f,
                .duration = 0.35f,
                .env = {0.01f, 0.1f, 0.5f, 0.1f},
                .gain = 0.4f,
                .pulseWidth = 0.3f,
                .vibratoHz = 9.f,
                .vibratoDepth = 0.5f});
  sfx::LowPass(s, 2500.f);
  return s;
}
// The opposite of the happy voice: a saw gliding down, with a faster and deeper vibrato, about
// seven wobbles in 0.5 s, and a lower cutoff for a duller tone.
Sound StickAngry(int rate) {
  Sound s(rate, 0.6);
  sfx::Play(s, {.wave = Wave::Saw,
                .freq = 180.f,
                .freqEnd = 110.f,
                .duration = 0.5f,
                .env = {0.01f, 0.1f, 0.6f, 0.15f},
                .gain = 0.5f,
                .vibratoHz = 14.f,
                .vibratoDepth = 1.2f});
  sfx::LowPass(s, 1200.f);
  return s;
}

// Plays a short phrase whose note starts and lengths are counted in beats. The buffer holds six
// beats plus half a second: at 0.11 s a beat that is 1.16 s, while a phrase ending on beat 5 is
// over at 0.55 s. Phrases running much past beat 6 need a larger buffer.
Sound Jingle(int rate, std::vector<Note> notes, Wave wave, double beat) {
  Sound s(rate, beat * 6 + 0.5);
  sfx::Sequence(s, {.wave = wave, .duration = float(beat * 1.6), .env = {0.005f, 0.08f, 0.5f, 0.2f}, .gain = 0.7f},
                notes, beat);
  return s;
}
Sound Win(int rate) { return Jingle(rate, {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 2, 88}}, Wave::Triangle, 0.11); }
Sound Lose(int rate) { return Jingle(rate, {{0, 1, 67}, {1, 1, 64}, {2, 1, 60}, {3, 2, 55}}, Wave::Square, 0.18); }
Sound Star(int rate) { return Jingle(rate, {{0, 0.5, 91}, {0.5, 1.5, 96}}, Wave::Sine, 0.06); }
Sound Coin(int rate) { return Jingle(rate, {{0, 0.5, 88}, {0.5, 1.5, 95}}, Wave::Square, 0.05); }

// A loop of 4 bars of 4/4: bass on the roots, soft chords and a bell melody, exactly 4 × 4 beats.
Sound Loop(int rate, double bpm, std::array<int, 4> roots, std::vector<Note> melody, float bell) {
  // At 100 beats a minute a beat is 0.6 s, and the 16 beats below make 9.6 s.
  double beat = 60.0 / bpm;
  Sound s(rate, beat * 16);
  std::vector<Note> bass, chords;
  for (int bar = 0; bar < 4; ++bar) {
    int r = roots[static_cast<std::size_t>(bar)];
    // Bass sits an octave below the root and the chord starts an octave above it: root 60 gives
    // bass 48 under 72, 76 and 79. Beats one and three are louder than two and four.
    for (int b = 0; b < 4; ++b) bass.push_back({bar * 4.0 + b, 0.9, r - 12, b % 2 ? 0.6f : 0.9f});
    for (int n : {0, 4, 7}) chords.push_back({bar * 4.0, 3.8, r + 12 + n, 0.35f});
  }
  sfx::Sequence(s, {.wave = Wave::Triangle, .duration = 0.3f, .env = {0.005f, 0.1f, 0.6f, 0.1f}, .gain = 0.6f}, bass,
                beat);
  sfx::Sequence(s,
                {.wave = Wave::Sine, .duration = 1.f, .env = {0.08f, 0.3f, 0.6f, 0.3f}, .gain = 0.35f, .detune = 8.f},
                chords, beat);
  // The caller picks the bell's colour through the FM ratio: 3.5 adds partials off the note's
  // harmonic series, while 2 keeps them on it.
  sfx::Sequence(s,
                {.duration = 0.4f,
                 .env = {0.002f, 0.2f, 0.3f, 0.2f},
                 .gain = 0.45f,
                 .fmRatio = bell,
                 .fmIndex = 1.2f,
                 .fmIndexEnd = 0.2f},
                melody, beat);
  return s;
}

// Melody starts are beats from the beginning of the loop, four to a bar, so beat 8 falls on the
// third root, 65. The last note starts at 14 and lasts 2, ending exactly on beat 16; later notes
// would overrun the buffer.
Sound MusicMenu(int rate) {
  return Loop(rate, 100, {60, 57, 65, 67},
              {{0, 1, 72},
               {1, 1, 76},
               {2, 2, 79},
               {4, 1, 76},
               {5, 1, 72},
               {6, 2, 69},
               {8, 1, 69},
               {9, 1, 72},
               {10, 2, 77},
               {12, 1, 79},
               {13, 1, 74},
               {14, 2, 71}},
              3.5f);
}
// The second bar repeats the first five semitones higher, following the roots from 62 to 67. Beats
// 2 and 6 are left empty as rests.
Sound MusicGame(int rate) {
  return Loop(rate, 116, {62, 67, 64, 69},
              {{0, 0.5, 74},
               {0.5, 0.5, 78},
               {1, 1, 81},
               {3, 1, 78},
               {4, 0.5, 79},
               {4.5, 0.5, 83},
               {5, 1, 86},
               {7, 1, 83},
               {8, 1, 76},
               {9, 1, 79},
               {10, 2, 83},
               {12, 1, 81},
               {13, 1, 78},
               {14, 2, 76}},
              2.f);
}

// These objects exist for what their constructors do at start-up; nothing else here refers to
// them. A new sound needs its own registrar, with a name not yet used in the group.
const sfx::RecipeRegistrar k1{{.group = "glassdrop", .name = "glass_ground", .build = GlassGround, .peak = 0.55f}};
const sfx::RecipeRegistrar k2{{.group = "glassdrop", .name = "glass_knocked", .build = GlassKnocked, .peak = 0.55f}};
const sfx::RecipeRegistrar k3{{.group = "glassdrop", .name = "glass_knock", .build = GlassKnock, .peak = 0.5f}};
const sfx::RecipeRegistrar k4{{.group = "glassdrop", .name = "glass_break", .build = GlassBreak, .peak = 0.75f}};
const sfx::RecipeRegistrar k5{{.group = "glassdrop", .name = "ball_bounce", .build = BallBounce, .peak = 0.5f}};
const sfx::RecipeRegistrar k6{{.group = "glassdrop", .name = "ball_pop", .build = BallPop, .peak = 0.6f}};
const sfx::RecipeRegistrar k7{{.group = "glassdrop", .name = "wood", .build = Wood, .peak = 0.5f}};
const sfx::RecipeRegistrar k8{{.group = "glassdrop", .name = "click", .build = Click, .peak = 0.5f}};
const sfx::RecipeRegistrar k9{{.group = "glassdrop", .name = "stickman_happy", .build = StickHappy, .peak = 0.5f}};
const sfx::RecipeRegistrar k10{{.group = "glassdrop", .name = "stickman_angry", .build = StickAngry, .peak = 0.55f}};
const sfx::RecipeRegistrar k11{{.group = "glassdrop", .name = "win", .build = Win, .peak = 0.6f}};
const sfx::RecipeRegistrar k12{{.group = "glassdrop", .name = "lose", .build = Lose, .peak = 0.55f}};
const sfx::RecipeRegistrar k13{{.group = "glassdrop", .name = "star", .build = Star, .peak = 0.5f}};
const sfx::RecipeRegistrar k14{{.group = "glassdrop", .name = "coin", .build = Coin, .peak = 0.5f}};
const sfx::RecipeRegistrar k15{
    {.group = "glassdrop", .name = "music_menu", .build = MusicMenu, .rate = 22050, .peak = 0.45f}};
const sfx::RecipeRegistrar k16{
    {.group = "glassdrop", .name = "music_game", .build = MusicGame, .rate = 22050, .peak = 0.45f}};

}  // namespace

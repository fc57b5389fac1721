#pragma once
// A small offline synthesiser: oscillators with envelopes and pitch sweeps, simple FM, filters,
// echo, mixing and note sequencing, all rendered into a mono float buffer. Everything is
// deterministic: noise comes from a seeded generator, never from the clock.
#include <cstdint>
#include <span>
#include <vector>

namespace sfx {

// A mono signal at a fixed sample rate. A looping sound wraps: what is written past its end
// lands at its start, and the effects treat it as a circle, so its end joins its start.
struct Sound {
  int rate = 44100;
  std::vector<float> samples;
  bool loop = false;

  Sound() = default;
  Sound(int sampleRate, double seconds, bool looping = false);
  double Seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
  std::size_t Frames(double seconds) const;
  // Adds one sample at an index that may lie past the end: wrapped when looping, else the
  // buffer grows.
  void Add(std::int64_t index, float value);
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds; sustain as a level 0..1. The note is held for its
// duration minus the release, then released from whatever level it has reached.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
  float At(float t, float duration) const;
};

// One voice: a waveform at a pitch that may sweep, shaped by an envelope, optionally
// frequency-modulated by a sine at a ratio of its pitch.
struct Tone {
  Wave wave = Wave::Sine;
  float freq = 440.f;
  float freqEnd = 0.f;     // when > 0 the pitch glides from freq to freqEnd over the note
  float sweepCurve = 1.f;  // 1 = exponential glide; values above 1 glide faster at the start
  float duration = 0.2f;   // seconds, release included
  Adsr env;
  float gain = 1.f;
  float pulseWidth = 0.5f;  // square only
  float fmRatio = 0.f;      // modulator frequency = freq * fmRatio; 0 = no FM
  float fmIndex = 0.f;      // modulation depth at the start of the note
  float fmIndexEnd = -1.f;  // depth at the end (< 0 = same as the start): bells brighten then mellow
  float vibratoHz = 0.f;
  float vibratoDepth = 0.f;  // in semitones
  float detune = 0.f;        // cents; a second copy at +detune makes a soft chorus when > 0
  std::uint32_t seed = 1;    // noise only
};

// Draws one tone into the sound starting at `start` seconds (added, not replaced).
void Play(Sound& sound, const Tone& tone, double start = 0.0);

// A note of a sequence: when, how long (in beats), which pitch (MIDI number, 69 = A 440 Hz).
struct Note {
  double beat = 0;
  double beats = 1;
  int midi = 60;
  float velocity = 1.f;
};

float MidiToHz(float midi);

// Plays each note with the instrument's settings, its pitch and length replaced by the note's.
// The instrument's release rings on past the note's length.
void Sequence(Sound& sound, const Tone& instrument, std::span<const Note> notes, double secondsPerBeat,
              double startSeconds = 0.0);

// Two-pole (biquad) filters. The cutoff may glide from `cutoff` to `cutoffEnd` over the sound.
void LowPass(Sound& sound, float cutoff, float q = 0.707f, float cutoffEnd = 0.f);
void HighPass(Sound& sound, float cutoff, float q = 0.707f, float cutoffEnd = 0.f);

// A bell: a frequency-modulated sine that brightens and mellows, its ring decaying over the note.
Tone Bell(float freq, float duration, float gain, float fmIndex = 1.4f);

// A tone (mostly noise) drawn alone into a sound `seconds` long and shaped by a band: high-passed at
// `highPass` when it is above 0, then low-passed at `lowPass` (towards `lowPassEnd`) when that is.
// Mixed under a sound, the band shapes the layer and leaves the rest alone.
Sound FilteredLayer(int rate, double seconds, const Tone& tone, float highPass, float lowPass = 0.f, float q = 0.707f,
                    float lowPassEnd = 0.f);

// Repeats of the sound `delay` seconds apart, each `feedback` times the last; `mix` scales the
// repeats. A one-shot sound grows by the tail; a looping sound wraps the tail to its start.
void Echo(Sound& sound, float delay, float feedback, float mix);

// Adds `source` times `gain` into `target` at `start` seconds. Rates must match.
void Mix(Sound& target, const Sound& source, float gain = 1.f, double start = 0.0);

// Multiplies every sample.
void Gain(Sound& sound, float gain);

// Cuts a one-shot to `seconds` (or pads it with silence), fading out over the last `fadeOut`.
void Fit(Sound& sound, double seconds, float fadeOut);

// Short linear fades so a one-shot starts and ends at silence.
void FadeEdges(Sound& sound, float fadeIn, float fadeOut);

// Removes the DC offset: a high-pass at a few hertz for one-shots, the mean for loops (which
// keeps the join seamless).
void RemoveDc(Sound& sound);

// Scales the sound so its highest absolute sample is `peak` (0..1). Silence stays silent.
void Normalize(Sound& sound, float peak);

float Peak(const Sound& sound);

// Deterministic white noise in -1..1.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  std::uint32_t state_;
};

}  // namespace sfx

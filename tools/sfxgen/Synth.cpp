/*
 * Renders tones into a float buffer and then reshapes that buffer in place. Sequence turns notes
 * into tones, Play splits a detuned tone into two voices, and PlayVoice computes each sample from
 * pitch, modulation, waveform and envelope before handing it to Sound::Add. Add holds the rule for
 * indexes outside the buffer, so drawing and mixing wrap in a loop and grow a one-shot. Filters
 * and echo run over the whole buffer, so they affect what was drawn before them and nothing added
 * later.
 */
#include "tools/sfxgen/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Wraps into 0..1 for negative input too: -0.25 becomes 0.75, which FM needs when it pushes the
// phase below 0.
double Fraction(double x) { return x - std::floor(x); }

// Smooths the jump of a naive square or saw at phase 0 over one sample (PolyBLEP), which keeps
// high notes from sounding harsh through aliasing.
double PolyBlep(double phase, double step) {
  // The correction runs from -1 up to 0 just after the jump, and from 0 up to 1 just before it. A
  // saw subtracts it, so both sides of its jump meet at 0 instead of leaping from 1 to -1.
  if (phase < step) {
    double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Oscillate(Wave wave, double phase, double step, float pulseWidth, Noise& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      // The quarter-cycle shift makes the triangle start at 0 like the sine: phase 0 gives 0, 0.25
      // gives 1 and 0.75 gives -1.
      return 1.0 - 4.0 * std::abs(Fraction(phase + 0.25) - 0.5);
    case Wave::Saw:
      return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Wave::Square: {
      double width = std::clamp(double(pulseWidth), 0.05, 0.95);
      double value = phase < width ? 1.0 : -1.0;
      // The square rises at phase 0 and falls at the pulse width, so the falling edge gets the
      // same correction with its sign reversed and its phase measured from there.
      value += PolyBlep(phase, step);
      value -= PolyBlep(Fraction(phase - width), step);
      return value;
    }
    case Wave::Noise:
      return noise.Next();
  }
  return 0.0;
}

// One oscillator of a tone; a detuned tone is two of these.
void PlayVoice(Sound& sound, const Tone& tone, double start, double freqScale, float gain, std::uint32_t seed) {
  if (tone.duration <= 0.f || sound.rate <= 0) return;
  const std::size_t frames = sound.Frames(tone.duration);
  const std::int64_t first = std::llround(start * sound.rate);
  if (!sound.loop && first + std::int64_t(frames) > std::int64_t(sound.samples.size()))
    sound.samples.resize(std::size_t(std::max<std::int64_t>(0, first + std::int64_t(frames))), 0.f);

  Noise noise(seed);
  const double rate = sound.rate;
  const double glideRatio = tone.freqEnd > 0.f ? double(tone.freqEnd) / tone.freq : 1.0;
  const float indexEnd = tone.fmIndexEnd < 0.f ? tone.fmIndex : tone.fmIndexEnd;
  double phase = 0.0;
  double modPhase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = i / rate;
    const double u = double(i) / double(frames);
    double freq = tone.freq * freqScale;
    // The exponent goes from 0 towards 1, so the pitch moves by equal ratios in equal times when
    // the curve is 1. With curve 2 it has reached 0.75 by the middle of the note.
    if (glideRatio != 1.0) freq *= std::pow(glideRatio, 1.0 - std::pow(1.0 - u, double(tone.sweepCurve)));
    if (tone.vibratoDepth != 0.f)
      freq *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoHz * t));
    // Half a cycle per sample is the highest pitch the rate can carry, so a sweep beyond it stays
    // there.
    const double step = std::min(freq / rate, 0.5);

    double shifted = phase;
    if (tone.fmRatio > 0.f) {
      const double index = tone.fmIndex + (indexEnd - tone.fmIndex) * u;
      // The index is in radians and the phase in cycles, hence the division. Only the shifted copy
      // is modulated; the running phase advances by the plain step, so the modulation does not
      // accumulate in it.
      shifted = Fraction(phase + index * std::sin(kTwoPi * modPhase) / kTwoPi);
      modPhase = Fraction(modPhase + freq * tone.fmRatio / rate);
    }
    const double value = Oscillate(tone.wave, shifted, step, tone.pulseWidth, noise);
    sound.Add(first + std::int64_t(i), float(value * tone.env.At(float(t), tone.duration) * gain));
    phase = Fraction(phase + step);
  }
}

// A second-order filter section that keeps its last two inputs and outputs. Set replaces the
// coefficients and leaves that history alone, so the cutoff can move in mid-sound without
// restarting the filter.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(bool highPass, double cutoff, double q, double rate) {
    // The cutoff has to stay below half the sample rate for the formulas to give a stable filter.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
    const double w0 = kTwoPi * cutoff / rate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1));
    const double a0 = 1.0 + alpha;
    // This gain makes a low-pass keep a constant signal at full level and a high-pass cancel it,
    // since b0 + b1 + b2 is then 0.
    const double edge = highPass ? (1.0 + cosw) / 2.0 : (1.0 - cosw) / 2.0;
    b0 = edge / a0;
    b1 = (highPass ? -(1.0 + cosw) : 1.0 - cosw) / a0;
    b2 = edge / a0;
    a1 = -2.0 * cosw / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

void Filter(Sound& sound, bool highPass, float cutoff, float q, float cutoffEnd) {
  if (sound.samples.empty()) return;
  constexpr std::size_t kBlock = 16;  // coefficients follow a gliding cutoff every few samples
  const std::size_t n = sound.samples.size();
  const double glide = cutoffEnd > 0.f ? double(cutoffEnd) / cutoff : 1.0;
  Biquad filter;
  auto pass = [&](bool write) {
    for (std::size_t i = 0; i < n; ++i) {
      // The cutoff glides by equal ratios: from 2000 to 500 Hz it passes 1000 Hz halfway. Without
      // an end cutoff the ratio is 1 and it stays put.
      if (i % kBlock == 0) filter.Set(highPass, cutoff * std::pow(glide, double(i) / n), q, sound.rate);
      const double y = filter.Step(sound.samples[i]);
      if (write) sound.samples[i] = float(y);
    }
  };
  // A loop is filtered once to warm the filter up with its own end, so the start continues it.
  if (sound.loop) pass(false);
  pass(true);
}

}  // namespace

Sound::Sound(int sampleRate, double seconds, bool looping) : rate(sampleRate), loop(looping) {
  // Frames reads the rate, which the initialiser list has already set.
  samples.assign(Frames(seconds), 0.f);
}

std::size_t Sound::Frames(double seconds) const { return seconds <= 0 ? 0 : std::size_t(std::llround(seconds * rate)); }

void Sound::Add(std::int64_t index, float value) {
  if (loop) {
    if (samples.empty()) return;
    const auto size = std::int64_t(samples.size());
    index %= size;
    // The remainder keeps the sign of a negative index: in a loop of 10 samples, -3 stays -3 and
    // becomes 7 here.
    if (index < 0) index += size;
  } else {
    if (index < 0) return;
    if (index >= std::int64_t(samples.size())) samples.resize(std::size_t(index) + 1, 0.f);
  }
  samples[std::size_t(index)] += value;
}

float Adsr::At(float t, float duration) const {
  if (t < 0.f || t >= duration) return 0.f;
  auto held = [this](float time) {
    // An attack of 0 never reaches this division, because time is not below 0; a decay of 0 skips
    // its branch likewise.
    if (time < attack) return time / attack;
    const float x = time - attack;
    if (x < decay) {
      // The fall is quadratic, fast at first: halfway through the decay to a sustain of 0, the
      // level is 0.25.
      const float left = 1.f - x / decay;
      return sustain + (1.f - sustain) * left * left;
    }
    return sustain;
  };
  // The release lies inside the duration, so a tone of 0.2 s with a release of 0.05 s is held
  // until 0.15 s. A release as long as the duration puts the gate at 0, where a non-zero attack
  // has not yet raised the level.
  const float gate = std::max(0.f, duration - release);
  if (t < gate) return held(t);
  const float left = release > 0.f ? 1.f - (t - gate) / release : 0.f;
  // Starting from the level held at the gate avoids a step, even when the release begins during
  // the attack or decay.
  return held(gate) * left * left;
}

float Noise::Next() {
  // xorshift32: tiny, fast and the same on every platform.
  state_ ^= state_ << 13;
  // A state of 0 would stay 0 through these shifts, which is why the constructor replaces a zero
  // seed.
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(double(state_) / 2147483647.5 - 1.0);
}

void Play(Sound& sound, const Tone& tone, double start) {
  if (tone.detune > 0.f) {
    const double spread = std::pow(2.0, tone.detune / 2400.0);  // half the cents each way
    PlayVoice(sound, tone, start, 1.0 / spread, tone.gain * 0.5f, tone.seed);
    // Each copy has half the gain, so together they do not exceed the tone's level. The second
    // seed differs so that two noise copies are not the same signal.
    PlayVoice(sound, tone, start, spread, tone.gain * 0.5f, tone.seed * 2654435761u + 1u);
  } else {
    PlayVoice(sound, tone, start, 1.0, tone.gain, tone.seed);
  }
}

float MidiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

void Sequence(Sound& sound, const Tone& instrument, std::span<const Note> notes, double secondsPerBeat,
              double startSeconds) {
  // The sweep is kept as a ratio, so an instrument that rises an octave does so from every note. A
  // ratio of 0 gives an end pitch of 0, which PlayVoice reads as no glide.
  const double glideRatio = instrument.freqEnd > 0.f ? instrument.freqEnd / instrument.freq : 0.0;
  for (const Note& note : notes) {
    Tone tone = instrument;
    tone.freq = MidiToHz(float(note.midi));
    tone.freqEnd = float(tone.freq * glideRatio);
    // The envelope takes its release out of the duration, so adding it here holds the note for its
    // full beats.
    tone.duration = float(note.beats * secondsPerBeat) + instrument.env.release;
    tone.gain = instrument.gain * note.velocity;
    tone.seed = instrument.seed + std::uint32_t(note.midi) * 7919u + std::uint32_t(note.beat * 97.0);
    Play(sound, tone, startSeconds + note.beat * secondsPerBeat);
  }
}

void LowPass(Sound& sound, float cutoff, float q, float cutoffEnd) { Filter(sound, false, cutoff, q, cutoffEnd); }

void HighPass(Sound& sound, float cutoff, float q, float cutoffEnd) { Filter(sound, true, cutoff, q, cutoffEnd); }

Tone Bell(float freq, float duration, float gain, float fmIndex) {
  // Decay and release together fill the duration, and the decay is almost at 0 when the release
  // begins. The modulation depth falls to 0.1, so the overtones fade along with the ring.
  return {.freq = freq,
          .duration = duration,
          .env = {0.002f, duration * 0.7f, 0.f, duration * 0.3f},
          .gain = gain,
          .fmRatio = 3.5f,
          .fmIndex = fmIndex,
          .fmIndexEnd = 0.1f};
}

Sound FilteredLayer(int rate, double seconds, const Tone& tone, float highPass, float lowPass, float q,
                    float lowPassEnd) {
  Sound layer(rate, seconds);
  Play(layer, tone);
  if (highPass > 0.f) HighPass(layer, highPass);
  if (lowPass > 0.f) LowPass(layer, lowPass, q, lowPassEnd);
  return layer;
}

void Echo(Sound& sound, float delay, float feedback, float mix) {
  const std::size_t gap = sound.Frames(delay);
  if (gap == 0 || sound.samples.empty()) return;
  feedback = std::clamp(feedback, 0.f, 0.95f);
  std::vector<float>& dry = sound.samples;
  if (sound.loop) {
    const std::size_t n = dry.size();
    std::vector<float> line(n, 0.f);
    // Twice round the circle: the second pass reads the first pass's tail where it wraps.
    for (int round = 0; round < 2; ++round)
      for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from going below 0, and the
        // remainder handles a delay longer than the loop. With n 100, gap 30 and i 10, it reads
        // index 80.
        const std::size_t from = (i + n - gap % n) % n;
        line[i] = dry[from] + feedback * line[from];
      }
    for (std::size_t i = 0; i < n; ++i) dry[i] += mix * line[i];
    return;
  }
  // Repeats until they fall below -60 dB.
  const double repeats = feedback > 0.f ? std::ceil(std::log(0.001) / std::log(double(feedback))) : 1.0;
  const std::size_t n = dry.size();
  // A feedback of 0.5 needs 10 repeats, so the sound grows by ten gaps. The cap of 64 limits the
  // tail when the feedback is close to 1.
  dry.resize(n + gap * std::size_t(std::min(repeats, 64.0)), 0.f);
  std::vector<float> line(dry.size(), 0.f);
  for (std::size_t i = gap; i < dry.size(); ++i)
    line[i] = (i - gap < n ? dry[i - gap] : 0.f) + feedback * line[i - gap];
  // The repeats are added after the line is complete, because the line must read the unmixed
  // sound.
  for (std::size_t i = 0; i < dry.size(); ++i) dry[i] += mix * line[i];
}

void Mix(Sound& target, const Sound& source, float gain, double start) {
  const std::int64_t first = std::llround(start * target.rate);
  for (std::size_t i = 0; i < source.samples.size(); ++i) target.Add(first + std::int64_t(i), source.samples[i] * gain);
}

void Gain(Sound& sound, float gain) {
  for (float& s : sound.samples) s *= gain;
}

void Fit(Sound& sound, double seconds, float fadeOut) {
  sound.samples.resize(sound.Frames(seconds), 0.f);
  FadeEdges(sound, 0.f, fadeOut);
}

void FadeEdges(Sound& sound, float fadeIn, float fadeOut) {
  const std::size_t n = sound.samples.size();
  const std::size_t in = std::min(sound.Frames(fadeIn), n);
  const std::size_t out = std::min(sound.Frames(fadeOut), n);
  for (std::size_t i = 0; i < in; ++i) sound.samples[i] *= float(i) / float(in);
  // Counting i from the end makes the last sample exactly 0. Fades longer than the sound are cut
  // to its length, and a fade of no frames never divides.
  for (std::size_t i = 0; i < out; ++i) sound.samples[n - 1 - i] *= float(i) / float(out);
}

void RemoveDc(Sound& sound) {
  if (sound.samples.empty()) return;
  double sum = 0.0;
  for (float s : sound.samples) sum += s;
  // Summing in double keeps small samples from being rounded away in a long sound.
  const auto mean = float(sum / double(sound.samples.size()));
  for (float& s : sound.samples) s -= mean;
}

float Peak(const Sound& sound) {
  float peak = 0.f;
  for (float s : sound.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void Normalize(Sound& sound, float peak) {
  const float current = Peak(sound);
  if (current > 0.f) Gain(sound, peak / current);
}

}  // namespace sfx

#pragma once

#include <cstdint>
#include <vector>

#include "noise.h"

// The building blocks of the sound effects, in integer arithmetic only: the same source makes
// the same samples on every machine, whatever its floating point. A signal is an int in
// -32768..32767 ("unit", kUnit being full scale); a phase is a 32-bit fraction of a cycle.
namespace assets::synth {

inline constexpr int kUnit = 32767;

// The phase step of a tone of milliHertz / 1000 Hz at the game's sample rate.
std::uint32_t phaseStep(std::int64_t milliHertz);

int sine(std::uint32_t phase);
int triangle(std::uint32_t phase);
// A pulse high for duty / 256 of the cycle, its swing averaging to nothing.
int pulse(std::uint32_t phase, int duty);
int whiteNoise(Random& random);

// An exponential fall from kUnit, halving every halfLife samples (straight between halvings).
int fall(int sample, int halfLife);
// A straight rise from 0 at sample 0 to kUnit at length, then kUnit.
int rise(int sample, int length);
// a * b for two units.
int times(int a, int b);

// A one-pole low-pass filter; its corner is set per sample.
class LowPass {
 public:
  int step(int input, int cornerHertz);

 private:
  int state_ = 0;
};

// A soft clip that keeps a loud signal inside full scale without corners.
int softClip(int value);

// The 8-bit unsigned sample of a signal at a peak (steps either side of 128), kept off 0 and 255.
std::uint8_t toSample(int value, int peak);

// A tone sweeping from one frequency to another along a fall: fromHz at the start, near toHz
// after a few half-lives.
class Sweep {
 public:
  Sweep(int fromHz, int toHz, int halfLife) : from_(fromHz), to_(toHz), halfLife_(halfLife) {}
  // The phase of the sample after the last one asked.
  std::uint32_t next(int sample);

 private:
  int from_;
  int to_;
  int halfLife_;
  std::uint32_t phase_ = 0;
};

}  // namespace assets::synth

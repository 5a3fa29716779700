#include "boom_sound.h"

#include <algorithm>
#include <cmath>

#include "laser_sound.h"
#include "noise.h"

namespace assets {

namespace {

constexpr double kPi = 3.14159265358979;

// White noise in -1..1 from our own random source.
double whiteNoise(Random& random) {
  return (random.between(0, 4000) - 2000) / 2000.0;
}

// The weight of a one-pole low-pass filter with its corner at the frequency.
double lowPassWeight(double frequency) {
  return 1.0 - std::exp(-2.0 * kPi * frequency / kSampleRate);
}

}  // namespace

std::vector<std::uint8_t> explosionBoom() {
  constexpr int kLength = kSampleRate * 2 / 3;  // 14700 samples
  constexpr double kPeak = 104.0;               // as loud as the laser, inside the 8-bit range
  constexpr int kFadeOut = kSampleRate / 100;   // the last 10 ms come down to silence
  std::vector<std::uint8_t> samples;
  samples.reserve(kLength);
  Random noise(11);
  Random crackles(23);
  // Two low-pass stages in a row give the roar a soft top, so it rumbles instead of hissing.
  double firstStage = 0.0;
  double secondStage = 0.0;
  double thumpPhase = 0.0;
  double crackle = 0.0;
  for (int i = 0; i < kLength; ++i) {
    const double seconds = static_cast<double>(i) / kSampleRate;
    const double t = static_cast<double>(i) / kLength;  // 0 to 1 over the boom

    // The crack: 12 ms of unfiltered noise, the blast front.
    const double crack = whiteNoise(noise) * std::exp(-seconds / 0.012);

    // The roar: noise whose corner falls from 3.2 kHz to 160 Hz as the fireball cools.
    const double corner = 160.0 + 3040.0 * std::exp(-seconds / 0.09);
    const double weight = lowPassWeight(corner);
    firstStage += weight * (whiteNoise(noise) - firstStage);
    secondStage += weight * (firstStage - secondStage);
    // The filter takes away loudness as the corner falls; give some of it back.
    const double roarGain = 1.0 + 2.2 * (1.0 - corner / 3200.0);
    const double roar = secondStage * roarGain * std::exp(-seconds / 0.22);

    // The thump: a sine that sinks from 95 Hz to 38 Hz, felt more than heard.
    const double thumpFrequency = 38.0 + 57.0 * std::exp(-seconds / 0.08);
    thumpPhase += thumpFrequency / kSampleRate;
    thumpPhase -= std::floor(thumpPhase);
    const double thump = std::sin(2.0 * kPi * thumpPhase) * std::exp(-seconds / 0.16);

    // Late crackles: rare short clicks of debris, thinning out towards the end.
    if (t > 0.15 && crackles.between(0, 999) < static_cast<int>(9.0 * (1.0 - t))) {
      crackle = (crackles.between(0, 1) == 0 ? -1.0 : 1.0) * 0.5;
    }
    crackle *= 0.82;

    const double attack = std::min(1.0, i / 40.0);
    const double fade = std::min(1.0, static_cast<double>(kLength - 1 - i) / kFadeOut);
    const double mixed = crack * 0.55 + roar * 1.1 + thump * 0.55 + crackle * 0.35;
    // A soft clip keeps the blast loud without harsh corners.
    const double value = std::tanh(1.6 * mixed) / std::tanh(1.6) * attack * fade * kPeak;
    samples.push_back(static_cast<std::uint8_t>(std::clamp(128 + std::lround(value), 1L, 254L)));
  }
  return samples;
}

}  // namespace assets

#include "laser_sound.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace assets {

std::vector<std::uint8_t> laserZap() {
  constexpr double kPi = 3.14159265358979;
  constexpr int kLength = kSampleRate / 4;  // 5512 samples, an even count
  constexpr double kPeak = 100.0;           // well inside the 8-bit range round 128
  std::vector<std::uint8_t> samples;
  samples.reserve(kLength);
  Random noise(5);
  double phase = 0.0;
  for (int i = 0; i < kLength; ++i) {
    const double t = static_cast<double>(i) / kLength;  // 0 to 1 over the zap
    // The pitch dives from 2400 Hz to 180 Hz, fast at first, with a quick wobble.
    const double frequency =
        180.0 + 2220.0 * std::pow(1.0 - t, 2.6) * (1.0 + 0.06 * std::sin(2.0 * kPi * 38.0 * t));
    phase += frequency / kSampleRate;
    phase -= std::floor(phase);
    // A soft-edged square: bright but not harsh.
    const double tone =
        std::tanh(3.0 * std::sin(2.0 * kPi * phase)) * 0.8 + std::sin(4.0 * kPi * phase) * 0.2;
    const double hiss = (noise.between(0, 2000) - 1000) / 1000.0 * std::max(0.0, 1.0 - t * 12.0);
    const double attack = std::min(1.0, i / 60.0);
    const double decay = std::pow(1.0 - t, 1.6);
    const double value = (tone * 0.85 + hiss * 0.25) * attack * decay * kPeak;
    samples.push_back(static_cast<std::uint8_t>(std::clamp(128 + std::lround(value), 1L, 254L)));
  }
  return samples;
}

}  // namespace assets

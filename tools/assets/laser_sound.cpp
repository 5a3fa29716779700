#include "laser_sound.h"

#include <algorithm>

#include "fixed_math.h"
#include "noise.h"
#include "synth.h"

// Integer arithmetic only (see synth.h), so that every machine makes the same samples.
namespace assets {

namespace {

// u^(3/2) and u^(5/2) for u a unit: the zap's curves of pitch and of loudness.
int powerThreeHalves(int u) {
  return static_cast<int>(isqrt(static_cast<std::int64_t>(u) * synth::kUnit) * u / synth::kUnit);
}
int powerFiveHalves(int u) {
  return synth::times(powerThreeHalves(u), u);
}

}  // namespace

std::vector<std::uint8_t> laserZap() {
  using namespace synth;
  constexpr int kLength = kSampleRate / 4;  // 5512 samples, an even count
  constexpr int kPeak = 100;                // well inside the 8-bit range round 128
  std::vector<std::uint8_t> samples;
  samples.reserve(kLength);
  Random noise(5);
  std::uint32_t phase = 0;
  for (int i = 0; i < kLength; ++i) {
    // What is left of the zap, a unit falling to 0 over it.
    const int left = static_cast<int>(static_cast<std::int64_t>(kUnit) * (kLength - i) / kLength);
    // The pitch dives from 2400 Hz to 180 Hz, fast at first, with a quick wobble of 6 %.
    const int wobble = kUnit + sine(turnOf(38LL * i, kLength)) * 6 / 100;
    const std::int64_t milliHertz =
        180'000 + 2'220'000LL * times(powerFiveHalves(left), wobble) / kUnit;
    phase += phaseStep(milliHertz);
    // A soft-edged square, bright but not harsh: a clipped sine and its octave.
    const int tone = softClip(3 * sine(phase)) * 4 / 5 + sine(phase * 2) / 5;
    // A burst of hiss over the first twelfth.
    const int hissFade = std::max(0, kUnit - 12 * (kUnit - left));
    const int hiss = times((noise.between(0, 2000) - 1000) * kUnit / 1000, hissFade);
    const int envelope = times(rise(i, 60), powerThreeHalves(left));
    samples.push_back(toSample(times(tone * 85 / 100 + hiss / 4, envelope), kPeak));
  }
  return samples;
}

}  // namespace assets

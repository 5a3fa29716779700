#include "synth.h"

#include <algorithm>

#include "fixed_math.h"
#include "laser_sound.h"

namespace assets::synth {

std::uint32_t phaseStep(std::int64_t milliHertz) {
  return static_cast<std::uint32_t>((milliHertz << 32) / (1000LL * kSampleRate));
}

int sine(std::uint32_t phase) {
  return sineOfTurn(phase);
}

int triangle(std::uint32_t phase) {
  const auto quarter = static_cast<std::int64_t>(phase >> 16);  // 0 to 65535 over the cycle
  const std::int64_t up = quarter < 16384   ? quarter
                          : quarter < 49152 ? 32768 - quarter
                                            : quarter - 65536;
  return static_cast<int>(up * kUnit / 16384);
}

int pulse(std::uint32_t phase, int duty) {
  const int high = static_cast<int>(phase >> 24) < duty;
  return high ? kUnit * (256 - duty) / 256 : -kUnit * duty / 256;
}

int whiteNoise(Random& random) {
  return random.between(-kUnit, kUnit);
}

int fall(int sample, int halfLife) {
  const int halvings = sample / halfLife;
  if (halvings >= 15) {
    return 0;
  }
  const int from = kUnit >> halvings;
  const int to = kUnit >> (halvings + 1);
  return from -
         static_cast<int>(static_cast<std::int64_t>(from - to) * (sample % halfLife) / halfLife);
}

int rise(int sample, int length) {
  return sample >= length ? kUnit
                          : static_cast<int>(static_cast<std::int64_t>(kUnit) * sample / length);
}

int times(int a, int b) {
  return static_cast<int>(static_cast<std::int64_t>(a) * b / kUnit);
}

int LowPass::step(int input, int cornerHertz) {
  // The weight of a one-pole filter, 1 - e^(-x) for x = 2 pi f / rate, by its Pade neighbour
  // x / (1 + x / 2 + x^2 / 12), within 0.2 % up to a corner of a sixth of the rate.
  const std::int64_t x = 411775LL * cornerHertz / kSampleRate;  // 2 pi f / rate in 2^-16
  const std::int64_t weight =
      std::min<std::int64_t>(65536, x * 65536 / (65536 + x / 2 + x * x / (12 * 65536)));
  state_ += static_cast<int>((input - state_) * weight / 65536);
  return state_;
}

int softClip(int value) {
  // tanh's rational neighbour x (27 + x^2) / (27 + 9 x^2), exact at 0, flat towards 1 at x 3,
  // here for x in units of full scale.
  const std::int64_t x = std::clamp(value, -3 * kUnit, 3 * kUnit);
  const std::int64_t x2 = x * x / kUnit;
  return static_cast<int>(x * (27LL * kUnit + x2) / (27LL * kUnit + 9 * x2));
}

std::uint8_t toSample(int value, int peak) {
  const std::int64_t scaled = static_cast<std::int64_t>(value) * peak;
  const std::int64_t rounded = (scaled >= 0 ? scaled + kUnit / 2 : scaled - kUnit / 2) / kUnit;
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(128 + rounded, 1, 254));
}

std::uint32_t Sweep::next(int sample) {
  const int hertz = to_ + static_cast<int>(static_cast<std::int64_t>(from_ - to_) *
                                           fall(sample, halfLife_) / kUnit);
  phase_ += phaseStep(static_cast<std::int64_t>(hertz) * 1000);
  return phase_;
}

}  // namespace assets::synth

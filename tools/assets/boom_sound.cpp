#include "boom_sound.h"

#include <algorithm>

#include "laser_sound.h"
#include "noise.h"
#include "synth.h"

// Integer arithmetic only (see synth.h), so that every machine makes the same samples.
namespace assets {

namespace {

// The half-life of a fall to 1/e in the given milliseconds: ln 2 of it, in samples.
constexpr int halfLife(int milliseconds) {
  return static_cast<int>(std::int64_t{kSampleRate} * milliseconds * 693 / 1'000'000);
}

// White noise of our own random source, as a unit.
int white(Random& random) {
  return (random.between(0, 4000) - 2000) * synth::kUnit / 2000;
}

}  // namespace

std::vector<std::uint8_t> explosionBoom() {
  using namespace synth;
  constexpr int kLength = kSampleRate * 2 / 3;  // 14700 samples
  constexpr int kPeak = 104;                    // as loud as the laser, inside the 8-bit range
  constexpr int kFadeOut = kSampleRate / 100;   // the last 10 ms come down to silence
  std::vector<std::uint8_t> samples;
  samples.reserve(kLength);
  Random noise(11);
  Random crackles(23);
  // Two low-pass stages in a row give the roar a soft top, so it rumbles instead of hissing.
  LowPass firstStage;
  LowPass secondStage;
  // The thump: a sine that sinks from 95 Hz to 38 Hz, felt more than heard.
  Sweep thumpPitch(95, 38, halfLife(80));
  int crackle = 0;
  const int fullClip = softClip(kUnit * 8 / 5);
  for (int i = 0; i < kLength; ++i) {
    // The crack: 12 ms of unfiltered noise, the blast front.
    const int crack = times(white(noise), fall(i, halfLife(12)));

    // The roar: noise whose corner falls from 3.2 kHz to 160 Hz as the fireball cools.
    const int corner = 160 + 3040 * fall(i, halfLife(90)) / kUnit;
    const int roarNoise = secondStage.step(firstStage.step(white(noise), corner), corner);
    // The filter takes away loudness as the corner falls; give some of it back.
    const int roarGain = 1000 + 2200 * (3200 - corner) / 3200;  // in thousandths
    const int roar = times(roarNoise * roarGain / 1000, fall(i, halfLife(220)));

    const int thump = times(sine(thumpPitch.next(i)), fall(i, halfLife(160)));

    // Late crackles: rare short clicks of debris, thinning out towards the end.
    if (i * 100 > 15 * kLength && crackles.between(0, 999) < 9 * (kLength - i) / kLength) {
      crackle = (crackles.between(0, 1) == 0 ? -1 : 1) * kUnit / 2;
    }
    crackle = crackle * 82 / 100;

    const int envelope = times(rise(i, 40), rise(kLength - 1 - i, kFadeOut));
    const int mixed = crack * 55 / 100 + roar * 110 / 100 + thump * 55 / 100 + crackle * 35 / 100;
    // A soft clip keeps the blast loud without harsh corners.
    const int clipped =
        static_cast<int>(static_cast<std::int64_t>(softClip(mixed * 8 / 5)) * kUnit / fullClip);
    samples.push_back(toSample(times(clipped, envelope), kPeak));
  }
  return samples;
}

}  // namespace assets

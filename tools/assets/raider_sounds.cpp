#include "raider_sounds.h"

#include "laser_sound.h"
#include "noise.h"
#include "synth.h"

// Integer arithmetic only (see synth.h), so that every machine makes the same samples.
namespace assets {

namespace {

using namespace synth;

constexpr int kPeak = 100;                // as loud as the laser
constexpr int kEdge = kSampleRate / 200;  // 5 ms in and out of silence at the ends
constexpr int ms(int milliseconds) {
  return kSampleRate * milliseconds / 1000;
}

// A sound of length samples, each made by voice(i) as a unit, soft-clipped and faded at both
// ends.
template <typename Voice>
std::vector<std::uint8_t> render(int length, Voice&& voice) {
  std::vector<std::uint8_t> samples;
  samples.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) {
    const int edges = times(rise(i, kEdge), rise(length - 1 - i, kEdge));
    samples.push_back(toSample(times(softClip(voice(i)), edges), kPeak));
  }
  return samples;
}

// A blast: a crack of raw noise, a roar whose corner sinks as the fire cools, and a thump.
class Blast {
 public:
  Blast(std::uint32_t seed, int roarHalfLife, int thumpFromHz, int thumpToHz)
      : noise_(seed), roarHalfLife_(roarHalfLife), thump_(thumpFromHz, thumpToHz, ms(60)) {}
  int next(int i) {
    const int crack = times(whiteNoise(noise_), fall(i, ms(8)));
    const int corner = 150 + 3000 * fall(i, ms(70)) / kUnit;
    const int roar = first_.step(second_.step(whiteNoise(noise_), corner), corner);
    const int thump = times(sine(thump_.next(i)), fall(i, roarHalfLife_ / 2));
    return crack / 2 + times(roar * 3, fall(i, roarHalfLife_)) + thump * 2 / 3;
  }

 private:
  Random noise_;
  int roarHalfLife_;
  Sweep thump_;
  LowPass first_;
  LowPass second_;
};

}  // namespace

std::vector<std::uint8_t> hunterDown() {
  Sweep screech(2600, 260, ms(45));
  Sweep wobble(37, 37, ms(100));
  Random noise(131);
  LowPass hiss;
  return render(ms(380), [&](int i) {
    // A square diving from 2.6 kHz, its pitch shaken by a fast wobble, then a crack of noise.
    const int tone = times(pulse(screech.next(i), 96), kUnit * 2 / 3 + sine(wobble.next(i)) / 3);
    const int crack = times(hiss.step(whiteNoise(noise), 5000), fall(i, ms(40)));
    return times(tone, fall(i, ms(90))) * 7 / 10 + crack * 8 / 10;
  });
}

std::vector<std::uint8_t> bomberDown() {
  Blast blast(141, ms(170), 80, 30);
  Sweep clank(620, 540, ms(30));
  Sweep clankOvertone(1470, 1390, ms(30));
  return render(ms(760), [&](int i) {
    // Two clanks of plating, the second 110 ms after the first, over the blast.
    const int since = i >= ms(110) ? i - ms(110) : i;
    const int metal = (pulse(clank.next(i), 128) + pulse(clankOvertone.next(i), 100) / 2) / 2;
    return blast.next(i) + times(metal, fall(since, ms(25))) * 3 / 5;
  });
}

std::vector<std::uint8_t> splitterDown() {
  Random noise(151);
  LowPass crackle;
  Sweep high(500, 1900, ms(60));
  Sweep low(500, 150, ms(60));
  return render(ms(420), [&](int i) {
    // The pod cracks, and its two halves fly off as one tone rising and one falling.
    const int crack = times(crackle.step(whiteNoise(noise), 4000), fall(i, ms(30)));
    const int start = ms(40);
    if (i < start) {
      return crack;
    }
    const int t = i - start;
    const int halves = (triangle(high.next(t)) + triangle(low.next(t))) / 2;
    return crack + times(halves, fall(t, ms(110)));
  });
}

std::vector<std::uint8_t> splinterDown() {
  Random noise(161);
  LowPass pop;
  Sweep blip(1500, 700, ms(20));
  return render(ms(130), [&](int i) {
    const int burst = times(pop.step(whiteNoise(noise), 7000), fall(i, ms(18)));
    return burst * 3 / 4 + times(pulse(blip.next(i), 128), fall(i, ms(25))) / 2;
  });
}

std::vector<std::uint8_t> bossHit() {
  // Inharmonic partials of a struck plate, the high ones dying first, and a tick of noise.
  Sweep partials[] = {{430, 430, 1}, {1170, 1160, ms(80)}, {1790, 1770, ms(80)}, {2930, 2900, 1}};
  const int halfLives[] = {ms(70), ms(45), ms(30), ms(12)};
  Random noise(171);
  return render(ms(300), [&](int i) {
    int ring = 0;
    for (int p = 0; p < 4; ++p) {
      ring += times(sine(partials[p].next(i)), fall(i, halfLives[p]));
    }
    return ring * 2 / 3 + times(whiteNoise(noise), fall(i, ms(4))) / 2;
  });
}

std::vector<std::uint8_t> bossDown() {
  // Four blasts, each later one deeper, under one long sinking rumble.
  Blast blasts[] = {{181, ms(150), 110, 40},
                    {182, ms(180), 90, 35},
                    {183, ms(200), 80, 30},
                    {184, ms(420), 70, 22}};
  const int starts[] = {0, ms(280), ms(560), ms(900)};
  Random noise(185);
  LowPass rumbleFirst;
  LowPass rumbleSecond;
  return render(ms(2400), [&](int i) {
    int value = 0;
    for (int b = 0; b < 4; ++b) {
      if (i >= starts[b]) {
        value += blasts[b].next(i - starts[b]) * (b == 3 ? 4 : 3) / 5;
      }
    }
    const int rumble = rumbleSecond.step(rumbleFirst.step(whiteNoise(noise), 120), 120);
    return value + times(rumble * 4, times(rise(i, ms(300)), fall(i, ms(700))));
  });
}

std::vector<std::uint8_t> powerUpCaught() {
  // C6 E6 G6 C7, each a pulse that rings on under the next.
  const int notes[] = {1047, 1319, 1568, 2093};
  const int step = ms(55);
  std::uint32_t phases[4] = {};
  return render(ms(420), [&](int i) {
    int value = 0;
    for (int n = 0; n < 4; ++n) {
      phases[n] += phaseStep(notes[n] * 1000LL);
      if (i >= n * step) {
        value += times(pulse(phases[n], 64 + n * 16), fall(i - n * step, ms(70))) * 2 / 5;
      }
    }
    return value;
  });
}

std::vector<std::uint8_t> panicBomb() {
  // A rush of noise rising in pitch for 250 ms, then the biggest blast of the game.
  Random noise(191);
  LowPass rush;
  Blast blast(192, ms(260), 100, 28);
  const int build = ms(250);
  return render(ms(1200), [&](int i) {
    if (i < build) {
      const int corner = 200 + 5800 * i / build;
      return times(rush.step(whiteNoise(noise), corner), rise(i, build)) * 3 / 2;
    }
    return blast.next(i - build) * 5 / 4;
  });
}

}  // namespace assets

// Mixing: four copies of the laser playing at once, mixed into one device block, against
// summing the same bytes in a plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/comparison.h"
#include "platform/audio.h"
#include "sound/wave_file.h"

namespace {

// The block the SDL audio device asks for at a time.
constexpr std::size_t kBlockSamples = 512;
constexpr int kCopies = 4;

// The game's laser when the generated data lie in the working directory; otherwise a zap of
// the same kind, so that the benchmark runs anywhere.
std::vector<std::uint8_t> laserSamples() {
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t size = readWaveFile("Laser.wav", data);
  if (size > 0) {
    return std::vector<std::uint8_t>(data.get(), data.get() + size);
  }
  std::vector<std::uint8_t> zap(6000);
  for (std::size_t i = 0; i < zap.size(); ++i) {
    const double t = static_cast<double>(i) / platform::kSampleRate;
    const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(zap.size());
    zap[i] = static_cast<std::uint8_t>(128.0 + 100.0 * fade * std::sin(6283.0 * t * (3.0 - t)));
  }
  return zap;
}

// Hands the mixer to the benchmark loop, as the device's callback would run it.
class DirectOutput : public platform::AudioOutput {
 public:
  bool start(platform::MixFunction mix) override {
    mix_ = std::move(mix);
    return true;
  }
  void stop() override { mix_ = nullptr; }
  void mix(std::uint8_t* out, std::size_t count) { mix_(out, count); }

 private:
  platform::MixFunction mix_;
};

void MixFourLasers(benchmark::State& state) {
  const std::vector<std::uint8_t> laser = laserSamples();
  DirectOutput output;
  platform::setAudioOutput(&output);
  {
    std::unique_ptr<platform::SoundDevice> device = platform::SoundDevice::create();
    std::vector<std::unique_ptr<platform::SoundBuffer>> copies;
    copies.push_back(device->createBuffer(static_cast<std::uint32_t>(laser.size())));
    platform::LockedRegions regions;
    copies[0]->lock(0, copies[0]->bytes(), regions);
    std::memcpy(regions.first, laser.data(), regions.firstBytes);
    copies[0]->unlock(regions);
    for (int i = 1; i < kCopies; ++i) {
      copies.push_back(device->duplicate(*copies[0]));
    }
    // Shots a little apart, each looping so that all four stay busy for the whole run.
    for (int i = 0; i < kCopies; ++i) {
      copies[static_cast<std::size_t>(i)]->setCurrentPosition(static_cast<std::uint32_t>(i * 701) %
                                                              copies[0]->bytes());
      copies[static_cast<std::size_t>(i)]->play(true);
    }
    std::vector<std::uint8_t> block(kBlockSamples);
    for (auto _ : state) {
      output.mix(block.data(), block.size());
      benchmark::DoNotOptimize(block.data());
      benchmark::ClobberMemory();
    }
    copies.clear();
  }
  platform::setAudioOutput(nullptr);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBlockSamples));
}
BENCHMARK(MixFourLasers);

// The same four streams of bytes summed around silence and clamped, one loop, no bookkeeping.
void MixFourLasersPlainLoop(benchmark::State& state) {
  const std::vector<std::uint8_t> laser = laserSamples();
  const std::size_t size = laser.size();
  std::size_t at[kCopies];
  for (int i = 0; i < kCopies; ++i) {
    at[i] = static_cast<std::size_t>(i * 701) % size;
  }
  std::vector<std::uint8_t> block(kBlockSamples);
  for (auto _ : state) {
    for (std::size_t& position : at) {
      if (position + kBlockSamples > size) {
        position = 0;
      }
    }
    const std::uint8_t* a = laser.data() + at[0];
    const std::uint8_t* b = laser.data() + at[1];
    const std::uint8_t* c = laser.data() + at[2];
    const std::uint8_t* d = laser.data() + at[3];
    for (std::size_t i = 0; i < kBlockSamples; ++i) {
      const int sum = a[i] + b[i] + c[i] + d[i] - 3 * 128;
      block[i] = static_cast<std::uint8_t>(std::clamp(sum, 0, 255));
    }
    for (std::size_t& position : at) {
      position += kBlockSamples;
    }
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBlockSamples));
}
BENCHMARK(MixFourLasersPlainLoop);

const bool kMixCompared =
    bench::compare("MixFourLasers", "MixFourLasersPlainLoop", 0.0, "mix 4 lasers / plain sum");

}  // namespace

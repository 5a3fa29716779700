// Feeds any bytes to the game as "Laser.wav": the wave reader must refuse or read them without
// a fault, and the sound bank must load, play, pause and stop whatever the reader gave.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_workspace.h"
#include "platform/headless/headless_audio.h"
#include "sound/sound_bank.h"
#include "sound/wave_file.h"
#include "sound/wave_format.h"

namespace {

constexpr const char* kFileName = "Laser.wav";
constexpr std::int32_t kCopies = 4;
// Enough to hear the start of the sound and, for short ones, the silence after it.
constexpr std::size_t kHeard = 2048;

// The reader's promise: 0 with no buffer, or with a buffer a count that the file's bytes can
// give at most, one byte a frame at the lowest rate read, resampled to the mixer's.
void checkRead(std::size_t size) {
  std::unique_ptr<std::uint8_t[]> samples;
  const std::int32_t count = readWaveFile(kFileName, samples);
  const std::size_t most = (size * platform::kSampleRate + kLowestWaveRate - 1) / kLowestWaveRate;
  if (count < 0 || static_cast<std::size_t>(count) > most) {
    fuzzing::fail("sample count beyond what the file can give");
  }
  if ((count == 0) != (samples == nullptr)) {
    fuzzing::fail("buffer handed over without samples, or samples without a buffer");
  }
}

// Played once on a quiet mixer, a loaded sound comes out sample for sample as the limiter passes
// it (a sound alone is only turned down where it swings past the limiter's ceiling), then silence.
void checkPlayback(platform::HeadlessAudio& output) {
  std::unique_ptr<std::uint8_t[]> samples;
  const std::int32_t count = readWaveFile(kFileName, samples);

  PausableSoundBank bank;
  bank.loadSound(kFileName, kCopies);
  if (!bank.isAvailable() || bank.getRowCount() != 1) {
    fuzzing::fail("a bank on a working output did not take the row");
  }
  bank.play(0, false);
  const std::vector<std::uint8_t> heard = output.pump(kHeard);
  std::int32_t gain = platform::kUnityGain;
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const std::int32_t level =
        i < static_cast<std::size_t>(count) ? samples[i] : platform::kSilence;
    const std::uint8_t expected = platform::limitSample(level - platform::kSilence, gain);
    if (heard[i] != expected) {
      fuzzing::fail("the mixer did not play the samples read");
    }
  }

  // Every copy busy, pausing and resuming in the middle, then stopping everything.
  for (std::int32_t i = 0; i < kCopies + 2; ++i) {
    bank.play(0, i % 2 == 0);
  }
  output.pump(17);
  bank.pauseAll();
  output.pump(5);
  bank.resumeAll();
  output.pump(33);
  bank.stopAll();
  const std::vector<std::uint8_t> after = output.pump(8);
  for (std::uint8_t sample : after) {
    if (sample != platform::kSilence) {
      fuzzing::fail("a stopped bank still sounds");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::workspace().write(kFileName, data, size);
  checkRead(size);

  platform::HeadlessAudio output;
  platform::setAudioOutput(&output);
  checkPlayback(output);
  platform::setAudioOutput(nullptr);
  return 0;
}

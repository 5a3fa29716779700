#include "platform/sdl/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"
#include "tests/support/disk_audio.h"
#include "tests/support/sdl_test_environment.h"

namespace {

constexpr int kGameFrequency = 22050;

// What the audio thread mixed: a running pattern, so the file can be checked sample by sample.
struct MixRecord {
  std::mutex lock;
  std::condition_variable mixed;
  std::size_t samples = 0;
  int calls = 0;
};

// Levels held for a few samples each, in an order that never repeats within a block: they come
// through SDL3's conversion to the device's format and rate unchanged but for rounding, and
// still show that every sample arrived once and in order.
constexpr std::size_t kPatternRun = 8;
std::uint8_t patternAt(std::size_t index) {
  const std::size_t run = index / kPatternRun;
  return static_cast<std::uint8_t>(8 + run * 37 % 61 * 4);
}

// One 8-bit step of rounding in each conversion, to the device's format and back.
constexpr int kConversionSlack = 2;

std::unique_ptr<platform::SdlBackend> startBackend() {
  std::string error;
  auto backend = platform::startSdlBackend(platform::startOptions(true), error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

TEST(SdlAudioOutput, TheDeviceCallsTheMixerAndPlaysWhatItMixed) {
  const sdltest::SdlTestEnvironment environment("disk");
  const sdltest::DiskAudioLog log;
  auto backend = startBackend();
  ASSERT_TRUE(backend);
  auto record = std::make_shared<MixRecord>();
  std::weak_ptr<MixRecord> watch = record;
  const bool started = backend->sdlAudio().start([record](std::uint8_t* out, std::size_t count) {
    std::lock_guard<std::mutex> hold(record->lock);
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = patternAt(record->samples + i);
    }
    record->samples += count;
    ++record->calls;
    record->mixed.notify_all();
  });
  ASSERT_TRUE(started);
  // The rate sets the pitch: the samples are played as 8-bit mono at 22050 Hz.
  EXPECT_EQ(backend->sdlAudio().openedSpec().freq, kGameFrequency);
  EXPECT_EQ(backend->sdlAudio().openedSpec().format, AUDIO_U8);
  EXPECT_EQ(backend->sdlAudio().openedSpec().channels, 1);
  {
    std::unique_lock<std::mutex> hold(record->lock);
    // A guard against a hang only: the disk driver asks for a block every 23 ms.
    ASSERT_TRUE(
        record->mixed.wait_for(hold, std::chrono::seconds(30), [&] { return record->calls >= 3; }));
  }
  backend->sdlAudio().stop();
  EXPECT_FALSE(backend->sdlAudio().playing());
  const std::size_t mixed = record->samples;
  record.reset();
  EXPECT_TRUE(watch.expired());  // the mixer was let go: no call can follow

  // The file in the format the device reports, back in the game's own format.
  const std::vector<std::uint8_t> played = sdltest::asGameSamples(
      environment.audioFile(), log.format(kGameFrequency, 1), kGameFrequency);
  // SDL's audio thread writes silence while the device is still paused, before the first call
  // reaches the mixer; what follows must be the mixer's samples, in order, and nothing more.
  const auto silent = [](std::uint8_t sample) {
    return std::abs(sample - int{platform::kSilence}) <= kConversionSlack;
  };
  std::size_t first = 0;
  while (first < played.size() && silent(played[first])) {
    ++first;
  }
  ASSERT_LT(first, played.size());
  EXPECT_LE(played.size() - first, mixed);
  for (std::size_t i = first; i < played.size(); ++i) {
    ASSERT_NEAR(played[i], patternAt(i - first), kConversionSlack) << i;
  }
}

// Waits for the audio thread to call the mixer more than calls times in all.
bool mixedMoreThan(MixRecord& record, int calls) {
  std::unique_lock<std::mutex> hold(record.lock);
  // A guard against a hang only: the disk driver asks for a block every 23 ms.
  return record.mixed.wait_for(hold, std::chrono::seconds(30),
                               [&] { return record.calls > calls; });
}

int callsSoFar(MixRecord& record) {
  std::lock_guard<std::mutex> hold(record.lock);
  return record.calls;
}

// Hands SDL an audio device event, as unplugging or plugging in a card does, and lets the
// window's message pump see it.
void deviceEvent(platform::SdlBackend& backend, Uint32 type, Uint32 which) {
  SDL_Event event{};
  event.type = type;
  event.adevice.type = type;
  event.adevice.which = which;
  event.adevice.iscapture = 0;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  platform::Message message;
  backend.window().peekMessage(message);
}

TEST(SdlAudioOutput, ARemovedDeviceIsReplacedAndWithoutOneTheGameGoesOnSilent) {
  const sdltest::SdlTestEnvironment environment("disk");
  auto backend = startBackend();
  ASSERT_TRUE(backend);
  platform::SdlAudioOutput& audio = backend->sdlAudio();
  auto record = std::make_shared<MixRecord>();
  ASSERT_TRUE(audio.start([record](std::uint8_t* out, std::size_t count) {
    std::lock_guard<std::mutex> hold(record->lock);
    std::fill_n(out, count, platform::kSilence);
    ++record->calls;
    record->mixed.notify_all();
  }));
  ASSERT_TRUE(mixedMoreThan(*record, 0));

  // The default device is now another file: the one opened in place of the unplugged device.
  const std::filesystem::path folder = std::filesystem::path(environment.audioFile()).parent_path();
  const std::string replacement = (folder / "replacement.raw").string();
  sdltest::SdlTestEnvironment::writeAudioTo(replacement);
  deviceEvent(*backend, SDL_AUDIODEVICEREMOVED, audio.device());
  EXPECT_TRUE(audio.playing());
  EXPECT_TRUE(std::filesystem::exists(replacement));
  EXPECT_TRUE(mixedMoreThan(*record, callsSoFar(*record)));

  // With no device that opens, the game goes on silent; a device plugged in later plays again.
  const std::string folderGone = (folder / "gone" / "sound.raw").string();
  sdltest::SdlTestEnvironment::writeAudioTo(folderGone);
  deviceEvent(*backend, SDL_AUDIODEVICEREMOVED, audio.device());
  EXPECT_FALSE(audio.playing());
  sdltest::SdlTestEnvironment::writeAudioTo(environment.audioFile());
  deviceEvent(*backend, SDL_AUDIODEVICEADDED, 0);
  EXPECT_TRUE(audio.playing());
  EXPECT_TRUE(mixedMoreThan(*record, callsSoFar(*record)));
  audio.stop();
  EXPECT_FALSE(audio.playing());
}

TEST(SdlAudioOutput, AskingForNoSoundLeavesTheGameSilent) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    const sdltest::SdlTestEnvironment environment(driver);
    auto backend = startBackend();
    ASSERT_TRUE(backend);
    bool called = false;
    EXPECT_FALSE(
        backend->sdlAudio().start([&called](std::uint8_t*, std::size_t) { called = true; }));
    EXPECT_FALSE(backend->sdlAudio().playing());
    backend->sdlAudio().stop();
    backend.reset();
    EXPECT_FALSE(called);
  }
}

}  // namespace

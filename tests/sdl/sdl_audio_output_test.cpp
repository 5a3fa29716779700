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
#include "tests/support/sdl_test_environment.h"

namespace {

// What the audio thread mixed: a running byte pattern, so the file can be checked byte by byte.
struct MixRecord {
  std::mutex lock;
  std::condition_variable mixed;
  std::size_t samples = 0;
  int calls = 0;
};

std::uint8_t patternAt(std::size_t index) {
  return static_cast<std::uint8_t>(index * 7 % 253);
}

std::unique_ptr<platform::SdlBackend> startBackend() {
  std::string error;
  auto backend = platform::startSdlBackend(platform::startOptions(true), error);
  EXPECT_TRUE(backend) << error;
  return backend;
}

TEST(SdlAudioOutput, TheDeviceCallsTheMixerAndPlaysWhatItMixed) {
  const sdltest::SdlTestEnvironment environment("disk");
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
  EXPECT_EQ(backend->sdlAudio().openedSpec().freq, 22050);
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

  std::ifstream file(environment.audioFile(), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  // SDL's audio thread writes silence while the device is still paused, before the first call
  // reaches the mixer; what follows must be the mixer's samples, in order, and nothing more.
  std::size_t first = 0;
  while (first < bytes.size() && static_cast<std::uint8_t>(bytes[first]) == platform::kSilence) {
    ++first;
  }
  ASSERT_LT(first, bytes.size());
  EXPECT_LE(bytes.size() - first, mixed);
  for (std::size_t i = first; i < bytes.size(); ++i) {
    ASSERT_EQ(static_cast<std::uint8_t>(bytes[i]), patternAt(i - first)) << i;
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
  setenv("SDL_DISKAUDIOFILE", replacement.c_str(), 1);
  deviceEvent(*backend, SDL_AUDIODEVICEREMOVED, audio.device());
  EXPECT_TRUE(audio.playing());
  EXPECT_TRUE(std::filesystem::exists(replacement));
  EXPECT_TRUE(mixedMoreThan(*record, callsSoFar(*record)));

  // With no device that opens, the game goes on silent; a device plugged in later plays again.
  const std::string folderGone = (folder / "gone" / "sound.raw").string();
  setenv("SDL_DISKAUDIOFILE", folderGone.c_str(), 1);
  deviceEvent(*backend, SDL_AUDIODEVICEREMOVED, audio.device());
  EXPECT_FALSE(audio.playing());
  setenv("SDL_DISKAUDIOFILE", environment.audioFile().c_str(), 1);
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

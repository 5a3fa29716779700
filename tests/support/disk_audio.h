#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdltest {

// The format SDL's disk audio driver writes its file in. SDL2 writes the format the game opened;
// SDL3 (and sdl2-compat over it) opens the device at no less than 16-bit stereo at 44100 Hz,
// converts the game's samples to that, and says so in its log.
struct DiskAudioFormat {
  enum class Sample { U8, S8, S16, S32, F32 };
  Sample sample = Sample::U8;
  int channels = 1;
  int frequency = 22050;

  int bytesPerSample() const {
    switch (sample) {
      case Sample::U8:
      case Sample::S8:
        return 1;
      case Sample::S16:
        return 2;
      case Sample::S32:
      case Sample::F32:
        return 4;
    }
    return 1;
  }
};

// The "format=S16LE channels=2 freq=44100" of the disk driver's log line, where it has one.
inline std::optional<DiskAudioFormat> parseDiskAudioLine(std::string_view line) {
  const auto valueOf = [&](std::string_view key) -> std::string_view {
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
      return {};
    }
    std::string_view value = line.substr(at + key.size());
    return value.substr(0, value.find_first_of(" ,.]"));
  };
  std::string_view format = valueOf("format=");
  const std::string_view channels = valueOf("channels=");
  const std::string_view frequency = valueOf("freq=");
  if (format.empty() || channels.empty() || frequency.empty()) {
    return std::nullopt;
  }
  if (format.substr(0, 10) == "SDL_AUDIO_") {
    format.remove_prefix(10);
  }
  DiskAudioFormat parsed;
  if (format == "U8") {
    parsed.sample = DiskAudioFormat::Sample::U8;
  } else if (format == "S8") {
    parsed.sample = DiskAudioFormat::Sample::S8;
  } else if (format == "S16LE" || format == "S16") {
    parsed.sample = DiskAudioFormat::Sample::S16;
  } else if (format == "S32LE" || format == "S32") {
    parsed.sample = DiskAudioFormat::Sample::S32;
  } else if (format == "F32LE" || format == "F32") {
    parsed.sample = DiskAudioFormat::Sample::F32;
  } else {
    return std::nullopt;
  }
  parsed.channels = std::stoi(std::string(channels));
  parsed.frequency = std::stoi(std::string(frequency));
  if (parsed.channels < 1 || parsed.frequency < 1) {
    return std::nullopt;
  }
  return parsed;
}

// Listens to SDL's log while it lives, for the line the disk driver writes when it opens its
// file; SDL's own output comes back afterwards.
class DiskAudioLog {
 public:
  DiskAudioLog() {
    SDL_LogGetOutputFunction(&previous_, &previousData_);
    SDL_LogSetOutputFunction(&DiskAudioLog::heard, this);
  }
  ~DiskAudioLog() { SDL_LogSetOutputFunction(previous_, previousData_); }
  DiskAudioLog(const DiskAudioLog&) = delete;
  DiskAudioLog& operator=(const DiskAudioLog&) = delete;

  // The format of the last file opened: what the log said, else the format the game opened
  // (SDL2's driver writes that and says nothing of it).
  DiskAudioFormat format(int frequency, int channels) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (said_) {
      return *said_;
    }
    DiskAudioFormat opened;
    opened.frequency = frequency;
    opened.channels = channels;
    return opened;
  }

 private:
  static void heard(void* self, int category, SDL_LogPriority priority, const char* message) {
    auto* log = static_cast<DiskAudioLog*>(self);
    if (std::optional<DiskAudioFormat> format = parseDiskAudioLine(message)) {
      std::lock_guard<std::mutex> hold(log->lock_);
      log->said_ = format;
    }
    if (log->previous_ != nullptr) {
      log->previous_(log->previousData_, category, priority, message);
    }
  }

  mutable std::mutex lock_;
  std::optional<DiskAudioFormat> said_;
  SDL_LogOutputFunction previous_ = nullptr;
  void* previousData_ = nullptr;
};

// The disk driver's file as the game's own samples: 8-bit unsigned, mono, at the game's rate.
// The first channel of every frame that falls on one of the game's samples (SDL3 resamples by a
// whole factor, and keeps those frames as they were); each value rounded back to 8 bits.
inline std::vector<std::uint8_t> asGameSamples(const std::string& file,
                                               const DiskAudioFormat& format, int gameFrequency) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  const std::size_t frameBytes =
      static_cast<std::size_t>(format.bytesPerSample()) * static_cast<std::size_t>(format.channels);
  const std::size_t step =
      static_cast<std::size_t>(std::max(1, format.frequency / std::max(1, gameFrequency)));
  std::vector<std::uint8_t> samples;
  for (std::size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes * step) {
    const char* first = bytes.data() + at;
    double level = 0;  // -1 to 1
    switch (format.sample) {
      case DiskAudioFormat::Sample::U8:
        level = (static_cast<std::uint8_t>(first[0]) - 128) / 128.0;
        break;
      case DiskAudioFormat::Sample::S8:
        level = static_cast<std::int8_t>(first[0]) / 128.0;
        break;
      case DiskAudioFormat::Sample::S16: {
        std::int16_t value = 0;
        std::memcpy(&value, first, sizeof value);
        level = value / 32768.0;
        break;
      }
      case DiskAudioFormat::Sample::S32: {
        std::int32_t value = 0;
        std::memcpy(&value, first, sizeof value);
        level = value / 2147483648.0;
        break;
      }
      case DiskAudioFormat::Sample::F32: {
        float value = 0;
        std::memcpy(&value, first, sizeof value);
        level = value;
        break;
      }
    }
    const double byte = std::round(level * 128.0 + 128.0);
    samples.push_back(static_cast<std::uint8_t>(std::clamp(byte, 0.0, 255.0)));
  }
  return samples;
}

}  // namespace sdltest

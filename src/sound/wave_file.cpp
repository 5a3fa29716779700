#include "sound/wave_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio_output.h"
#include "platform/file_report.h"
#include "platform/riff.h"
#include "sound/mixer_conversion.h"
#include "sound/wave_format.h"

namespace {

constexpr std::uint32_t kWaveForm = platform::fourCC("WAVE");
constexpr std::uint32_t kFormatChunk = platform::fourCC("fmt ");
constexpr std::uint32_t kDataChunk = platform::fourCC("data");

// The mixer holds every sound whole, and a file is read and converted before the game goes on.
// Five minutes is far beyond any effect or music loop of the game (its own are seconds long)
// and is 6.6 MB in the mixer. The samples of five minutes of 16-bit stereo at 48 kHz (57.6 MB)
// fit in 64 MiB, read and converted in well under a second; a larger file is refused before
// anything is read.
constexpr std::uint32_t kLongestSoundSeconds = 5 * 60;
constexpr std::uint64_t kLongestSound =
    std::uint64_t{kLongestSoundSeconds} * static_cast<std::uint64_t>(platform::kSampleRate);
constexpr std::uint32_t kLargestDataMiB = 64;
constexpr std::uint32_t kLargestData = kLargestDataMiB << 20;
// Frames are read and converted this many bytes at a time.
constexpr std::size_t kReadBlock = 1 << 16;

// A failed read: the player is told why, and there is no sound.
std::int32_t unread(std::string_view fileName, const std::string& reason) {
  platform::reportUnreadableFile(fileName, reason);
  return 0;
}

std::string tooShortForData(std::uint32_t size) {
  return "too short for its data chunk of " + std::to_string(size) + " bytes";
}

// Samples in the mixer's own format, taken as they stand.
std::int32_t readAsTheyStand(std::string_view fileName, platform::RiffReader& file,
                             std::uint32_t size, std::unique_ptr<std::uint8_t[]>& data) {
  // Allocation failure is a failed read here, not the end of the program.
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
  if (buffer == nullptr) {
    return unread(fileName, "out of memory");
  }
  if (file.read(buffer.get(), size) != size) {
    return unread(fileName, tooShortForData(size));
  }
  data = std::move(buffer);
  return static_cast<std::int32_t>(size);
}

// Any other format, converted block by block as it is read.
std::int32_t readConverted(std::string_view fileName, platform::RiffReader& file,
                           const WaveFormat& format, std::uint32_t size,
                           std::unique_ptr<std::uint8_t[]>& data) {
  // A last frame cut short is left out.
  const std::uint64_t frames = size / format.frameBytes;
  if (frames == 0) {
    return unread(fileName, "no samples (a data chunk shorter than one frame)");
  }
  const std::uint64_t count = MixerConversion::outputCount(format, frames);
  if (count > kLongestSound) {
    return unread(fileName, "longer than the " + std::to_string(kLongestSoundSeconds / 60) +
                                " minutes the game plays (" + std::to_string(frames / format.rate) +
                                " s)");
  }
  MixerConversion conversion(format, frames);
  if (!conversion.allocate()) {
    return unread(fileName, "out of memory");
  }
  const std::size_t blockFrames = std::max<std::size_t>(kReadBlock / format.frameBytes, 1);
  std::vector<std::uint8_t> block(blockFrames * format.frameBytes);
  for (std::uint64_t done = 0; done < frames;) {
    const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(blockFrames, frames - done));
    const std::size_t bytes = take * format.frameBytes;
    if (file.read(block.data(), bytes) != bytes) {
      return unread(fileName, tooShortForData(size));
    }
    conversion.feed(block.data(), take);
    done += take;
  }
  data = conversion.finish();
  return static_cast<std::int32_t>(count);
}

}  // namespace

// Every early return closes the file as the reader goes out of scope, and frees what was
// allocated.
std::int32_t readWaveFile(std::string_view fileName, std::unique_ptr<std::uint8_t[]>& data) {
  data.reset();
  platform::RiffReader file;
  if (!file.open(fileName)) {
    return unread(fileName, file.openFailure());
  }
  platform::ChunkInfo form;
  platform::ChunkInfo chunk;

  form.formType = kWaveForm;
  if (!file.descendToForm(form)) {
    return unread(fileName, "not a RIFF WAVE file");
  }
  chunk.id = kFormatChunk;
  if (!file.descendToChunk(chunk, form)) {
    return unread(fileName, "no format chunk");
  }
  std::array<std::uint8_t, kLongestFormatRecord> record{};
  const std::size_t recordBytes = std::min<std::size_t>(chunk.size, record.size());
  if (recordBytes < kShortestFormatRecord || file.read(record.data(), recordBytes) < recordBytes) {
    return unread(fileName, "too short for its format record");
  }
  WaveFormat format;
  std::string refusal;
  if (!readWaveFormat(record.data(), recordBytes, format, refusal)) {
    return unread(fileName, refusal);
  }
  if (!file.ascend(chunk)) {
    return unread(fileName, "too short for its format chunk");
  }
  chunk.id = kDataChunk;
  if (!file.descendToChunk(chunk, form)) {
    return unread(fileName, "no data chunk after the format chunk");
  }

  // The size field is outside input: refuse what the file does not hold, or what is more than
  // the game takes, before allocating for it.
  if (chunk.size > file.bytesLeft()) {
    return unread(fileName, tooShortForData(chunk.size));
  }
  if (chunk.size > kLargestData) {
    return unread(fileName, "larger than the " + std::to_string(kLargestDataMiB) +
                                " MiB of samples the game reads (" + std::to_string(chunk.size) +
                                " bytes)");
  }
  if (chunk.size == 0) {
    return unread(fileName, "no samples (an empty data chunk)");
  }
  if (isMixerFormat(format)) {
    return readAsTheyStand(fileName, file, chunk.size, data);
  }
  return readConverted(fileName, file, format, chunk.size, data);
}

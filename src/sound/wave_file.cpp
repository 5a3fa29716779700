#include "sound/wave_file.h"

#include <array>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "platform/file_report.h"
#include "platform/riff.h"

namespace {

constexpr std::uint32_t kWaveForm = platform::fourCC("WAVE");
constexpr std::uint32_t kFormatChunk = platform::fourCC("fmt ");
constexpr std::uint32_t kDataChunk = platform::fourCC("data");
// The format record as far as it is read: tag, channels, rate, byte rate, alignment, bits and
// extra size.
constexpr std::size_t kFormatRecordBytes = 18;
constexpr std::uint16_t kWaveFormatPcm = 1;

std::uint16_t formatTag(const std::array<std::uint8_t, kFormatRecordBytes>& record) {
  return static_cast<std::uint16_t>(record[0] | record[1] << 8);
}

// A failed read: the player is told why, and there is no sound.
std::int32_t unread(std::string_view fileName, const std::string& reason) {
  platform::reportUnreadableFile(fileName, reason);
  return 0;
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
  // The record may reach past a 16-byte format chunk; the bytes beyond it are not used.
  std::array<std::uint8_t, kFormatRecordBytes> format{};
  if (file.read(format.data(), format.size()) < format.size()) {
    return unread(fileName, "too short for its format record");
  }
  if (formatTag(format) != kWaveFormatPcm) {
    return unread(fileName, "not PCM (format tag " + std::to_string(formatTag(format)) + ")");
  }
  if (!file.ascend(chunk)) {
    return unread(fileName, "too short for its format chunk");
  }
  chunk.id = kDataChunk;
  if (!file.descendToChunk(chunk, form)) {
    return unread(fileName, "no data chunk after the format chunk");
  }

  // The size field is outside input: refuse what the count cannot hold or the file does not
  // hold before allocating for it.
  if (chunk.size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      chunk.size > file.bytesLeft()) {
    return unread(fileName,
                  "too short for its data chunk of " + std::to_string(chunk.size) + " bytes");
  }
  const auto size = static_cast<std::int32_t>(chunk.size);
  if (size == 0) {
    return unread(fileName, "no samples (an empty data chunk)");
  }
  // Allocation failure is a failed read here, not the end of the program.
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[chunk.size]);
  if (buffer == nullptr) {
    return unread(fileName, "out of memory");
  }
  if (file.read(buffer.get(), chunk.size) != chunk.size) {
    return unread(fileName,
                  "too short for its data chunk of " + std::to_string(chunk.size) + " bytes");
  }
  file.close();
  data = std::move(buffer);
  return size;
}

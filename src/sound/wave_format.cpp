/*
 * Turns the raw bytes of a wave file's format record into a WaveFormat, or into a few words saying
 * why the game does not take it. readWaveFormat reads the fixed fields, swaps an extensible tag
 * for the one inside its sub-format, then checks sample type, channels, rate and frame size in
 * that order, so the first check that fails gives the reason. The caller's format is written only
 * after they have all passed; isMixerFormat then tells whether the samples need converting.
 */
#include "sound/wave_format.h"

#include <array>
#include <cstring>

#include "platform/audio_output.h"
#include "platform/little_endian.h"

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// The extensible record: the size of its extension, and where its sub-format's GUID starts. The
// GUID is a format tag in its first two bytes followed by these fourteen.
constexpr std::size_t kExtensionSizeAt = 16;
// The extension follows its own two-byte size field: 16 + 2 + 22 = 40, which is
// kLongestFormatRecord.
constexpr std::uint16_t kExtensionBytes = 22;
constexpr std::size_t kSubFormatAt = 24;
constexpr std::array<std::uint8_t, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint32_t kMixerBits = 8;

// Returns false so that a check can set its reason and leave in one statement.
bool refuse(std::string& refusal, std::string reason) {
  refusal = std::move(reason);
  return false;
}

bool bitsReadable(WaveFormat::Encoding encoding, std::uint32_t bits) {
  if (encoding == WaveFormat::Encoding::Float) {
    return bits == 32;
  }
  return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

// The fixed fields end at byte 16, which the caller must have read; size is tested here only for
// the longer extensible record.
bool readWaveFormat(const std::uint8_t* record, std::size_t size, WaveFormat& format,
                    std::string& refusal) {
  std::uint16_t tag = littleendian::read16(record);
  const std::uint16_t channels = littleendian::read16(record + 2);
  const std::uint32_t rate = littleendian::read32(record + 4);
  const std::uint16_t blockAlign = littleendian::read16(record + 12);
  const std::uint16_t bits = littleendian::read16(record + 14);

  if (tag == kTagExtensible) {
    if (size < kLongestFormatRecord ||
        littleendian::read16(record + kExtensionSizeAt) < kExtensionBytes) {
      return refuse(refusal, "too short for its extensible format record");
    }
    const std::uint8_t* subFormat = record + kSubFormatAt;
    // Only with this tail are the two bytes before it a format tag.
    if (std::memcmp(subFormat + 2, kSubFormatTail.data(), kSubFormatTail.size()) != 0) {
      return refuse(refusal, "not PCM (an unknown sub-format)");
    }
    // From here the inner tag stands in for the outer one, so both kinds of record share the
    // checks below.
    tag = littleendian::read16(subFormat);
    if (tag != kTagPcm && tag != kTagFloat) {
      return refuse(refusal, "not PCM (sub-format " + std::to_string(tag) + ")");
    }
  }
  if (tag != kTagPcm && tag != kTagFloat) {
    return refuse(refusal, "not PCM (format tag " + std::to_string(tag) + ")");
  }
  const auto encoding =
      tag == kTagFloat ? WaveFormat::Encoding::Float : WaveFormat::Encoding::Integer;
  if (!bitsReadable(encoding, bits)) {
    return refuse(refusal, std::to_string(bits) + "-bit " +
                               (encoding == WaveFormat::Encoding::Float ? "float" : "PCM") +
                               " samples (the game reads 8, 16, 24 and 32-bit PCM and "
                               "32-bit float)");
  }
  if (channels == 0) {
    return refuse(refusal, "no channels");
  }
  if (rate < kLowestWaveRate || rate > kHighestWaveRate) {
    return refuse(refusal, "a rate of " + std::to_string(rate) + " Hz (the game reads " +
                               std::to_string(kLowestWaveRate) + " to " +
                               std::to_string(kHighestWaveRate) + " Hz)");
  }
  // The frame's size is computed, never taken from the file; a record that says otherwise
  // describes some other layout.
  const std::uint32_t frameBytes = std::uint32_t{channels} * (bits / 8);
  // 16-bit stereo gives 2 * 2 = 4 bytes. The product cannot be 0 after the checks above, which
  // matters because readConverted divides by it.
  if (blockAlign != frameBytes) {
    return refuse(refusal, "frames of " + std::to_string(blockAlign) + " bytes for " +
                               std::to_string(channels) + " channels of " + std::to_string(bits) +
                               " bits");
  }
  format = WaveFormat{encoding, channels, rate, bits, frameBytes};
  return true;
}

// All of these must match, since the bytes then go unconverted: 8-bit mono at 44100 Hz still needs
// conversion.
bool isMixerFormat(const WaveFormat& format) {
  return format.encoding == WaveFormat::Encoding::Integer && format.channels == 1 &&
         format.bits == kMixerBits &&
         format.rate == static_cast<std::uint32_t>(platform::kSampleRate);
}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/little_endian.h"

// Builds RIFF files byte by byte for the tests.
namespace wavebuilder {

inline std::string le16(std::uint16_t value) {
  std::string bytes;
  littleendian::append16(bytes, value);
  return bytes;
}

inline std::string le32(std::uint32_t value) {
  std::string bytes;
  littleendian::append32(bytes, value);
  return bytes;
}

// A chunk whose size field says what it likes, followed by the bytes given.
inline std::string chunkWithSize(std::string_view id, std::uint32_t size, std::string_view data) {
  return std::string(id) + le32(size) + std::string(data);
}

// A well-formed chunk, with its pad byte when the data are odd.
inline std::string chunk(std::string_view id, std::string_view data) {
  std::string bytes = chunkWithSize(id, static_cast<std::uint32_t>(data.size()), data);
  if (data.size() % 2 != 0) {
    bytes += '\0';
  }
  return bytes;
}

inline std::string riff(std::string_view formType, std::string_view body) {
  return "RIFF" + le32(static_cast<std::uint32_t>(4 + body.size())) + std::string(formType) +
         std::string(body);
}

// The 16 bytes of a common format chunk.
inline std::string formatRecord(std::uint16_t tag = 1, std::uint16_t channels = 1,
                                std::uint32_t rate = 22050, std::uint16_t bits = 8) {
  const auto align = static_cast<std::uint16_t>(channels * bits / 8);
  return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// An extensible format record (tag 65534) naming the sub-format given, 8-bit mono at 22050 Hz.
inline std::string extensibleRecord(std::uint16_t subFormat) {
  const std::string guidTail("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  return formatRecord(65534, 1, 22050, 8) + le16(22) + le16(8) + le32(4) + le16(subFormat) +
         guidTail;
}

// The same naming PCM.
inline std::string extensiblePcmRecord() {
  return extensibleRecord(1);
}

// A list of text fields, odd in size so that it carries a pad byte.
inline std::string infoList() {
  return chunk("LIST", "INFO" + chunkWithSize("INAM", 3, "zap"));
}

inline std::string waveFile(std::string_view samples) {
  return riff("WAVE", chunk("fmt ", formatRecord()) + chunk("data", samples));
}

}  // namespace wavebuilder

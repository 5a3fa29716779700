#pragma once

#include <cstdint>

// Numbers in the byte order of every file the game reads and writes (pictures, sounds, RIFF
// chunks): least significant byte first.
namespace littleendian {

inline std::uint16_t read16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t read32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::int32_t readSigned32(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(read32(bytes));
}

// Appends to a byte container: a std::vector of std::uint8_t or a std::string.
template <typename Bytes>
void append16(Bytes& out, std::uint16_t value) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(value & 0xFFu));
  out.push_back(static_cast<Byte>(value >> 8));
}

template <typename Bytes>
void append32(Bytes& out, std::uint32_t value) {
  append16(out, static_cast<std::uint16_t>(value & 0xFFFFu));
  append16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace littleendian

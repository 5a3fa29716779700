#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How a wave file's samples are stored, as its format record says: integer PCM of 8 (unsigned),
// 16, 24 or 32 bits or 32-bit float, any number of interleaved channels, at a rate the game
// converts from.
struct WaveFormat {
  enum class Encoding { Integer, Float };
  Encoding encoding = Encoding::Integer;
  std::uint32_t channels = 1;
  std::uint32_t rate = 0;
  std::uint32_t bits = 8;
  // The bytes of one frame: one sample of every channel.
  std::uint32_t frameBytes = 1;
};

// The bytes of the longest format record read (the extensible one); the common one has 16.
inline constexpr std::size_t kLongestFormatRecord = 40;
inline constexpr std::size_t kShortestFormatRecord = 16;
// The rates the game converts from: those of real recordings and synthesisers.
inline constexpr std::uint32_t kLowestWaveRate = 8000;
inline constexpr std::uint32_t kHighestWaveRate = 192000;

// Reads a format record of size bytes (at least kShortestFormatRecord). True with format filled
// for one the game converts; otherwise false, with refusal saying why in a few words.
bool readWaveFormat(const std::uint8_t* record, std::size_t size, WaveFormat& format,
                    std::string& refusal);

// Whether the samples are already in the mixer's format and are taken as they stand.
bool isMixerFormat(const WaveFormat& format);

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/little_endian.h"

namespace testsupport {

// The header of a sound as the game reads it: a 44-byte RIFF wave of 8-bit mono PCM at
// 22050 Hz whose data chunk starts at byte 36. Callers wrap it in ASSERT_NO_FATAL_FAILURE,
// since a file too short for the header leaves nothing further to look at.
inline void expectGameWaveHeader(const std::vector<std::uint8_t>& wave) {
  ASSERT_GE(wave.size(), 44u);
  EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
  EXPECT_EQ(littleendian::read32(wave.data() + 4), wave.size() - 8);
  EXPECT_EQ(std::string(wave.begin() + 8, wave.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(littleendian::read16(wave.data() + 20), 1);  // PCM
  EXPECT_EQ(littleendian::read16(wave.data() + 22), 1);  // mono
  EXPECT_EQ(littleendian::read32(wave.data() + 24), 22050u);
  EXPECT_EQ(littleendian::read16(wave.data() + 34), 8);
  EXPECT_EQ(std::string(wave.begin() + 36, wave.begin() + 40), "data");
}

}  // namespace testsupport

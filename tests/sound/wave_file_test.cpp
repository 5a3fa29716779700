/*
 * Feeds hand-built wave files to readWaveFile and checks the bytes and the count it gives back.
 * Each table case pairs a whole file with the samples expected from it, and one test body writes,
 * reads and compares. The samples are in the form that passes through unchanged, 8-bit mono at
 * 22050 Hz. A file that is refused gives 0 and a null pointer.
 */
#include "sound/wave_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace {

using namespace wavebuilder;

// The length is given because the fourth byte is zero, where a plain string literal would end.
// Seven is odd, so the data chunk also needs a pad byte.
const std::string kSamples("\x80\x81\x7F\x00\xFF\x10\x20", 7);

struct WaveCase {
  const char* name;
  std::string file;
  // The bytes the read hands over; empty when it gives 0.
  std::string expected;
};

// GoogleTest calls this to show a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const WaveCase& waveCase, std::ostream* out) {
  *out << waveCase.name;
}

std::vector<WaveCase> waveCases() {
  const std::string format = chunk("fmt ", formatRecord());
  const std::string data = chunk("data", kSamples);
  // Some cases turn on one number. The byte rate is the 4 bytes at offset 8 of the format record.
  // A data size of 8 is one more than the 7 samples present, and 0x80000000 is one more than a
  // signed 32-bit count can hold. Data ahead of its format chunk counts as missing.
  return {
      {"FormatThenData", riff("WAVE", format + data), kSamples},
      {"ListsBeforeAndBetween", riff("WAVE", infoList() + format + infoList() + data), kSamples},
      {"ByteRateIsIgnored",
       riff("WAVE", chunk("fmt ", formatRecord(1, 1, 22050, 8).replace(8, 4, le32(1))) + data),
       kSamples},
      {"DataBeforeFormat", riff("WAVE", data + format), ""},
      {"TagTwo", riff("WAVE", chunk("fmt ", formatRecord(2)) + data), ""},
      {"ExtensibleNamingPcm", riff("WAVE", chunk("fmt ", extensiblePcmRecord()) + data), kSamples},
      {"EmptyData", riff("WAVE", format + chunk("data", "")), ""},
      {"DataPastTheEndOfTheFile", riff("WAVE", format + chunkWithSize("data", 8, kSamples)), ""},
      {"DataSizeBeyondASignedCount",
       riff("WAVE", format + chunkWithSize("data", 0x80000000u, kSamples)), ""},
      {"OtherFormType", riff("AVI ", format + data), ""},
      {"ChunkSizeSkippingPastTheForm",
       riff("WAVE", chunkWithSize("JUNK", 0xFFFFFFF0u, "") + format + data), ""},
      {"FormatRecordCutShortByTheEnd", riff("WAVE", chunkWithSize("fmt ", 16, "\x01\x00")), ""},
  };
}

class WaveFileCases : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveFileCases, ReadsTheDataChunkOrGivesNothing) {
  testsupport::TempDir dir;
  dir.write("test.wav", GetParam().file);
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t size = readWaveFile("test.wav", data);
  const std::string& expected = GetParam().expected;
  ASSERT_EQ(size, static_cast<std::int32_t>(expected.size()));
  if (expected.empty()) {
    EXPECT_EQ(data, nullptr);
  } else {
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), expected.size()), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(WaveFile, WaveFileCases, testing::ValuesIn(waveCases()),
                         [](const testing::TestParamInfo<WaveCase>& param) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(param.param.name);
                         });

TEST(WaveFile, AMissingFileGivesNothing) {
  testsupport::TempDir dir;
  // Starts out non-null, so the check below shows that a failed read clears what the caller passed
  // in.
  auto data = std::make_unique<std::uint8_t[]>(1);
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  EXPECT_EQ(data, nullptr);
}

TEST(WaveFile, TheNameIsMatchedWithoutRegardToCase) {
  testsupport::TempDir dir;
  dir.write("LASER.WAV", waveFile(kSamples));
  std::unique_ptr<std::uint8_t[]> data;
  EXPECT_EQ(readWaveFile("Laser.wav", data), static_cast<std::int32_t>(kSamples.size()));
}

}  // namespace

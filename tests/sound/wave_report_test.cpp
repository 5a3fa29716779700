// The line the player gets when a sound cannot be read: one per file, saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/file_report.h"
#include "sound/wave_file.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace {

using namespace wavebuilder;

struct ReasonCase {
  const char* name;
  std::string file;
  // The text after the file name in the report, compared word for word.
  const char* reason;
};

class WaveReasons : public ::testing::TestWithParam<ReasonCase> {
 protected:
  // Reported files are remembered across tests in one process. Each case uses the name Laser.wav,
  // so without forgetting it only the first would print its line.
  void SetUp() override { platform::forgetReportedFiles(); }
  void TearDown() override { platform::forgetReportedFiles(); }
};

TEST_P(WaveReasons, AreSaidOnceInOneLine) {
  testsupport::TempDir dir;
  dir.write("Laser.wav", GetParam().file);
  std::unique_ptr<std::uint8_t[]> data;
  testsupport::StderrCapture capture;
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  // The second read fails in the same way but must add nothing to the captured text.
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  EXPECT_EQ(capture.take(),
            std::string("zandor-velmarch: cannot read Laser.wav: ") + GetParam().reason + "\n");
}

std::vector<ReasonCase> reasonCases() {
  const std::string format = chunk("fmt ", formatRecord());
  const std::string data = chunk("data", "\x80\x81\x82");
  // Several cases sit just past a limit. Two channels of 16 bits need frames of 4 bytes, but the
  // record's field at offset 12 says 2. Three bytes of data are less than one such frame. At 8000
  // Hz, 8-bit mono, 8000 * 301 bytes last 301 seconds, one over five minutes. The extensible
  // record is cut to its first 24 bytes. NoDataAfterTheFormat does hold a data chunk, but ahead of
  // the format, where it does not count.
  return {
      {"OtherFormType", riff("AVI ", format + data), "not a RIFF WAVE file"},
      {"NoFormat", riff("WAVE", data), "no format chunk"},
      {"FormatRecordCutShort", riff("WAVE", chunkWithSize("fmt ", 16, "\x01\x00")),
       "too short for its format record"},
      {"NotPcm", riff("WAVE", chunk("fmt ", formatRecord(2)) + data), "not PCM (format tag 2)"},
      {"ExtensibleNotPcm", riff("WAVE", chunk("fmt ", extensibleRecord(2)) + data),
       "not PCM (sub-format 2)"},
      {"ExtensibleCutShort", riff("WAVE", chunk("fmt ", extensibleRecord(1).substr(0, 24)) + data),
       "too short for its extensible format record"},
      {"TwelveBits", riff("WAVE", chunk("fmt ", formatRecord(1, 1, 22050, 12)) + data),
       "12-bit PCM samples (the game reads 8, 16, 24 and 32-bit PCM and 32-bit float)"},
      {"DoubleFloat", riff("WAVE", chunk("fmt ", formatRecord(3, 1, 22050, 64)) + data),
       "64-bit float samples (the game reads 8, 16, 24 and 32-bit PCM and 32-bit float)"},
      {"NoChannels", riff("WAVE", chunk("fmt ", formatRecord(1, 0, 22050, 8)) + data),
       "no channels"},
      {"RateTooLow", riff("WAVE", chunk("fmt ", formatRecord(1, 1, 4000, 8)) + data),
       "a rate of 4000 Hz (the game reads 8000 to 192000 Hz)"},
      {"RateTooHigh", riff("WAVE", chunk("fmt ", formatRecord(1, 1, 384000, 8)) + data),
       "a rate of 384000 Hz (the game reads 8000 to 192000 Hz)"},
      {"FrameSizeOtherThanTheChannelsGive",
       riff("WAVE", chunk("fmt ", formatRecord(1, 2, 22050, 16).replace(12, 2, le16(2))) + data),
       "frames of 2 bytes for 2 channels of 16 bits"},
      {"DataShorterThanAFrame",
       riff("WAVE", chunk("fmt ", formatRecord(1, 2, 44100, 16)) + chunk("data", "\x01\x02\x03")),
       "no samples (a data chunk shorter than one frame)"},
      {"LongerThanFiveMinutes",
       riff("WAVE", chunk("fmt ", formatRecord(1, 1, 8000, 8)) +
                        chunk("data", std::string(8000 * 301, '\x80'))),
       "longer than the 5 minutes the game plays (301 s)"},
      {"NoDataAfterTheFormat", riff("WAVE", data + format + infoList()),
       "no data chunk after the format chunk"},
      {"DataPastTheEnd", riff("WAVE", format + chunkWithSize("data", 8, "\x80")),
       "too short for its data chunk of 8 bytes"},
      {"EmptyData", riff("WAVE", format + chunk("data", "")), "no samples (an empty data chunk)"},
  };
}

INSTANTIATE_TEST_SUITE_P(WaveFile, WaveReasons, ::testing::ValuesIn(reasonCases()),
                         [](const ::testing::TestParamInfo<ReasonCase>& param) {
                           return std::string(param.param.name);
                         });

// A file of more samples than the game takes is refused before anything is read or allocated for
// it; the file here holds them as a hole, so that the test writes almost nothing.
TEST(WaveReport, AHugeFileIsRefusedUnread) {
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  // 400 * 1048576 = 419430400 bytes, the figure the report below must show.
  constexpr std::uint32_t kHuge = 400u << 20;
  // The RIFF size at offset 4 was computed for an empty data chunk, so it is replaced. It covers
  // the 4-byte form type, the format chunk of 8 + 16 bytes, the 8-byte data header and the data:
  // kHuge + 36.
  dir.write("MusicTheme.wav", riff("WAVE", chunk("fmt ", formatRecord(1, 2, 44100, 16)) +
                                               chunkWithSize("data", kHuge, ""))
                                  .replace(4, 4, le32(kHuge + 36)));
  // The 44 bytes are the 36 above plus the RIFF tag and size. The file has to reach the claimed
  // length, or it would be refused as too short for its data chunk instead.
  std::filesystem::resize_file(dir.path() / "MusicTheme.wav", kHuge + 44);
  std::unique_ptr<std::uint8_t[]> data;
  testsupport::StderrCapture capture;
  EXPECT_EQ(readWaveFile("MusicTheme.wav", data), 0);
  EXPECT_EQ(data, nullptr);
  // At 176400 bytes a second this sound would also run past five minutes. The report names the
  // size, so that limit is checked ahead of the duration.
  EXPECT_EQ(capture.take(),
            "zandor-velmarch: cannot read MusicTheme.wav: larger than the 64 MiB "
            "of samples the game reads (419430400 bytes)\n");
  // Leaves no remembered name behind that could silence a report in a later test.
  platform::forgetReportedFiles();
}

TEST(WaveReport, AMissingSoundIsNamedWithTheFolderLookedIn) {
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  std::unique_ptr<std::uint8_t[]> data;
  testsupport::StderrCapture capture;
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  // The folder named is the process's working directory at the time of the read.
  EXPECT_EQ(capture.take(), "zandor-velmarch: cannot read Laser.wav: not found in " +
                                std::filesystem::current_path().string() + "\n");
  platform::forgetReportedFiles();
}

}  // namespace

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
  const char* reason;
};

class WaveReasons : public ::testing::TestWithParam<ReasonCase> {
 protected:
  void SetUp() override { platform::forgetReportedFiles(); }
  void TearDown() override { platform::forgetReportedFiles(); }
};

TEST_P(WaveReasons, AreSaidOnceInOneLine) {
  testsupport::TempDir dir;
  dir.write("Laser.wav", GetParam().file);
  std::unique_ptr<std::uint8_t[]> data;
  testsupport::StderrCapture capture;
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  EXPECT_EQ(capture.take(),
            std::string("zandor-velmarch: cannot read Laser.wav: ") + GetParam().reason + "\n");
}

std::vector<ReasonCase> reasonCases() {
  const std::string format = chunk("fmt ", formatRecord());
  const std::string data = chunk("data", "\x80\x81\x82");
  return {
      {"OtherFormType", riff("AVI ", format + data), "not a RIFF WAVE file"},
      {"NoFormat", riff("WAVE", data), "no format chunk"},
      {"FormatRecordCutShort", riff("WAVE", chunkWithSize("fmt ", 16, "\x01\x00")),
       "too short for its format record"},
      {"NotPcm", riff("WAVE", chunk("fmt ", formatRecord(3)) + data), "not PCM (format tag 3)"},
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

TEST(WaveReport, AMissingSoundIsNamedWithTheFolderLookedIn) {
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  std::unique_ptr<std::uint8_t[]> data;
  testsupport::StderrCapture capture;
  EXPECT_EQ(readWaveFile("Laser.wav", data), 0);
  EXPECT_EQ(capture.take(),
            "zandor-velmarch: cannot read Laser.wav: not found in " +
                std::filesystem::current_path().string() + "\n");
  platform::forgetReportedFiles();
}

}  // namespace

// The line the player gets when a picture cannot be read: one per file, saying why.
#include <gtest/gtest.h>

#include <string>

#include "graphics/palette_bitmap.h"
#include "platform/file_report.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::BmpLayout;

struct ReasonCase {
  const char* name;
  BmpLayout layout;
  // The text after the file name and colon; the test adds the line end.
  const char* reason;
};

class PictureReasons : public ::testing::TestWithParam<ReasonCase> {
 protected:
  // Reports are remembered beyond a single test and each case uses Start.bmp, so without this
  // reset the once-per-file rule would silence the cases after the first.
  void SetUp() override { platform::forgetReportedFiles(); }
  void TearDown() override { platform::forgetReportedFiles(); }
};

// 1110 bytes; taking off 5 leaves 27 of the 32 row bytes, so the headers and colour table are
// whole and only the pixels fall short.
constexpr std::size_t kFullSize = 1078 + 4 * 8;

TEST_P(PictureReasons, AreSaidOnceInOneLine) {
  testsupport::TempDir dir;
  const auto picture = testsupport::makePicture(6, 4, [](int x, int y) { return x + y; });
  dir.write("Start.bmp", testsupport::encodeBmp(picture, GetParam().layout));
  PaletteBitmap bitmap;
  testsupport::StderrCapture capture;
  EXPECT_FALSE(bitmap.load("Start.bmp"));
  // Fails like the first load but must print nothing; comparing the whole captured text catches a
  // repeated line as well as wrong wording.
  EXPECT_FALSE(bitmap.load("Start.bmp"));
  EXPECT_EQ(capture.take(),
            std::string("zandor-velmarch: cannot read Start.bmp: ") + GetParam().reason + "\n");
}

// Sizes in the reasons are those stated in the file's header: topDown reports 6 x -4. The huge
// case must be called too large, not too short for its pixels.
INSTANTIATE_TEST_SUITE_P(
    PaletteBitmap, PictureReasons,
    ::testing::Values(
        ReasonCase{"twentyFourBits", BmpLayout{.bitsPerPixel = 24},
                   "not 8-bit (24 bits per pixel)"},
        ReasonCase{"compressed", BmpLayout{.compression = 1}, "compressed"},
        ReasonCase{"shortInfoHeader", BmpLayout{.headerSize = 12}, "unknown header (12 bytes)"},
        ReasonCase{"topDown", BmpLayout{.storedHeight = -4},
                   "not a bottom-up picture of positive size (6 x -4)"},
        ReasonCase{"huge", BmpLayout{.storedWidth = 40000, .storedHeight = 40000},
                   "too large (40000 x 40000)"},
        ReasonCase{"manyColours", BmpLayout{.coloursUsed = 300}, "more than 256 colours"},
        ReasonCase{"endsInTheHeaders", BmpLayout{.truncateTo = 30},
                   "too short for a picture's headers"},
        ReasonCase{"endsInTheColourTable", BmpLayout{.truncateTo = 500},
                   "too short for its colour table"},
        ReasonCase{"endsInTheRows", BmpLayout{.truncateTo = kFullSize - 5},
                   "too short for its 6 x 4 pixels"}),
    [](const ::testing::TestParamInfo<ReasonCase>& param) { return param.param.name; });

TEST(PictureReport, AMissingPictureIsNamedWithTheFolderLookedIn) {
  // A plain TEST has no fixture to reset the reports, so this one clears them at both ends.
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  PaletteBitmap bitmap;
  testsupport::StderrCapture capture;
  EXPECT_FALSE(bitmap.load("Help003.bmp"));
  // The expected folder is read while dir still exists, so no path is fixed here.
  EXPECT_EQ(capture.take(), "zandor-velmarch: cannot read Help003.bmp: not found in " +
                                std::filesystem::current_path().string() + "\n");
  platform::forgetReportedFiles();
}

TEST(PictureReport, AReadablePictureSaysNothing) {
  // A report of Start.bmp left by an earlier test would make the last check fail even though this
  // load succeeds.
  platform::forgetReportedFiles();
  testsupport::TempDir dir;
  dir.write("Start.bmp",
            testsupport::encodeBmp(testsupport::makePicture(5, 3, [](int x, int) { return x; })));
  PaletteBitmap bitmap;
  testsupport::StderrCapture capture;
  EXPECT_TRUE(bitmap.load("Start.bmp"));
  EXPECT_EQ(capture.take(), "");
  EXPECT_FALSE(platform::fileReported("Start.bmp"));
}

}  // namespace

/*
 * Checks the scanner, a strip that shows the whole world at a quarter of its width, with dots for
 * objects and a mark for the part on screen. One test checks the coordinate maths alone; the
 * others draw into the global back buffer and read pixels back. The fixture first resets the
 * shared game state, loads the pictures and paints the buffer in one known colour, which tells
 * untouched pixels from drawn ones.
 */
#include "graphics/scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/display_device.h"
#include "graphics/play_screen.h"
#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "screens/screen_flow.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace {

using testsupport::pixelOf;

constexpr std::uint8_t kBackground = 1;

struct ScannerFixture : testsupport::GlobalsTest {
  platform::FakeClock clock{90000};
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    gameClock = GameClock();
    gameClock.start();
    scrollView = ScrollView();
    objectTable.reset();
    playerRecord.reset();
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(loadPictures());
    testsupport::fillSurface(*backBuffer, kBackground);
  }

  void TearDown() override { objectTable.reset(); }

  static std::uint8_t stripPixel(std::int32_t column, std::int32_t row) {
    return pixelOf(*backBuffer, kScannerStrip.left + column, kScannerStrip.top + row);
  }

  std::vector<std::uint8_t> frameCopy() {
    std::vector<std::uint8_t> pixels;
    for (std::int32_t y = 0; y < platform::kScreenHeight; ++y) {
      for (std::int32_t x = 0; x < platform::kScreenWidth; ++x) {
        pixels.push_back(pixelOf(*backBuffer, x, y));
      }
    }
    return pixels;
  }

  // One play frame of the classic level populated from a fixed seed, drawn under the given
  // rules.
  std::vector<std::uint8_t> playFrame(std::int32_t extended) {
    // The level is populated under classic rules whichever frame is wanted, and from the same
    // seed; the rules change only just before drawing. Two calls thus draw the same objects, and a
    // difference between their frames comes from the drawing.
    chooseExtended(false);
    scrollView = ScrollView();
    objectTable.reset();
    randomSource.seed(31);
    populateLevel();
    chooseExtended(extended);
    drawPlayFrame();
    return frameCopy();
  }
};

TEST(ScannerPlaces, TheWorldsColumnsAndRowsFitTheStrip) {
  // Four world units share a column, so 1279 / 4 gives 319, the last one. Positions wrap at the
  // world's width of 1280: 1280 lands on column 0, and -4 counts as 1276, which is column 319.
  const std::pair<std::int32_t, std::int32_t> columns[] = {
      {0, 0}, {3, 0}, {4, 1}, {640, 160}, {1279, 319}, {1280, 0}, {-4, 319}};
  for (const auto& [x, column] : columns) {
    EXPECT_EQ(scannerColumn(x), column) << x;
  }
  // A dot is two pixels high and bottom is exclusive, so the last row a dot can start on is the
  // height less 2. A y of 600 is clamped to it, and a y of 0 to row 0.
  const std::int32_t lastRow = kScannerStrip.bottom - kScannerStrip.top - 2;
  const std::pair<std::int32_t, std::int32_t> rows[] = {
      {20, 0}, {0, 0}, {250, 7}, {479, lastRow}, {600, lastRow}};
  for (const auto& [y, row] : rows) {
    EXPECT_EQ(scannerRow(y), row) << y;
  }
}

TEST_F(ScannerFixture, RaidersWrecksAndTheShipAreDotsOfTheirColoursOverTheMarkedView) {
  const std::int32_t player = objectTable.spawn(KindPlayer, 320, 250, 0, 0);
  objectTable.setPlayerSlot(player);
  objectTable.spawn(KindEnemy, 400, 200, 0, 0);
  objectTable.spawn(KindEnemyWreck, 1000, 440, 0, 0);
  objectTable.spawn(KindEnemy, 1278, 100, 0, 0);  // its dot goes on across the edge
  objectTable.spawn(KindLaser, 800, 300, 0, 0);   // shots are not shown
  scrollView.cameraX = 320;                       // the screen shows world x 0 to 639

  drawScanner(backBuffer);

  // The raider at x 400 has its dot at column 400 / 4 = 100. The next check, one column and one
  // row on, shows that the dot is two pixels each way.
  EXPECT_EQ(stripPixel(100, scannerRow(200)), kScannerRaider);
  EXPECT_EQ(stripPixel(101, scannerRow(200) + 1), kScannerRaider);
  EXPECT_EQ(stripPixel(250, scannerRow(440)), kScannerWreck);
  EXPECT_EQ(stripPixel(80, scannerRow(250)), kScannerShip);
  EXPECT_EQ(stripPixel(319, scannerRow(100)), kScannerRaider);
  EXPECT_EQ(stripPixel(0, scannerRow(100)), kScannerRaider);
  EXPECT_EQ(stripPixel(200, scannerRow(300)), kScannerBackground);
  // The view's 160 columns are marked, the rest of the world is not; the rim frames it all.
  EXPECT_EQ(stripPixel(10, 0), kScannerView);
  EXPECT_EQ(stripPixel(159, 0), kScannerView);
  EXPECT_EQ(stripPixel(160, 0), kScannerBackground);
  EXPECT_EQ(pixelOf(*backBuffer, kScannerStrip.left - 1, kScannerStrip.top), kScannerRim);
  EXPECT_EQ(pixelOf(*backBuffer, kScannerStrip.right, kScannerStrip.bottom), kScannerRim);
  EXPECT_EQ(pixelOf(*backBuffer, kScannerStrip.left - 2, kScannerStrip.top), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, kScannerStrip.left, kScannerStrip.top - 2), kBackground);

  // Near the edge of the world the view's mark wraps round the strip.
  scrollView.cameraX = 100;  // world x 1060 to 1279 and 0 to 419
  // This draws over the first scanner without a refill. The view now covers columns 265 to 319 and
  // 0 to 104, so column 150, marked before, must be background again.
  drawScanner(backBuffer);
  EXPECT_EQ(stripPixel(300, 0), kScannerView);
  EXPECT_EQ(stripPixel(50, 0), kScannerView);
  EXPECT_EQ(stripPixel(150, 0), kScannerBackground);
  EXPECT_EQ(stripPixel(250, 0), kScannerBackground);
}

TEST_F(ScannerFixture, OnlyExtendedPlayShowsItAndTheClassicFrameKeepsEveryOtherPixel) {
  const std::vector<std::uint8_t> classic = playFrame(0);
  const std::vector<std::uint8_t> extended = playFrame(1);
  std::int32_t scannerPixels = 0;
  std::int32_t rimInClassic = 0;
  for (std::int32_t y = 0; y < platform::kScreenHeight; ++y) {
    for (std::int32_t x = 0; x < platform::kScreenWidth; ++x) {
      const std::size_t at = static_cast<std::size_t>(y * platform::kScreenWidth + x);
      // The rim lies one pixel outside the strip. As right and bottom are exclusive, its far sides
      // sit exactly on them, while the near sides need the - 1.
      const bool inScanner = x >= kScannerStrip.left - 1 && x <= kScannerStrip.right &&
                             y >= kScannerStrip.top - 1 && y <= kScannerStrip.bottom;
      if (!inScanner) {
        ASSERT_EQ(classic[at], extended[at]) << x << ", " << y;
        continue;
      }
      scannerPixels += classic[at] != extended[at] ? 1 : 0;
      const bool rim = x == kScannerStrip.left - 1 || x == kScannerStrip.right ||
                       y == kScannerStrip.top - 1 || y == kScannerStrip.bottom;
      // Counts rim-coloured pixels where the rim would be; none may turn up, or the classic frame
      // would be showing a scanner of its own.
      rimInClassic += rim && classic[at] == kScannerRim ? 1 : 0;
    }
  }
  EXPECT_GT(scannerPixels, 0);
  EXPECT_EQ(rimInClassic, 0);
}

}  // namespace

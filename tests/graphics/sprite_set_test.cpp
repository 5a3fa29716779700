/*
 * Checks how sprite sets cut frames out of a picture, keep them in surfaces and draw them on the
 * back buffer. The fixture creates the display, loads a picture of a single index and fills the
 * buffer with another, so the pixels a draw touched can be found by comparison. The clipped set is
 * tested at and beyond the screen's edges, the base set at the point where it refuses to draw.
 * Further tests follow the frame surfaces through loss, restoring, release and a set made without
 * a display.
 */
#include "graphics/sprite_set.h"

#include <gtest/gtest.h>

#include "graphics/display_device.h"
#include "platform/headless/headless_display.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"

namespace {

using testsupport::fillSurface;
using testsupport::makePicture;
using testsupport::pixelOf;

constexpr std::uint8_t kBackground = 1;
constexpr std::uint8_t kFrameIndex = 9;

struct SpriteFixture : testsupport::GlobalsTest {
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;
  PaletteBitmap solid;  // kFrameIndex everywhere, 640 x 480

  void SetUp() override {
    ASSERT_TRUE(createDisplay());
    dir.write("solid.bmp", encodeBmp(makePicture(
                               640, 480, [](std::int32_t, std::int32_t) { return kFrameIndex; })));
    ASSERT_TRUE(solid.load("solid.bmp"));
    fillSurface(*backBuffer, kBackground);
  }

  // The bounding box of the back buffer pixels that the draw changed; left > right if none.
  platform::Rect changedArea() {
    // Starts inside out, so that the first changed pixel sets all four sides through min and max.
    // With no change it stays as it is, and a right side of -1 is what the tests take as nothing
    // drawn.
    platform::Rect box{640, 480, -1, -1};
    for (std::int32_t y = 0; y < 480; ++y) {
      for (std::int32_t x = 0; x < 640; ++x) {
        if (pixelOf(*backBuffer, x, y) != kBackground) {
          box = platform::Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                               std::max(box.bottom, y)};
        }
      }
    }
    return box;
  }
};

struct DrawCase {
  const char* name;
  std::int32_t width, height, x, y;
  platform::Rect covered;  // first and last column and row, inclusive; left > right for none
};

// gtest finds this overload by argument type and prints a failing case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << c.name;
}

class Draws : public SpriteFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Draws, AnchorFramesAtTheirBottomCentre) {
  const DrawCase& c = GetParam();
  ClippedSpriteSet set(1, c.width, c.height);
  // The solid picture is as large as the screen, so a frame of any size in the cases can be cut
  // from its top left corner.
  ASSERT_TRUE(set.loadFrame(solid, 0, 0, 0));
  set.draw(0, c.x, c.y, backBuffer);
  const platform::Rect box = changedArea();
  EXPECT_EQ(box.left, c.covered.left);
  EXPECT_EQ(box.top, c.covered.top);
  EXPECT_EQ(box.right, c.covered.right);
  EXPECT_EQ(box.bottom, c.covered.bottom);
}

// The left column is x - width / 2 and the top row y - height + 1. The ship gives 320 - 25 = 295
// and 250 - 24 = 226; the glyph's odd width rounds down, 100 - 9 = 91. Clipping then cuts to the
// screen: foregroundHalf would span -220 to 419 and keeps 0 to 419, while whollyBelow starts at
// row 481 and keeps nothing. The case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    SpriteSet, Draws,
    ::testing::Values(DrawCase{"ship", 50, 25, 320, 250, {295, 226, 344, 250}},
                      DrawCase{"laser", 16, 3, 100, 60, {92, 58, 107, 60}},
                      DrawCase{"glyph", 19, 30, 100, 40, {91, 11, 109, 40}},
                      DrawCase{"foregroundHalf", 640, 480, 100, 479, {0, 0, 419, 479}},
                      DrawCase{"partlyBelow", 50, 25, 20, 490, {0, 466, 44, 479}},
                      DrawCase{"whollyLeft", 50, 25, -30, 250, {640, 480, -1, -1}},
                      DrawCase{"whollyBelow", 50, 25, 320, 505, {640, 480, -1, -1}}),
    [](const ::testing::TestParamInfo<DrawCase>& param) { return param.param.name; });

TEST_F(SpriteFixture, KeyPixelsLeaveTheTargetUnchanged) {
  // Even columns hold the colour key and odd ones 30. Drawn from column 8, source column 0 lands
  // on 8 and must leave the background, while source column 1 lands on 9 and shows 30.
  dir.write("keyed.bmp", encodeBmp(makePicture(4, 2, [](std::int32_t x, std::int32_t) {
              return x % 2 == 0 ? platform::kColourKey : std::uint8_t{30};
            })));
  PaletteBitmap keyed;
  ASSERT_TRUE(keyed.load("keyed.bmp"));
  ClippedSpriteSet set(1, 4, 2);
  ASSERT_TRUE(set.loadFrame(keyed, 0, 0, 0));
  set.draw(0, 10, 10, backBuffer);  // columns 8 to 11, rows 9 and 10
  EXPECT_EQ(pixelOf(*backBuffer, 8, 10), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, 9, 10), 30);
  EXPECT_EQ(pixelOf(*backBuffer, 10, 9), kBackground);
  EXPECT_EQ(pixelOf(*backBuffer, 11, 9), 30);
}

TEST_F(SpriteFixture, FramesComeFromTheirOwnRectangles) {
  // The index tells which frame a pixel came from: columns 0 to 9 hold 40, 10 to 19 hold 41 and 20
  // to 29 hold 42.
  dir.write("strip.bmp", encodeBmp(makePicture(30, 5, [](std::int32_t x, std::int32_t) {
              return static_cast<std::uint8_t>(x / 10 + 40);
            })));
  PaletteBitmap strip;
  ASSERT_TRUE(strip.load("strip.bmp"));
  ClippedSpriteSet set(3, 10, 5);
  EXPECT_EQ(set.getFrameCount(), 3);
  EXPECT_EQ(set.getFrameWidth(), 10);
  EXPECT_EQ(set.getFrameHeight(), 5);
  for (std::int32_t frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(set.loadFrame(strip, frame, 10 * frame, 0));
  }
  set.draw(2, 100, 100, backBuffer);
  set.draw(0, 200, 100, backBuffer);
  EXPECT_EQ(pixelOf(*backBuffer, 100, 100), 42);
  EXPECT_EQ(pixelOf(*backBuffer, 200, 100), 40);
}

TEST_F(SpriteFixture, TheBaseSetDrawsOnlyFramesWhollyOnTheTarget) {
  SpriteSet set(1, 50, 25);
  ASSERT_TRUE(set.loadFrame(solid, 0, 0, 0));
  // draw returns 0 on success. At x 10 the 50 wide frame would start at column -15 and is refused
  // whole; at x 25 it starts at column 0 and just fits.
  EXPECT_NE(set.draw(0, 10, 250, backBuffer), 0);
  EXPECT_EQ(changedArea().right, -1);
  EXPECT_EQ(set.draw(0, 25, 250, backBuffer), 0);
  EXPECT_EQ(changedArea().left, 0);
}

TEST_F(SpriteFixture, IndexesOutsideTheSetDrawAndLoadNothing) {
  ClippedSpriteSet set(2, 8, 8);
  EXPECT_FALSE(set.loadFrame(solid, 2, 0, 0));
  EXPECT_FALSE(set.loadFrame(solid, -1, 0, 0));
  EXPECT_NE(set.draw(2, 100, 100, backBuffer), 0);
  EXPECT_NE(set.draw(-1, 100, 100, backBuffer), 0);
  EXPECT_EQ(changedArea().right, -1);
}

TEST_F(SpriteFixture, RestoringBringsMemoryBackAndLoadingThePixels) {
  ClippedSpriteSet set(2, 8, 8);
  ASSERT_TRUE(set.loadFrame(solid, 0, 0, 0));
  // A lost surface refuses new pixels, so restoreFrames has to come before loadFrame. Restoring
  // gives memory back to both entries, including the one never loaded, but filled with
  // kRestoredFill; the picture returns only with the second load.
  platform::reportSurfaceLoss();
  EXPECT_TRUE(set.frameSurface(0)->isLost());
  EXPECT_FALSE(set.loadFrame(solid, 0, 0, 0));
  EXPECT_TRUE(set.restoreFrames());
  EXPECT_FALSE(set.frameSurface(1)->isLost());
  EXPECT_EQ(pixelOf(*set.frameSurface(0), 0, 0), platform::kRestoredFill);
  ASSERT_TRUE(set.loadFrame(solid, 0, 0, 0));
  EXPECT_EQ(pixelOf(*set.frameSurface(0), 7, 7), kFrameIndex);
}

TEST_F(SpriteFixture, ReleasingEmptiesEveryEntryOnce) {
  ClippedSpriteSet set(3, 8, 8);
  ASSERT_TRUE(set.loadFrame(solid, 0, 0, 0));
  set.releaseFrames();
  for (std::int32_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(set.frameSurface(frame), nullptr);
  }
  // A second release must be harmless, and restoring a set with no surfaces left counts as success
  // because there is nothing to bring back.
  set.releaseFrames();
  EXPECT_TRUE(set.restoreFrames());
  EXPECT_FALSE(set.loadFrame(solid, 0, 0, 0));
  EXPECT_NE(set.draw(0, 100, 100, backBuffer), 0);
  EXPECT_EQ(changedArea().right, -1);
}

// Does not build on SpriteFixture, whose SetUp creates the display before a test body could make
// its set.
class SpriteSetWithoutDisplay : public testsupport::GlobalsTest {};

// A set made before the display has no frame surfaces; once the display is there, it still
// loads nothing from a good picture and draws nothing onto a real back buffer.
TEST_F(SpriteSetWithoutDisplay, HasEmptyEntriesThatLoadAndDrawNothing) {
  ClippedSpriteSet set(6, 50, 25);
  EXPECT_EQ(set.getFrameCount(), 6);
  EXPECT_EQ(set.getFrameHeight(), 25);
  for (std::int32_t frame = 0; frame < 6; ++frame) {
    EXPECT_EQ(set.frameSurface(frame), nullptr) << frame;
  }

  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;
  ASSERT_TRUE(createDisplay());
  fillSurface(*backBuffer, kBackground);
  dir.write("solid.bmp",
            encodeBmp(makePicture(50, 25, [](std::int32_t, std::int32_t) { return kFrameIndex; })));
  PaletteBitmap solid;
  ASSERT_TRUE(solid.load("solid.bmp"));
  EXPECT_FALSE(set.loadFrame(solid, 0, 0, 0));
  EXPECT_NE(set.draw(0, 320, 250, backBuffer), 0);
  // This point lies inside the area the frame would cover, columns 295 to 344 and rows 226 to 250.
  EXPECT_EQ(pixelOf(*backBuffer, 320, 240), kBackground);
  EXPECT_TRUE(set.restoreFrames());
}

}  // namespace

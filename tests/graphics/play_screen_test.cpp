#include "graphics/play_screen.h"

#include <gtest/gtest.h>

#include <climits>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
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

using testsupport::glyphIndexValue;
using testsupport::pixelOf;
using testsupport::spriteCell;

constexpr std::uint8_t kBackground = 1;
constexpr std::int32_t kDigitGlyph = 26;
constexpr std::int32_t kLetterL = 11;

struct PlayScreenFixture : testsupport::GlobalsTest {
  platform::FakeClock clock{90000};
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;

  void SetUp() override {
    gameClock.start();
    randomSource.seed(7);
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(loadPictures());
    testsupport::fillSurface(*backBuffer, kBackground);
  }

  // Whether a digit's cell has its left edge at x on the value row, and nothing right before it.
  void expectDigitAt(std::int32_t x, std::int32_t digit) {
    EXPECT_EQ(pixelOf(*backBuffer, x, 75), glyphIndexValue(kDigitGlyph + digit)) << x;
    EXPECT_EQ(pixelOf(*backBuffer, x + 18, 46), glyphIndexValue(kDigitGlyph + digit)) << x;
  }
  void expectNoGlyphAt(std::int32_t x) { EXPECT_EQ(pixelOf(*backBuffer, x, 75), kBackground) << x; }
};

TEST(StatusDigitCount, CountsTheDigitsOfTheMagnitude) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 1},    {7, 1},    {-1, 1},         {10, 2},        {99, 2},
      {-250, 3}, {1000, 4}, {INT32_MAX, 10}, {INT32_MIN, 10}};
  for (const auto& [value, digits] : cases) {
    EXPECT_EQ(statusDigitCount(value), digits) << value;
  }
}

TEST_F(PlayScreenFixture, ANewGameShowsItsFiveValuesUnderTheHeader) {
  populateLevel();
  ASSERT_EQ(objectTable.enemyCount(), 50);
  drawStatusLine(backBuffer);
  EXPECT_EQ(pixelOf(*backBuffer, 7, 40), glyphIndexValue(kLetterL));
  EXPECT_EQ(pixelOf(*backBuffer, 7, 10), kBackground);
  expectDigitAt(45, 1);
  expectNoGlyphAt(44);
  expectDigitAt(178, 5);
  expectDigitAt(197, 0);
  expectNoGlyphAt(177);
  expectNoGlyphAt(216);
  expectDigitAt(330, 0);
  expectDigitAt(454, 3);
  expectDigitAt(577, 3);
  expectNoGlyphAt(596);
}

TEST_F(PlayScreenFixture, AScoreOfAThousandStartsHalfACellRight) {
  drawStatusValue(1000, 18, backBuffer, false);
  expectDigitAt(301, 1);
  expectDigitAt(320, 0);
  expectDigitAt(339, 0);
  expectDigitAt(358, 0);
  expectNoGlyphAt(300);
  EXPECT_EQ(font->getPenX(), 16 + 19 * 19);
}

TEST_F(PlayScreenFixture, ANegativeValueLosesItsSignAndTakesThePositivesPlace) {
  drawStatusValue(-1, 31, backBuffer, false);
  expectDigitAt(577, 1);
  expectNoGlyphAt(558);
  expectNoGlyphAt(596);
}

TEST_F(PlayScreenFixture, AValueTooLongForItsColumnStartsAtThePen) {
  drawStatusValue(123456789, 3, backBuffer, false);
  expectDigitAt(7, 1);
  expectDigitAt(7 + 8 * 19, 9);
  testsupport::fillSurface(*backBuffer, kBackground);
  drawStatusValue(12345678, 3, backBuffer, true);
  expectDigitAt(7, 1);
}

// The whole frame: 53 objects placed where they tell something, drawn over the backdrop, with
// the status line and the pause banner on top.
TEST_F(PlayScreenFixture, AWholePausedFrameIsComposedInOrder) {
  populateLevel();
  ASSERT_EQ(objectTable.getOccupied(), 53);
  ASSERT_EQ(objectTable.getPlayerSlot(), 27);
  // Enemies off the screen, but for one under the player (slot 3), one over it (slot 28) and
  // one half off the left edge (slot 4); all show frame 2.
  for (std::int32_t slot : {2, 3, 4, 28}) {
    ASSERT_EQ(objectTable.objectAt(slot)->kind, KindEnemy);
  }
  for (std::int32_t slot = 2; slot < 53; ++slot) {
    GameObject* object = objectTable.objectAt(slot);
    if (object->kind == KindEnemy) {
      object->x = 960;
      object->y = 300;
      object->frame = 2;
    }
  }
  GameObject* under = objectTable.objectAt(3);
  under->x = 310;
  under->y = 245;
  GameObject* over = objectTable.objectAt(28);
  over->x = 330;
  over->y = 255;
  GameObject* edge = objectTable.objectAt(4);
  edge->x = 10;
  edge->y = 350;
  // One under the pause banner, covering 295..344 x 166..190.
  GameObject* banner = objectTable.objectAt(5);
  banner->x = 320;
  banner->y = 190;
  gamePaused = 1;

  EXPECT_TRUE(drawPlayFrame());
  ASSERT_TRUE(flipScreen());
  ASSERT_EQ(screen.flipCount(), 1);
  const platform::ShownFrame& shown = screen.lastFrame();
  const std::uint8_t enemyFrame = spriteCell(8, 0);
  const std::uint8_t playerFrame = spriteCell(0, 0);

  // The backdrop, unshifted in the first frame, through the background's colours.
  EXPECT_EQ(shown.indexAt(10, 5), testsupport::backdropIndex(10));
  EXPECT_EQ(shown.indexAt(600, 5), testsupport::backdropIndex(600));
  EXPECT_EQ(shown.colourAt(10, 5).red, testsupport::backgroundColour(10).red);
  // The foreground halves meet at the screen's centre.
  EXPECT_EQ(shown.indexAt(100, 470), testsupport::kForegroundLeftIndex);
  EXPECT_EQ(shown.indexAt(319, 479), testsupport::kForegroundLeftIndex);
  EXPECT_EQ(shown.indexAt(320, 479), testsupport::kForegroundRightIndex);
  EXPECT_EQ(shown.indexAt(100, 430), testsupport::backdropIndex(100));
  // The player covers 295..344 x 226..250, over the enemy in slot 3 and under the one in 28.
  EXPECT_EQ(shown.indexAt(300, 240), playerFrame);
  EXPECT_EQ(shown.indexAt(295, 226), enemyFrame);  // the player's transparent corner
  EXPECT_EQ(shown.indexAt(320, 240), enemyFrame);
  EXPECT_EQ(shown.indexAt(344, 230), playerFrame);
  EXPECT_EQ(shown.indexAt(354, 255), enemyFrame);
  EXPECT_EQ(shown.indexAt(355, 255), testsupport::backdropIndex(355));
  // The enemy on the left edge is clipped to its visible part.
  EXPECT_EQ(shown.indexAt(0, 350), enemyFrame);
  EXPECT_EQ(shown.indexAt(34, 326), enemyFrame);
  EXPECT_EQ(shown.indexAt(35, 350), testsupport::backdropIndex(35));
  // The status line and the pause banner, 256..383 x 150..200.
  EXPECT_EQ(shown.indexAt(7, 40), glyphIndexValue(kLetterL));
  EXPECT_EQ(shown.indexAt(178, 75), glyphIndexValue(kDigitGlyph + 5));
  EXPECT_EQ(shown.indexAt(577, 75), glyphIndexValue(kDigitGlyph + 3));
  EXPECT_EQ(shown.indexAt(320, 200), testsupport::kBannerIndex);
  EXPECT_EQ(shown.indexAt(383, 150), testsupport::kBannerIndex);
  EXPECT_EQ(shown.indexAt(256, 150), testsupport::backdropIndex(256));
  EXPECT_EQ(shown.indexAt(384, 200), testsupport::backdropIndex(384));
  EXPECT_EQ(shown.indexAt(320, 201), testsupport::backdropIndex(320));
  EXPECT_EQ(shown.indexAt(320, 180), testsupport::kBannerIndex);  // over the enemy under it
  EXPECT_EQ(shown.indexAt(300, 190), testsupport::kBannerIndex);

  // Unpaused, the next frame has no banner.
  gamePaused = 0;
  drawPlayFrame();
  ASSERT_TRUE(flipScreen());
  EXPECT_EQ(screen.lastFrame().indexAt(320, 200), testsupport::backdropIndex(320));
  EXPECT_EQ(screen.lastFrame().indexAt(320, 180), enemyFrame);
  EXPECT_EQ(screen.lastFrame().indexAt(300, 240), playerFrame);
}

}  // namespace

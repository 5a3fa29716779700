/*
 * Checks drawBackdrop(): which backdrop column lands on which screen column, how far the offset
 * moves with game time, and what happens when a step crosses the edge. The fixture's fake clock
 * moves only when told to, so a test sets view.backdropOffset, advances the clock, calls draw()
 * and reads back the offset, the time mark lastScrollAt or pixels of the back buffer. Offset and
 * mark live in the view and carry over from one draw to the next.
 */
#include <gtest/gtest.h>

#include "graphics/backdrop.h"
#include "graphics/display_device.h"
#include "platform/clock.h"
#include "platform/headless/headless_display.h"
#include "tests/support/game_globals.h"
#include "tests/support/game_pictures.h"
#include "world/game_clock.h"
#include "world/scroll_view.h"

namespace {

using testsupport::backdropIndex;
using testsupport::pixelOf;

struct BackdropFixture : testsupport::GlobalsTest {
  platform::FakeClock clock{70000};
  testsupport::TempDir dir;
  platform::HeadlessDisplay screen;
  ScrollView view;

  void SetUp() override {
    gameClock = GameClock();
    // Game time counts from here: the fake clock stands at 70000, yet a draw 50 ms later leaves 50
    // in lastScrollAt.
    gameClock.start();
    testsupport::writeGamePictures(dir);
    ASSERT_TRUE(createDisplay());
    ASSERT_TRUE(backgroundImage.load("BackGround.bmp"));
    ASSERT_TRUE(backgroundImage.copyToSurface(backdropSurface.get()));
  }

  void draw(std::int32_t speed) { drawBackdrop(view, backdropSurface.get(), backBuffer, speed); }
};

TEST_F(BackdropFixture, ScreenColumnsShowTheBackdropShiftedByTheOffset) {
  view.backdropOffset = 100;
  draw(0);
  EXPECT_EQ(pixelOf(*backBuffer, 0, 0), backdropIndex(100));
  EXPECT_EQ(pixelOf(*backBuffer, 539, 479), backdropIndex(639));
  EXPECT_EQ(pixelOf(*backBuffer, 540, 0), backdropIndex(0));
  EXPECT_EQ(pixelOf(*backBuffer, 639, 479), backdropIndex(99));
  for (std::int32_t offset : {0, 640}) {
    view.backdropOffset = offset;
    draw(0);
    EXPECT_EQ(pixelOf(*backBuffer, 0, 0), backdropIndex(0)) << offset;
    EXPECT_EQ(pixelOf(*backBuffer, 639, 200), backdropIndex(639)) << offset;
  }
}

TEST_F(BackdropFixture, TimeAddsUpUntilAWholePixelIsDue) {
  view.backdropOffset = 100;
  clock.advance(50);
  // The step is elapsed * speed / 50 in whole pixels: 50 * 3 / 50 = 3 takes the offset from 100 to
  // 97.
  draw(3);
  EXPECT_EQ(view.backdropOffset, 97);
  EXPECT_EQ(view.lastScrollAt, 50);
  // Calls 10 ms apart: a step of 0 keeps the mark, so every second call moves by 1.
  const std::int32_t expected[] = {97, 96, 96, 95, 95, 94};
  for (std::int32_t offset : expected) {
    clock.advance(10);
    draw(3);
    EXPECT_EQ(view.backdropOffset, offset);
  }
  // The mark moved only with the whole steps, at 70, 90 and 110. What 20 * 3 / 50 leaves over
  // beyond 1 pixel is dropped each time.
  EXPECT_EQ(view.lastScrollAt, 110);
}

TEST_F(BackdropFixture, ASpeedOfZeroOrAPausedClockNeverMoves) {
  view.backdropOffset = 100;
  clock.advance(5000);
  draw(0);
  EXPECT_EQ(view.backdropOffset, 100);
  EXPECT_EQ(view.lastScrollAt, 0);
  // The draw at speed 0 left the mark at 0, so the full 5000 ms count here: a step of 300 takes
  // 100 to -200, which becomes 639.
  draw(3);
  EXPECT_EQ(view.backdropOffset, 639);  // one large step, brought back into range
  gameClock.pause();
  const std::int32_t mark = view.lastScrollAt;
  clock.advance(5000);
  draw(3);
  EXPECT_EQ(view.backdropOffset, 639);
  EXPECT_EQ(view.lastScrollAt, mark);
}

struct WrapCase {
  std::int32_t offset;
  std::int32_t elapsed;  // with speed 1: the step is elapsed / 50
  std::int32_t after;
};

class BackdropWraps : public BackdropFixture, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BackdropWraps, DropTheRestOfAStepThatCrossesTheEdge) {
  view.backdropOffset = GetParam().offset;
  clock.advance(static_cast<std::uint32_t>(GetParam().elapsed));
  draw(1);
  EXPECT_EQ(view.backdropOffset, GetParam().after);
}

// Landing exactly on 0 is kept. Results of -1 and -3 both become 639, not 639 and 637, and so does
// a step of 40000000.
INSTANTIATE_TEST_SUITE_P(Backdrop, BackdropWraps,
                         ::testing::Values(WrapCase{1, 50, 0}, WrapCase{1, 100, 639},
                                           WrapCase{2, 250, 639}, WrapCase{0, 50, 639},
                                           WrapCase{640, 50, 639}, WrapCase{300, 2000000000, 639}));

}  // namespace

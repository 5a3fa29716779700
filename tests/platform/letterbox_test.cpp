/*
 * Checks how the 640 by 480 game picture is placed in an output and how points travel between
 * window and picture. Tables of sizes go through pictureRect and windowedSize, and the mapping
 * tests build a PictureMapping from a window size and an output size, then call toGame and
 * toWindow on it. The two sizes differ on high-density screens, where one window point covers
 * several output pixels. Expected values are worked out by hand, so a change of rounding shows up
 * here.
 */
#include "platform/letterbox.h"

#include <gtest/gtest.h>

#include "tests/support/value_printers.h"

namespace {

using platform::PictureMapping;
using platform::PixelPoint;
using platform::PixelRect;
using platform::PixelSize;

// The scale is the smaller of the two whole quotients: 1920x1080 gives 1920/640 = 3 and 1080/480 =
// 2, so the picture is 1280x960 with borders of 320 and 60. Odd leftovers round down, as 1279x959
// leaves 639 and 479 and starts at 319, 239. Below 640x480 no whole multiple fits, so 500x480
// becomes 500 wide and 500*3/4 = 375 high, starting at (480-375)/2 = 52.
TEST(PictureRect, TheLargestWholeMultipleThatFitsIsCentredAndSmallOutputsGetAFourByThreeFit) {
  struct Case {
    PixelSize output;
    PixelRect picture;
  };
  const Case cases[] = {
      {{640, 480}, {0, 0, 640, 480}},
      {{800, 600}, {80, 60, 640, 480}},
      {{1280, 960}, {0, 0, 1280, 960}},
      {{1920, 1080}, {320, 60, 1280, 960}},
      {{2560, 1440}, {320, 0, 1920, 1440}},
      {{3840, 2160}, {640, 120, 2560, 1920}},
      {{1279, 959}, {319, 239, 640, 480}},
      {{320, 240}, {0, 0, 320, 240}},
      {{500, 480}, {0, 52, 500, 375}},
      {{640, 300}, {120, 0, 400, 300}},
      {{0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.output.width << "x" << c.output.height);
    EXPECT_EQ(platform::pictureRect(c.output), c.picture);
  }
}

// Fill drops the whole-multiple rule, so one side always touches the output: 1080 high gives
// 1080*4/3 = 1440 wide and side borders of 240, while 1000x1000 is bound by its width and gets 125
// above and below.
TEST(PictureRect, FillingTakesTheLargestFourByThreeArea) {
  struct Case {
    PixelSize output;
    PixelRect picture;
  };
  const Case cases[] = {
      {{1920, 1080}, {240, 0, 1440, 1080}}, {{1000, 750}, {0, 0, 1000, 750}},
      {{1280, 960}, {0, 0, 1280, 960}},     {{1000, 1000}, {0, 125, 1000, 750}},
      {{320, 240}, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.output.width << "x" << c.output.height);
    EXPECT_EQ(platform::pictureRect(c.output, platform::ScaleMode::Fill), c.picture);
  }
  // Window points map onto the filled picture.
  const platform::PictureMapping mapping({1920, 1080}, {1920, 1080}, platform::ScaleMode::Fill);
  EXPECT_EQ(mapping.toGame(240, 0).x, 0);
  // Scaled by 640/1440 after the border is taken off: (960-240)*640/1440 = 320 and 540*480/1080 =
  // 240.
  EXPECT_EQ(mapping.toGame(960, 540), (PixelPoint{320, 240}));
}

// An exact fit counts as fitting, so 1280x960 keeps the double size. 1366x738 is too low for 960
// lines and falls back to 640x480, and 600x400 is smaller than the game, leaving 400*4/3 = 533 by
// 400.
TEST(WindowedSize, TwiceTheGameUnlessTheScreenIsSmaller) {
  struct Case {
    PixelSize usable;
    PixelSize window;
  };
  const Case cases[] = {
      {{3840, 2160}, {1280, 960}}, {{1920, 1050}, {1280, 960}}, {{1366, 738}, {640, 480}},
      {{1280, 960}, {1280, 960}},  {{600, 400}, {533, 400}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::windowedSize(c.usable), c.window);
  }
}

// The shrunken case fixes the rounding: point 160 in a 320-wide window gives 321, not 320, which
// matches taking the middle of the window pixel, 160.5*2 = 321. Clamping works on each axis
// separately, so (1700, 500) gives (1700-320)/2 = 690, cut to 639, while y stays (500-60)/2 = 220.
TEST(PictureMapping, WindowPointsBecomeGamePixelsClampedToThePicture) {
  struct Case {
    PixelSize window;
    PixelSize output;
    PixelPoint point;
    PixelPoint game;
  };
  const Case cases[] = {
      // Exactly the game's size.
      {{640, 480}, {640, 480}, {0, 0}, {0, 0}},
      {{640, 480}, {640, 480}, {639, 479}, {639, 479}},
      // Twice the size: two window pixels to a game pixel.
      {{1280, 960}, {1280, 960}, {3, 2}, {1, 1}},
      {{1280, 960}, {1280, 960}, {1279, 959}, {639, 479}},
      // Borders of 80 and 60 around the picture: points over them clamp to its edge.
      {{800, 600}, {800, 600}, {0, 0}, {0, 0}},
      {{800, 600}, {800, 600}, {79, 59}, {0, 0}},
      {{800, 600}, {800, 600}, {80, 60}, {0, 0}},
      {{800, 600}, {800, 600}, {400, 300}, {320, 240}},
      {{800, 600}, {800, 600}, {799, 599}, {639, 479}},
      {{800, 600}, {800, 600}, {-50, 700}, {0, 479}},
      // Wide screen: twice the size between borders of 320 and 60.
      {{1920, 1080}, {1920, 1080}, {320 + 200, 60 + 100}, {100, 50}},
      {{1920, 1080}, {1920, 1080}, {1700, 500}, {639, 220}},
      // A window smaller than the game: the picture is shrunk.
      {{320, 240}, {320, 240}, {160, 120}, {321, 241}},
      // High density: the window counts in points, the output in pixels twice as fine.
      {{960, 540}, {1920, 1080}, {160 + 100, 30 + 50}, {100, 50}},
      {{960, 540}, {1920, 1080}, {100, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.window.width << "x" << c.window.height << " at "
                                      << c.point.x << "," << c.point.y);
    EXPECT_EQ(PictureMapping(c.window, c.output).toGame(c.point.x, c.point.y), c.game);
  }
}

// The round trip can hold because these sizes give each game pixel at least one window point; in a
// smaller window several game pixels would share one. The odd strides of 7 and 3 reach both odd
// and even coordinates.
TEST(PictureMapping, PuttingTheCursorOnAGamePixelFindsThatPixelAgain) {
  struct Case {
    PixelSize window;
    PixelSize output;
  };
  const Case cases[] = {{{640, 480}, {640, 480}},
                        {{800, 600}, {800, 600}},
                        {{1920, 1080}, {1920, 1080}},
                        {{1024, 768}, {1024, 768}},
                        {{960, 540}, {1920, 1080}}};
  for (const Case& c : cases) {
    const PictureMapping mapping(c.window, c.output);
    for (std::int32_t y = 0; y < 480; y += 7) {
      for (std::int32_t x = 0; x < 640; x += 3) {
        const PixelPoint point = mapping.toWindow(x, y);
        // A fatal check, so a broken mapping reports one pixel instead of thousands.
        ASSERT_EQ(mapping.toGame(point.x, point.y), (PixelPoint{x, y}))
            << c.window.width << "x" << c.window.height;
      }
    }
  }
}

TEST(PictureMapping, ThePointForAGamePixelLiesOnThePicture) {
  const PictureMapping mapping({800, 600}, {800, 600});
  EXPECT_EQ(mapping.toWindow(0, 0), (PixelPoint{80, 60}));
  EXPECT_EQ(mapping.toWindow(639, 240), (PixelPoint{719, 300}));
}

TEST(PictureMapping, AnEmptyWindowMapsEverythingToTheOrigin) {
  const PictureMapping mapping({0, 0}, {0, 0});
  EXPECT_EQ(mapping.toGame(10, 10), (PixelPoint{0, 0}));
}

}  // namespace

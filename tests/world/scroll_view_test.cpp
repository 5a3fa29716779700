/*
 * Checks that a scroll view projects world x the shorter way round a 1280-wide world and wraps the
 * camera's x into it.
 */
#include "world/scroll_view.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ScrollView, ProjectsTheShorterWayRoundTheWorld) {
  struct Case {
    std::int32_t cameraX, worldX, screenX;
  };
  // Camera 1000 sees world 100 at -900, or 380 the other way round, hence 320 + 380 = 700.
  const Case cases[] = {
      {0, 0, 320},      {0, 640, 960},     {0, 641, -319},    {0, 1279, 319},
      {1000, 100, 700}, {1000, 360, -320}, {1000, 361, -319}, {640, 0, -320},
  };
  for (const Case& c : cases) {
    ScrollView view;
    view.cameraX = c.cameraX;
    EXPECT_EQ(view.toScreenX(c.worldX), c.screenX) << c.cameraX << " " << c.worldX;
  }
}

TEST(ScrollView, FollowPutsTheCameraOnAWrappedX) {
  ScrollView view;
  EXPECT_EQ(view.cameraX, 0);
  view.follow(700);
  EXPECT_EQ(view.cameraX, 700);
  view.follow(-5);
  EXPECT_EQ(view.cameraX, 1275);
  view.follow(1280);
  EXPECT_EQ(view.cameraX, 0);
  EXPECT_EQ(view.backdropOffset, 0);
  EXPECT_EQ(view.lastScrollAt, 0);
}

}  // namespace

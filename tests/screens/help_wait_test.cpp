// A help page waits for the next message, at most 100 ms, instead of spinning; a key still
// turns the page at once.
#include <gtest/gtest.h>

#include "platform/virtual_key.h"
#include "tests/screens/flow_rig.h"

namespace {

constexpr std::uint32_t kLongestWait = 100;

struct HelpWait : flowtest::FlowRig {
  void enterHelp() {
    reachStartMenu();
    menuController.routeKey('H', false);
    tickScreen();
    ASSERT_EQ(currentScreen, Help);
    // Messages left in the queue would end the next wait early, so they are handled here before a
    // test starts to measure.
    dispatchWaiting();  // the cursor moves the flow made
  }
};

TEST_F(HelpWait, AQuietTickWaitsAtMost100Ms) {
  enterHelp();
  // The test never moves the clock itself, so the difference is the time spent inside the tick.
  const std::uint32_t before = clock.now();
  const int pumps = window.pumpCount();
  tickScreen();
  EXPECT_EQ(clock.now() - before, kLongestWait);
  EXPECT_EQ(window.pumpCount(), pumps + 1) << "one wait, not a spin of pumps";
  EXPECT_EQ(currentScreen, Help);
  EXPECT_EQ(helpPage, 0);
}

TEST_F(HelpWait, AKeyEndsTheWaitAndTurnsThePageAtTheNextTick) {
  enterHelp();
  // The key is only queued here: the first tick stops waiting without handling it, so the page is
  // still 0. dispatchWaiting routes it, and the tick after that turns the page.
  window.scriptKeyDown('A');
  const std::uint32_t before = clock.now();
  tickScreen();
  EXPECT_EQ(clock.now(), before) << "the key ended the wait at once";
  EXPECT_EQ(helpPage, 0);
  dispatchWaiting();
  tickScreen();
  EXPECT_EQ(helpPage, 1);
  EXPECT_EQ(shownIndex(), pictureIndex("Help001.bmp"));
}

TEST_F(HelpWait, TheTickThatLeavesHelpDoesNotWait) {
  enterHelp();
  menuController.routeKey(platform::kKeyEscape, false);
  const std::uint32_t before = clock.now();
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(clock.now(), before);
}

TEST_F(HelpWait, APausedGameSeenInHelpResumesWithNoGameTimeLost) {
  startGame();
  menuController.routeKey(platform::kKeyF1, false);
  ASSERT_TRUE(gamePaused);
  // The way into help is set by hand because a paused game takes no key but F1, so no key press
  // could ask for this screen.
  menuChoice = Help;
  screenDone = 1;
  tickScreen();
  ASSERT_EQ(currentScreen, Help);
  const std::int32_t gameTime = gameClock.elapsed();
  ticks(20);  // two seconds of waiting on the page
  EXPECT_EQ(gameClock.elapsed(), gameTime) << "the game stays paused while help waits";
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
  EXPECT_FALSE(gamePaused);
}

}  // namespace

#include "desktop/score_keeper.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/screen_flow.h"
#include "settings/best_score.h"
#include "tests/support/game_globals.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"
#include "world/object_table.h"

namespace {

// The screen and the player record are the game's globals; each case starts and ends with
// them fresh.
class ScoreKeeperTest : public testsupport::GlobalsTest {
 protected:
  // A game that scores points and ends on the start menu.
  static std::optional<std::string> playAndEnd(ScoreKeeper& keeper, std::int32_t points) {
    currentScreen = StartMenu;
    keeper.watch();
    currentScreen = Playing;
    playerRecord.reset();
    keeper.watch();
    playerRecord.addScore(points);
    EXPECT_FALSE(keeper.watch());
    currentScreen = StartMenu;
    return keeper.watch();
  }
};

TEST(ScoreNote, SaysHowTheGameEndedWithTheScoreAndTheBest) {
  EXPECT_EQ(scoreNote(false, 105, 150), "GAME OVER  SCORE 105  BEST 150");
  EXPECT_EQ(scoreNote(true, 150, 120), "LEVEL CLEARED  SCORE 150  BEST 150");
}

TEST_F(ScoreKeeperTest, OnlyTheEndOfAGameGivesANoteOnce) {
  ScoreKeeper keeper("");
  currentScreen = Playing;
  EXPECT_FALSE(keeper.watch());
  currentScreen = Help;  // help from a paused game is no end
  EXPECT_FALSE(keeper.watch());
  currentScreen = Playing;
  EXPECT_FALSE(keeper.watch());
  currentScreen = StartMenu;
  // An empty table has no enemies left: the level was cleared.
  EXPECT_EQ(keeper.watch(), "LEVEL CLEARED  SCORE 0  BEST 0");
  EXPECT_FALSE(keeper.watch());
}

TEST_F(ScoreKeeperTest, TheBestScoreIsKeptInItsFileAcrossRuns) {
  testsupport::TempDir dir;
  const std::string file = (dir.path() / "data" / "best-score").string();
  {
    ScoreKeeper keeper(file);
    EXPECT_EQ(playAndEnd(keeper, 150), "LEVEL CLEARED  SCORE 150  BEST 150");
    EXPECT_EQ(playAndEnd(keeper, 105), "LEVEL CLEARED  SCORE 105  BEST 150");
  }
  std::string report;
  EXPECT_EQ(settings::loadBestScore(file, report), 150);
  ScoreKeeper again(file);
  EXPECT_EQ(again.best(), 150);
}

TEST_F(ScoreKeeperTest, ADamagedFileCountsAsNoBestScore) {
  testsupport::TempDir dir;
  dir.write("best-score", "lots\n");
  testsupport::StderrCapture capture;
  ScoreKeeper keeper((dir.path() / "best-score").string());
  const std::string said = capture.take();
  EXPECT_EQ(keeper.best(), 0);
  EXPECT_NE(said.find("best-score"), std::string::npos) << said;
  EXPECT_EQ(playAndEnd(keeper, 30), "LEVEL CLEARED  SCORE 30  BEST 30");
}

}  // namespace

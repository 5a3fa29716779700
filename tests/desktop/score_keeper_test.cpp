#include "desktop/score_keeper.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "screens/score_lines.h"
#include "screens/screen_flow.h"
#include "tests/support/game_globals.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_dir.h"
#include "world/object_table.h"

namespace {

using settings::Rules;

// 2026-12-21 12:00 UTC, a day in every time zone's reach of the same date... near enough: the
// tests compare with dayOf of the same moment.
constexpr std::time_t kToday = 1797854400;

// The screen, the rules, the level and the player record are the game's globals; each case
// starts and ends with them fresh.
class ScoreKeeperTest : public testsupport::GlobalsTest {
 protected:
  static ScoreKeeper keeper(const std::string& table, const std::string& old = "") {
    return ScoreKeeper({table, {}, old}, "alice", [] { return kToday; });
  }

  // A game that scores points, reaches a level and is entered under the name given.
  static std::optional<GameEnd> playAndEnd(ScoreKeeper& keeper, std::int32_t points,
                                           std::int32_t reached = kFirstLevel,
                                           const std::string& name = "alice") {
    currentScreen = Playing;
    playerRecord.reset();
    keeper.watch();
    playerRecord.addScore(points);
    level = reached;
    currentScreen = NameEntry;
    // A game that enters the table goes to the name entry, and says nothing over the menu.
    EXPECT_FALSE(keeper.watch());
    return keeper.enter(name, {});
  }
};

TEST(ScoreNote, SaysHowTheGameEndedAndFitsThePicture) {
  struct Case {
    GameEnd end;
    const char* note;
  };
  const Case cases[] = {
      {{false, false, Rules::Classic, 105, 0, 150}, "GAME OVER  SCORE 105  BEST 150"},
      // Once cut off at both edges of the picture.
      {{true, false, Rules::Classic, 150, 0, 150}, "CLEARED  SCORE 150  BEST 150"},
      {{false, false, Rules::Classic, 105, 3, 150}, "GAME OVER  SCORE 105  3RD PLACE"},
      {{true, false, Rules::Classic, 150, 1, 150}, "CLEARED  SCORE 150  1ST PLACE"},
      {{false, false, Rules::Extended, 1234, 10, 5000}, "GAME OVER  SCORE 1234  10TH PLACE"},
      {{false, false, Rules::Extended, 123456, 10, 123456}, "GAME OVER  123456  10TH PLACE"},
      // Left by Esc, the game did not end by itself.
      {{false, true, Rules::Classic, 0, 0, 150}, "GAME ENDED  SCORE 0  BEST 150"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scoreNote(c.end), c.note);
    EXPECT_LE(scoreNote(c.end).size(), kNoteColumnsMax);
  }
  const std::pair<std::int32_t, const char*> places[] = {
      {1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},   {10, "10TH"},
      {11, "11TH"}, {12, "12TH"}, {13, "13TH"}, {21, "21ST"}, {22, "22ND"}};
  for (const auto& [place, name] : places) {
    EXPECT_EQ(placeName(place), name);
  }
}

TEST_F(ScoreKeeperTest, OnlyTheEndOfAGameCountsAndOnce) {
  ScoreKeeper scores = keeper("");
  currentScreen = Playing;
  EXPECT_FALSE(scores.watch());
  currentScreen = Help;  // help from a paused game is no end
  EXPECT_FALSE(scores.watch());
  currentScreen = Playing;
  playerRecord.addScore(30);
  EXPECT_FALSE(scores.watch());
  currentScreen = StartMenu;
  const std::optional<GameEnd> end = scores.watch();
  ASSERT_TRUE(end);
  // An empty table has no enemies left: the level was cleared.
  EXPECT_TRUE(end->levelCleared);
  // A game that went straight to the start menu did not enter the table.
  EXPECT_EQ(end->place, 0);
  EXPECT_EQ(end->best, 30);
  EXPECT_TRUE(scores.scores().table(Rules::Classic).empty());
  EXPECT_FALSE(scores.watch());
}

TEST_F(ScoreKeeperTest, EachRulesKeepsItsTableInTheFileAcrossRuns) {
  testsupport::TempDir dir;
  const std::string file = (dir.path() / "data" / "best-scores").string();
  {
    ScoreKeeper scores = keeper(file);
    EXPECT_EQ(playAndEnd(scores, 150)->place, 1);
    const std::optional<GameEnd> second = playAndEnd(scores, 105);
    EXPECT_EQ(second->place, 2);
    EXPECT_EQ(second->best, 150);
    chooseExtended(1);
    const std::optional<GameEnd> extended = playAndEnd(scores, 412, 3);
    EXPECT_EQ(extended->rules, Rules::Extended);
    EXPECT_EQ(extended->place, 1);
  }
  ScoreKeeper again = keeper(file);
  const auto& classic = again.scores().table(Rules::Classic);
  ASSERT_EQ(classic.size(), 2u);
  EXPECT_EQ(classic[0], (settings::ScoreEntry{150, 1, settings::dayOf(kToday), "alice", {}}));
  EXPECT_EQ(classic[1].score, 105);
  ASSERT_EQ(again.scores().table(Rules::Extended).size(), 1u);
  EXPECT_EQ(again.scores().table(Rules::Extended)[0].level, 3);
}

TEST_F(ScoreKeeperTest, TheOldBestScoreMovesIntoTheTableOnce) {
  struct Case {
    const char* old;
    Rules rules;
    std::int32_t level;
  };
  // A classic game never scores past 150; an extended level is worth 160.
  const Case cases[] = {{"150\n", Rules::Classic, 1}, {"412\n", Rules::Extended, 3}};
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("best-score", c.old);
    const std::string old = (dir.path() / "best-score").string();
    const std::string table = (dir.path() / "best-scores").string();
    // Written a year before, the day it keeps.
    const std::time_t written = kToday - 365 * 24 * 3600;
    const utimbuf times{written, written};
    ASSERT_EQ(::utime(old.c_str(), &times), 0);
    {
      ScoreKeeper scores = keeper(table, old);
      ASSERT_EQ(scores.scores().table(c.rules).size(), 1u) << c.old;
      EXPECT_EQ(
          scores.scores().table(c.rules)[0],
          (settings::ScoreEntry{std::stoi(c.old), c.level, settings::dayOf(written), "alice", {}}));
    }
    EXPECT_FALSE(std::filesystem::exists(old)) << c.old;
  }
}

// A game of no points is never a best game; one left by Esc says so, one lost says it is over.
TEST_F(ScoreKeeperTest, AGameOfNoPointsNeverEntersAndAGameLeftSaysItEnded) {
  ScoreKeeper scores = keeper("");
  // Raiders are left: the level is not cleared.
  populateLevel();
  EXPECT_EQ(scores.placeFor(Rules::Classic, 0), 0);
  EXPECT_EQ(scores.placeFor(Rules::Classic, 1), 1);
  const std::optional<GameEnd> left = playAndEnd(scores, 0);
  ASSERT_TRUE(left);
  EXPECT_EQ(left->place, 0);
  EXPECT_TRUE(left->endedByPlayer);
  EXPECT_TRUE(scores.scores().table(Rules::Classic).empty());
  EXPECT_EQ(scoreNote(*left).rfind("GAME ENDED", 0), 0u) << scoreNote(*left);
  // The last ship lost: the record has none in reserve.
  currentScreen = Playing;
  scores.watch();
  playerRecord.reset();
  playerRecord.addScore(12);
  while (playerRecord.getShips() >= 0) {
    while (playerRecord.getShields() > 0) {
      playerRecord.shieldHit();
    }
    playerRecord.shipLost();
  }
  currentScreen = StartMenu;
  const std::optional<GameEnd> lost = scores.watch();
  ASSERT_TRUE(lost);
  EXPECT_FALSE(lost->endedByPlayer);
  EXPECT_EQ(scoreNote(*lost).rfind("GAME OVER", 0), 0u) << scoreNote(*lost);
}

// The keeper is the screens' score board: the name given, the game's recording beside the
// table, and its replay; a recording that does not play is kept aside and not offered again.
TEST_F(ScoreKeeperTest, TheBoardKeepsTheNameGivenAndTheRecordingForItsReplay) {
  testsupport::TempDir dir;
  const std::string table = (dir.path() / "best-scores").string();
  const std::string recordings = (dir.path() / "recordings").string();
  ScoreKeeper scores({table, recordings, {}}, "alice", [] { return kToday; });
  EXPECT_EQ(scores.offeredName(), "alice");
  std::string played;
  bool playable = true;
  scores.setRecordings([] { return std::string("the game's bytes"); },
                       [&](const std::string& bytes, std::string& problem) {
                         played = bytes;
                         problem = "made by another version";
                         return playable;
                       });
  currentScreen = Playing;
  playerRecord.addScore(40);
  level = 2;
  currentScreen = NameEntry;
  EXPECT_EQ(scores.enterGame("Z a/p"), 1);
  const settings::ScoreEntry& entry = scores.scores().table(Rules::Classic)[0];
  EXPECT_EQ(entry.name, "Zap");
  EXPECT_EQ(entry.level, 2);
  EXPECT_FALSE(entry.recording.empty());
  ASSERT_TRUE(scores.canReplay(Rules::Classic, 0));
  EXPECT_FALSE(scores.canReplay(Rules::Classic, 1));
  EXPECT_FALSE(scores.canReplay(Rules::Extended, 0));
  EXPECT_TRUE(scores.replay(Rules::Classic, 0));
  EXPECT_EQ(played, "the game's bytes");
  playable = false;
  testsupport::StderrCapture capture;
  EXPECT_FALSE(scores.replay(Rules::Classic, 0));
  const std::string said = capture.take();
  EXPECT_NE(said.find("made by another version"), std::string::npos) << said;
  EXPECT_FALSE(scores.canReplay(Rules::Classic, 0));
  EXPECT_TRUE(std::filesystem::exists(scores.store().recordingPath(entry) + ".bad"));
}

TEST_F(ScoreKeeperTest, ADamagedTableCountsAsEmptyWithOneLine) {
  testsupport::TempDir dir;
  dir.write("best-scores", "classic lots\n");
  testsupport::StderrCapture capture;
  ScoreKeeper scores = keeper((dir.path() / "best-scores").string());
  const std::string said = capture.take();
  EXPECT_TRUE(scores.scores().table(Rules::Classic).empty());
  EXPECT_NE(said.find("best-scores"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_EQ(playAndEnd(scores, 30)->place, 1);
  // The damaged file is kept beside the new table, not lost with the first game.
  std::ifstream kept(dir.path() / "best-scores.bad");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "classic lots\n");
  EXPECT_EQ(keeper((dir.path() / "best-scores").string()).scores().table(Rules::Classic).size(),
            1u);
}

}  // namespace

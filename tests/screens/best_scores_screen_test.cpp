#include "screens/best_scores_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/virtual_key.h"
#include "screens/attract_loop.h"
#include "screens/name_entry_screen.h"
#include "screens/score_board.h"
#include "screens/score_lines.h"
#include "tests/screens/flow_rig.h"

namespace {

using settings::Rules;

// The shell's board as the screens see it: a table in memory, the names given and the rows
// asked to play again.
class FakeBoard : public ScoreBoard {
 public:
  const settings::BestScores& scores() const override { return table; }
  std::int32_t placeFor(Rules rules, std::int32_t score) override {
    return score > 0 ? table.placeFor(rules, score) : 0;
  }
  std::string offeredName() const override { return "alice"; }
  std::int32_t enterGame(const std::string& name) override {
    names.push_back(name);
    return table.enter(static_cast<Rules>(playRules),
                       {playerRecord.getScore(), level, "2026-12-21", name, {}});
  }
  bool canReplay(Rules rules, std::int32_t row) const override {
    return recorded.count({static_cast<std::int32_t>(rules), row}) > 0;
  }
  bool replay(Rules rules, std::int32_t row) override {
    replayed.push_back({static_cast<std::int32_t>(rules), row});
    return true;
  }

  settings::BestScores table;
  std::vector<std::string> names;
  std::set<std::pair<std::int32_t, std::int32_t>> recorded;
  std::vector<std::pair<std::int32_t, std::int32_t>> replayed;
};

struct ScoreScreens : flowtest::FlowRig {
  void SetUp() override {
    FlowRig::SetUp();
    scoreBoard = &board;
  }

  // A game of these points, ended by Esc with ships in reserve.
  void playAndLeave(std::int32_t points) {
    startGame();
    playerRecord.addScore(points);
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
  }

  static void key(platform::VirtualKey pressed, bool repeat = false) {
    menuController.routeKey(pressed, false, repeat);
  }

  static void click(std::int32_t x, std::int32_t y) {
    const std::uint32_t position =
        static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16);
    menuController.routeMouseDown(position);
    menuController.routeMouseUp(position);
  }

  void fillTables() {
    for (std::int32_t rules = 0; rules < settings::kRulesCount; ++rules) {
      for (std::int32_t i = 0; i < 3; ++i) {
        board.table.enter(static_cast<Rules>(rules),
                          {100 * (rules + 1) - i, 1, "2026-12-21", "pilot", {}});
      }
    }
  }

  FakeBoard board;
};

TEST_F(ScoreScreens, AGameThatEntersAsksForTheNameAndOthersGoToTheMenu) {
  struct Case {
    const char* what;
    bool withBoard;
    std::int32_t points;
    ScreenState next;
  };
  const Case cases[] = {
      {"points and a board", true, 12, NameEntry},
      {"no points", true, 0, StartMenu},
      {"no board (the flow alone)", false, 12, StartMenu},
  };
  for (const Case& c : cases) {
    scoreBoard = c.withBoard ? &board : nullptr;
    playAndLeave(c.points);
    EXPECT_EQ(currentScreen, c.next) << c.what;
    if (c.next == NameEntry) {
      EXPECT_EQ(nameEntry.name, "alice") << c.what;
      // Left by Esc with ships still in reserve.
      EXPECT_EQ(nameEntry.heading, "GAME ENDED  12  1ST PLACE") << c.what;
      EXPECT_EQ(shownIndex(), pictureIndex("NameEntry.bmp")) << c.what;
      key(platform::kKeyReturn);
      tickScreen();
    }
    enterScreen(MakerLogo);
  }
  EXPECT_EQ(board.names, (std::vector<std::string>{"alice"}));
}

TEST_F(ScoreScreens, TheNameIsTypedOrPickedAndEntersTheGameUnderIt) {
  playAndLeave(40);
  ASSERT_EQ(currentScreen, NameEntry);
  // The first letter typed takes the offered name's place.
  key('Z');
  key('A');
  key(platform::kKeyBackspace);
  key(platform::kKeyNumpad0 + 7);
  EXPECT_EQ(nameEntry.name, "Z7");
  // The picker: right twice is C, down once is M; Space picks.
  key(platform::kKeyRight);
  key(platform::kKeyRight);
  key(platform::kKeyDown);
  EXPECT_EQ(nameEntryCellLabel(nameEntry.cell), "M");
  key(platform::kKeySpace);
  EXPECT_EQ(nameEntry.name, "Z7M");
  // Left from the first cell goes round to END; up from A reaches the last row.
  nameEntry.cell = 0;
  key(platform::kKeyLeft);
  EXPECT_EQ(nameEntryCellLabel(nameEntry.cell), kEndCell);
  nameEntry.cell = 0;
  key(platform::kKeyUp);
  EXPECT_EQ(nameEntryCellLabel(nameEntry.cell), "4");
  // A click or tap on a cell picks it.
  const std::int32_t at = nameEntryCellAt(95, 234);
  EXPECT_EQ(nameEntryCellLabel(at), "A");
  click(95, 234);
  EXPECT_EQ(nameEntry.name, "Z7MA");
  for (int i = 0; i < 20; ++i) {
    key('Q');
  }
  EXPECT_EQ(nameEntry.name.size(), settings::kNameLengthMax);
  for (int i = 0; i < 12; ++i) {
    key(platform::kKeyDelete);
  }
  EXPECT_EQ(nameEntry.name, "Z7MA");
  // END, picked by a click, enters the game; the screen after shows its table, its row marked.
  std::int32_t end = 0;
  while (nameEntryCellLabel(end) != kEndCell) {
    ++end;
  }
  menuController.releaseHeld();
  nameEntry.cell = end;
  key(platform::kKeySpace);
  tickScreen();
  EXPECT_EQ(board.names, (std::vector<std::string>{"Z7MA"}));
  EXPECT_EQ(currentScreen, BestScoresScreen);
  EXPECT_EQ(bestScoresView.marked, 0);
  EXPECT_EQ(shownIndex(), pictureIndex("BestScores.bmp"));
}

// A pad or the page's touch buttons pick the letters: their steering moves along them, their
// fire picks one, their end enters the game; their keys type nothing themselves.
TEST_F(ScoreScreens, APadOrTouchPicksTheLettersAndEnters) {
  playAndLeave(40);
  ASSERT_EQ(currentScreen, NameEntry);
  key(platform::kKeyPadRight);
  key(platform::kKeyPadA);
  key(platform::kKeyTouchDown);
  key(platform::kKeyTouchFire);
  // B on the pad is play's bomb: it types nothing here.
  key(platform::kKeyPadB);
  EXPECT_EQ(nameEntry.name, "BL");
  key(platform::kKeyTouchEnd);
  tickScreen();
  EXPECT_EQ(board.names, (std::vector<std::string>{"BL"}));
  EXPECT_EQ(currentScreen, BestScoresScreen);
  // The pad's left shoulder opens the table from the start menu; the page's fire replays.
  board.recorded = {{0, 0}};
  key(platform::kKeyPadBack);
  tickScreen();
  ASSERT_EQ(currentScreen, StartMenu);
  key(platform::kKeyPadLeftShoulder);
  tickScreen();
  ASSERT_EQ(currentScreen, BestScoresScreen);
  key(platform::kKeyTouchFire);
  tickScreen();
  EXPECT_EQ(board.replayed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}}));
}

TEST_F(ScoreScreens, AnEmptyNameEntersTheOfferedOne) {
  playAndLeave(40);
  for (int i = 0; i < 8; ++i) {
    key(platform::kKeyBackspace);
  }
  EXPECT_TRUE(nameEntry.name.empty());
  key(platform::kKeyEscape);
  tickScreen();
  EXPECT_EQ(board.names, (std::vector<std::string>{"alice"}));
}

TEST_F(ScoreScreens, TheStartMenuShowsEveryRulesTableAndAnyOtherKeyGoesBack) {
  fillTables();
  reachStartMenu();
  key('B');
  tickScreen();
  ASSERT_EQ(currentScreen, BestScoresScreen);
  EXPECT_EQ(shownIndex(), pictureIndex("BestScores.bmp"));
  EXPECT_EQ(bestScoresView.rules, Rules::Classic);
  // Right goes through every rules' table and round again; left back.
  std::set<std::int32_t> seen;
  for (std::int32_t i = 0; i < settings::kRulesCount; ++i) {
    seen.insert(static_cast<std::int32_t>(bestScoresView.rules));
    key(platform::kKeyRight);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(settings::kRulesCount));
  EXPECT_EQ(bestScoresView.rules, Rules::Classic);
  key(platform::kKeyLeft);
  EXPECT_EQ(static_cast<std::int32_t>(bestScoresView.rules), settings::kRulesCount - 1);
  // The arrows on the picture turn the tables too.
  click(20, 79);
  EXPECT_EQ(static_cast<std::int32_t>(bestScoresView.rules), settings::kRulesCount - 2);
  click(620, 79);
  EXPECT_EQ(static_cast<std::int32_t>(bestScoresView.rules), settings::kRulesCount - 1);
  // Down stops at the last game of the table.
  for (int i = 0; i < 5; ++i) {
    key(platform::kKeyDown);
  }
  EXPECT_EQ(bestScoresView.chosen, 2);
  key(platform::kKeyUp);
  EXPECT_EQ(bestScoresView.chosen, 1);
  tickScreen();
  EXPECT_EQ(currentScreen, BestScoresScreen);
  // A key held from before means nothing; any other key goes back.
  key('Q', true);
  tickScreen();
  EXPECT_EQ(currentScreen, BestScoresScreen);
  key('Q');
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(shownIndex(), pictureIndex("Start.bmp"));
  // A click away from the rows goes back as well.
  key('B');
  tickScreen();
  click(320, 470);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
}

TEST_F(ScoreScreens, ARowWithARecordingPlaysAgainByKeyOrClick) {
  fillTables();
  board.recorded = {{0, 1}, {0, 2}};
  reachStartMenu();
  key('B');
  tickScreen();
  key(platform::kKeyDown);
  key(platform::kKeyReturn);
  tickScreen();
  // The row at 102 + 2 * 31 is the third.
  click(300, 102 + 2 * 31 + 10);
  tickScreen();
  EXPECT_EQ(board.replayed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 1}, {0, 2}}));
  EXPECT_EQ(currentScreen, BestScoresScreen);
  // A row without one: Enter goes back, as any key.
  key(platform::kKeyUp);
  key(platform::kKeyUp);
  key(platform::kKeyReturn);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  EXPECT_EQ(board.replayed.size(), 2u);
}

// Left alone, the start menu's attract loop shows the title, then the table of the rules in
// force for a while, then goes on to its demo; a key there only returns to the menu.
TEST_F(ScoreScreens, TheAttractLoopShowsTheTableBetweenTheTitleAndTheDemo) {
  fillTables();
  setAttractScoresScreen(BestScoresScreen);
  reachStartMenu();
  for (int tick = 0; tick < 400 && currentScreen == StartMenu; ++tick) {
    tickScreen();
  }
  ASSERT_EQ(currentScreen, TitleLogo);
  for (int tick = 0; tick < 100 && currentScreen == TitleLogo; ++tick) {
    tickScreen();
  }
  ASSERT_EQ(currentScreen, BestScoresScreen);
  EXPECT_EQ(shownIndex(), pictureIndex("BestScores.bmp"));
  EXPECT_EQ(bestScoresView.marked, -1);
  int ticks = 0;
  while (currentScreen == BestScoresScreen && ticks < 100) {
    tickScreen();
    ++ticks;
  }
  // Five seconds of polls a tenth of a second each.
  EXPECT_GE(ticks, 49);
  EXPECT_NE(currentScreen, BestScoresScreen);
  EXPECT_NE(currentScreen, StartMenu);
  setAttractScoresScreen(std::nullopt);
}

TEST(ScoreLines, ListTheGamesInCellsOfTheFont) {
  const std::vector<settings::ScoreEntry> table = {
      {1450, 9, "2026-12-21", "alice", {}},
      {150, 1, "2026-01-05", "bob.smith", {}},
      {150, 12, "2025-07-31", "averyveryverylongname", {}}};
  const std::vector<std::string> lines = scoreLines(table);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 ALICE                  1450",
                                             " 2 BOBSMITH                150",
                                             " 3 AVERYVERYVERYLON        150"}));
  EXPECT_EQ(gameDetails(table[2]), "LEVEL 12  31 JUL 2025");
  const settings::ScoreEntry widest{
      2147483647, settings::kLevelMax, "2026-12-21", "abcdefghijklmnop", {}};
  EXPECT_EQ(scoreLines({widest})[0].size(), kScoreLineColumns);
  EXPECT_EQ(gameEndHeading(false, false, 105, 3), "GAME OVER  105  3RD PLACE");
  EXPECT_EQ(gameEndHeading(true, false, 150, 1), "CLEARED  150  1ST PLACE");
  EXPECT_EQ(gameEndHeading(false, true, 5, 10), "GAME ENDED  5  10TH PLACE");
}

}  // namespace

/*
 * Checks the best-score tables in memory and as text. Games go in through enter, which repairs and
 * ranks them; formatBestScores and parseBestScores turn the tables into lines and back, and
 * saveBestScores and loadBestScores do the same with a file. The rule that ties these together is
 * that whatever enter keeps must read back equal. The reader is strict in return: one bad row
 * makes the whole file count as damaged and leaves the tables empty.
 */
#include "settings/best_scores.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

using settings::BestScores;
using settings::Rules;
using settings::ScoreEntry;

// Day, level and name are within the table's limits by default, so entering such a game changes
// nothing in it.
ScoreEntry game(std::int32_t score, const std::string& name = "pilot", std::int32_t level = 1) {
  return ScoreEntry{score, level, "2026-12-21", name, {}};
}

// Rows are told apart by name because several of the tests enter equal scores.
std::vector<std::string> namesOf(const BestScores& scores, Rules rules) {
  std::vector<std::string> names;
  for (const ScoreEntry& entry : scores.table(rules)) {
    names.push_back(entry.name);
  }
  return names;
}

TEST(BestScores, GamesStandBestFirstAndAnEqualScoreBelowTheEarlierGame) {
  BestScores scores;
  EXPECT_EQ(scores.enter(Rules::Classic, game(105, "first")), 1);
  EXPECT_EQ(scores.enter(Rules::Classic, game(150, "second")), 1);
  // The equal 105 goes below the earlier one, giving 150, 105, 105 and place 3. The 120 that
  // follows then slips in at place 2, and even a score of 0 is kept while there is room.
  EXPECT_EQ(scores.enter(Rules::Classic, game(105, "third")), 3);
  EXPECT_EQ(scores.enter(Rules::Classic, game(120, "fourth")), 2);
  EXPECT_EQ(scores.enter(Rules::Classic, game(0, "fifth")), 5);
  EXPECT_EQ(namesOf(scores, Rules::Classic),
            (std::vector<std::string>{"second", "fourth", "first", "third", "fifth"}));
  // The other rules keep a table of their own.
  EXPECT_TRUE(scores.table(Rules::Extended).empty());
  EXPECT_EQ(scores.enter(Rules::Extended, game(30, "sixth")), 1);
  EXPECT_EQ(scores.table(Rules::Classic).size(), 5u);
}

TEST(BestScores, TheEleventhGameMustBeatTheTenthAndPushesItOut) {
  BestScores scores;
  // Fills the table from 1000 down to 100, so "kept9" holds the tenth place.
  for (std::int32_t i = 0; i < settings::kBestScoresKept; ++i) {
    scores.enter(Rules::Extended, game(1000 - 100 * i, "kept" + std::to_string(i)));
  }
  ASSERT_EQ(scores.table(Rules::Extended).back().score, 100);
  // An equal score ranks below the earlier game, which here would be place 11, so it is turned
  // away with 0.
  EXPECT_EQ(scores.enter(Rules::Extended, game(100, "equal")), 0);
  EXPECT_EQ(scores.enter(Rules::Extended, game(5, "worse")), 0);
  EXPECT_EQ(scores.table(Rules::Extended).back().name, "kept9");
  // 101 takes the tenth place from "kept9". The 2000 then pushes the 101 out in turn, which leaves
  // "kept8" with its 200 at the end.
  EXPECT_EQ(scores.enter(Rules::Extended, game(101, "better")), 10);
  EXPECT_EQ(scores.enter(Rules::Extended, game(2000, "best")), 1);
  const std::vector<std::string> names = namesOf(scores, Rules::Extended);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(settings::kBestScoresKept));
  EXPECT_EQ(names.front(), "best");
  EXPECT_EQ(names.back(), "kept8");
}

TEST(BestScores, TheFileReadsBackAsItWasWritten) {
  BestScores scores;
  scores.enter(Rules::Classic, game(150, "alice"));
  // Ties with the game before it, so the file has to preserve the order of the rows and not just
  // their scores.
  scores.enter(Rules::Classic, game(150, "bob"));
  // Sixteen characters is the longest recording name the reader takes; one more is among the
  // damaged cases below.
  scores.enter(Rules::Extended, ScoreEntry{652, 5, "2025-01-31", "carol.d", "0123456789abcdef"});
  scores.enter(Rules::ExtendedEasy, ScoreEntry{900, 8, "2025-02-01", "dan", {}});
  scores.enter(Rules::ExtendedHard, ScoreEntry{210, 3, "2025-02-02", "erin", {}});
  // The line ends on both sides pin down the whole row: a game without a recording ends at the
  // name, with no blank after it.
  EXPECT_NE(settings::formatBestScores(scores).find("\nextended-easy 900 8 2025-02-01 dan\n"),
            std::string::npos);
  EXPECT_NE(settings::formatBestScores(scores).find("\nextended-hard 210 3 2025-02-02 erin\n"),
            std::string::npos);
  testsupport::TempDir dir;
  // The data folder does not exist yet, so saving has to make it.
  const std::string path = (dir.path() / "data" / "best-scores").string();
  BestScores read;
  std::string report;
  // A file that is not there is no fault: the tables are empty and nothing is reported.
  EXPECT_EQ(settings::loadBestScores(path, read, report), settings::TableRead::Missing);
  EXPECT_EQ(read, BestScores{});
  EXPECT_TRUE(report.empty());
  std::string error;
  ASSERT_TRUE(settings::saveBestScores(path, scores, error)) << error;
  EXPECT_EQ(settings::loadBestScores(path, read, report), settings::TableRead::Read);
  EXPECT_TRUE(report.empty()) << report;
  EXPECT_EQ(read, scores);
  EXPECT_EQ(namesOf(read, Rules::Classic), (std::vector<std::string>{"alice", "bob"}));
}

TEST(BestScores, ADamagedTableCountsAsEmptyWithOneReason) {
  // A sound row stands before most of the bad ones, so these cases show that one bad row discards
  // the good ones too.
  const std::string good = "classic 150 1 2026-12-21 alice\n";
  std::string eleven;
  // Equal scores in a row are in valid order, so the number of rows is all that is wrong here.
  for (int i = 0; i < 11; ++i) {
    eleven += "extended 100 2 2026-12-21 bob\n";
  }
  struct Case {
    const char* what;
    std::string text;
  };
  // Several cases lie just past a limit: a recording name of 17 characters, a player name of 17, a
  // level of 1000001, and a 151 below a 150. The text of '#' would be one long heading line, so
  // its size is the fault. The binary case splits its literal because the E of "ELF" would
  // otherwise be read as part of the \x7f escape, and passes the length 7 because the zero bytes
  // would end the string early.
  const std::vector<Case> cases = {
      {"other rules", good + "arcade 150 1 2026-12-21 alice\n"},
      {"a word short", good + "classic 150 1 2026-12-21\n"},
      {"a word too many", good + "classic 150 1 2026-12-21 alice 0a1b smith\n"},
      {"a recording that is a path", good + "classic 150 1 2026-12-21 alice ../x\n"},
      {"a recording's name too long", good + "classic 150 1 2026-12-21 alice 0123456789abcdef0\n"},
      {"a level past the table's", good + "classic 150 1000001 2026-12-21 alice\n"},
      {"year 10000", good + "classic 150 1 10000-01-01 alice\n"},
      {"a negative score", good + "classic -5 1 2026-12-21 alice\n"},
      {"a score past 32 bits", good + "classic 99999999999 1 2026-12-21 alice\n"},
      {"level 0", good + "classic 10 0 2026-12-21 alice\n"},
      {"not a day", good + "classic 10 1 21.12.2026 alice\n"},
      {"month 13", good + "classic 10 1 2026-13-01 alice\n"},
      {"a name with a slash", good + "classic 10 1 2026-12-21 ../alice\n"},
      {"a name too long", good + "classic 10 1 2026-12-21 abcdefghijklmnopq\n"},
      {"better than the game above", good + "classic 151 1 2026-12-21 bob\n"},
      {"eleven games of one rules", eleven},
      {"not text", std::string("\x7f"
                               "ELF\x01\x00\x00",
                               7)},
      {"larger than a table", std::string(20000, '#')},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.write("best-scores", c.text);
    const std::string path = (dir.path() / "best-scores").string();
    BestScores scores;
    // Puts a game in first, so that the comparison below shows the failed load emptied the tables.
    scores.enter(Rules::Classic, game(1));
    std::string report;
    EXPECT_EQ(settings::loadBestScores(path, scores, report), settings::TableRead::Damaged)
        << c.what;
    EXPECT_EQ(scores, BestScores{}) << c.what;
    EXPECT_FALSE(report.empty()) << c.what;
    EXPECT_EQ(report.find('\n'), std::string::npos) << c.what << ": " << report;
  }
}

// Editors and other systems leave other line ends and blanks: the table reads the same.
TEST(BestScores, OtherLineEndsAndBlanksReadTheSameTable) {
  BestScores expected;
  expected.enter(Rules::Classic, game(150, "alice"));
  expected.enter(Rules::Extended, ScoreEntry{412, 3, "2026-12-20", "bob", "00ff"});
  // In turn: plain lines, carriage returns before the line ends, tabs with neither heading nor
  // final line end, and blanks around words along with empty and indented heading lines.
  const char* forms[] = {
      "# heading\nclassic 150 1 2026-12-21 alice\nextended 412 3 2026-12-20 bob 00ff\n",
      "# heading\r\nclassic 150 1 2026-12-21 alice\r\nextended 412 3 2026-12-20 bob 00ff\r\n",
      "classic\t150\t1\t2026-12-21\talice\nextended 412 3 2026-12-20 bob\t00ff",
      // One literal in two pieces, parenthesized so that clang sees it is meant.
      ("  classic  150   1 2026-12-21  alice  \n\n   \t\r\n  # note\nextended 412 3 2026-12-20 bob "
       "00ff \n"),
  };
  for (const char* form : forms) {
    BestScores read;
    std::string fault;
    EXPECT_TRUE(settings::parseBestScores(form, read, fault)) << form << ": " << fault;
    EXPECT_EQ(read, expected) << form;
  }
}

// Whatever the game enters, the file holds in a form its reader takes back: one set of checks.
TEST(BestScores, TheTableKeepsOnlyWhatItsFileReadsBack) {
  struct Case {
    const char* what;
    ScoreEntry entered;
    ScoreEntry kept;
  };
  const std::string longName(40, 'n');
  // Values out of range move to the nearest limit: a level of 0 becomes 1 and a score of -5
  // becomes 0. An unreadable day becomes 0000-01-01, a missing name "pilot", and a recording name
  // with a path in it is dropped. The long name loses its blank, slash and line end, then is cut
  // to 16 characters: "abc" and 13 of the 40 n's.
  const Case cases[] = {
      {"a plain game",
       {150, 2, "2026-12-21", "alice", "0a"},
       {150, 2, "2026-12-21", "alice", "0a"}},
      {"a level past the limit",
       {2000000000, 1000001, "2026-12-21", "alice", {}},
       {2000000000, settings::kLevelMax, "2026-12-21", "alice", {}}},
      {"level 0", {5, 0, "2026-12-21", "alice", {}}, {5, 1, "2026-12-21", "alice", {}}},
      {"a negative score", {-5, 1, "2026-12-21", "alice", {}}, {0, 1, "2026-12-21", "alice", {}}},
      {"not a day", {5, 1, "21.12.2026", "alice", {}}, {5, 1, "0000-01-01", "alice", {}}},
      {"a name of other characters",
       {5, 1, "2026-12-21", "a b/c\n" + longName, {}},
       {5, 1, "2026-12-21", "abcnnnnnnnnnnnnn", {}}},
      {"no name", {5, 1, "2026-12-21", "", {}}, {5, 1, "2026-12-21", "pilot", {}}},
      {"a recording that is a path",
       {5, 1, "2026-12-21", "alice", "../../x"},
       {5, 1, "2026-12-21", "alice", {}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings::keepable(c.entered), c.kept) << c.what;
    // The repaired form has to pass the check itself, or a repaired game would still not be one
    // the file can hold.
    EXPECT_TRUE(settings::isKeepable(c.kept)) << c.what;
    BestScores scores;
    // Enters the unrepaired game: enter must mend it on its own, since its caller need not have
    // called keepable.
    ASSERT_EQ(scores.enter(Rules::Extended, c.entered), 1) << c.what;
    BestScores read;
    std::string fault;
    EXPECT_TRUE(settings::parseBestScores(settings::formatBestScores(scores), read, fault))
        << c.what << ": " << fault;
    EXPECT_EQ(read, scores) << c.what;
  }
}

TEST(BestScores, AClockPastTheYear9999GivesADayTheFileHolds) {
  // The file's day has a year of four digits, and a row from the year 10000 counts as damaged.
  // Times outside that range therefore become the first or last day it can write, even where the
  // conversion to a calendar date fails.
  struct Case {
    std::time_t time;
    const char* day;
  };
  // 10000-01-10 and 30 000 years on, a clock before the year 0, and one no calendar reaches.
  const Case cases[] = {{253403164800, "9999-12-31"},
                        {253403164800 * 3, "9999-12-31"},
                        {-62200000000, "0000-01-01"},
                        {std::numeric_limits<std::time_t>::max(), "9999-12-31"}};
  for (const Case& c : cases) {
    EXPECT_EQ(settings::dayOf(c.time), c.day) << c.time;
    BestScores scores;
    scores.enter(Rules::Classic, ScoreEntry{5, 1, settings::dayOf(c.time), "alice", {}});
    BestScores read;
    std::string fault;
    EXPECT_TRUE(settings::parseBestScores(settings::formatBestScores(scores), read, fault))
        << c.time << ": " << fault;
  }
  // Checks the length alone, four digits, two and two with their dashes, so the result does not
  // depend on the time zone.
  EXPECT_EQ(settings::dayOf(1797854400).size(), 10u);
}

TEST(BestScores, ALoginNameIsKeptAsPlainCharactersOnly) {
  // Letters, digits, dots, underscores and hyphens stay; other bytes are dropped, not replaced, so
  // "/../" keeps its two dots and an accented letter vanishes with both its UTF-8 bytes. The 26
  // letters are cut to 16, and an empty name becomes "pilot".
  const std::pair<const char*, const char*> cases[] = {
      {"alice", "alice"},
      {"Bob_O-Neil.2", "Bob_O-Neil.2"},
      {"", "pilot"},
      {"/../\n\x1b[2J", "..2J"},
      {"\xc3\xa9t\xc3\xa9", "t"},
      {"a name with spaces", "anamewithspaces"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
  };
  for (const auto& [login, kept] : cases) {
    EXPECT_EQ(settings::tableName(login), kept) << login;
  }
}

}  // namespace

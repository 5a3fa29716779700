/*
 * Runs BestScoresStore on real files in a temporary folder: the table, a recording file for each
 * kept game, and an older file that holds a single score. A store is opened first, which reads the
 * table, takes in the old score and clears away stray recordings; games are then entered, which
 * gives their place or 0. The tests compare what the store holds in memory with what a separate
 * read of the disk finds. Faults come back as lines in a report vector, so an empty report is
 * itself part of what is checked.
 */
#include "settings/best_scores_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using settings::BestScores;
using settings::BestScoresStore;
using settings::Rules;
using settings::ScoreEntry;

// Noon in UTC, so the local day is the same in zones up to twelve hours behind and less than
// twelve ahead.
constexpr std::time_t kToday = 1797854400;  // 2026-12-21

// Reads in binary so that damaged bytes compare exactly. A file that cannot be opened gives an
// empty string.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The last field, the recording's name, stays empty here; the store gives the entry its name when
// it keeps the game.
ScoreEntry game(std::int32_t score, const std::string& name = "alice") {
  return ScoreEntry{score, 1, "2026-12-21", name, {}};
}

// A table in a folder of its own with its recordings beside it, as the game keeps them.
class BestScoresStoreTest : public ::testing::Test {
 protected:
  BestScoresStore::Files files(const std::string& old = "") const {
    return {table.string(), recordings.string(), old};
  }
  // Opens a store where nothing is expected to be reported. The message after the check is
  // evaluated only when the check fails, so front() is not called on an empty report.
  BestScoresStore opened(const std::string& old = "") const {
    BestScoresStore store(files(old));
    std::vector<std::string> report;
    store.open("alice", kToday, report);
    EXPECT_TRUE(report.empty()) << report.front();
    return store;
  }
  // Lists whatever lies in the folder, copies kept aside included; a folder not made yet counts as
  // empty.
  std::set<std::string> recordingFiles() const {
    std::set<std::string> names;
    if (fs::exists(recordings)) {
      for (const auto& file : fs::directory_iterator(recordings)) {
        names.insert(file.path().filename().string());
      }
    }
    return names;
  }
  static std::vector<std::int32_t> scoresOf(const BestScores& scores, Rules rules) {
    std::vector<std::int32_t> kept;
    for (const ScoreEntry& entry : scores.table(rules)) {
      kept.push_back(entry.score);
    }
    return kept;
  }
  // Reads the table afresh, past any store's memory. It expects a table that is there and sound,
  // so call it only after a game has been written.
  BestScores onDisk() const {
    BestScores read;
    std::string fault;
    EXPECT_EQ(settings::loadBestScores(table.string(), read, fault), settings::TableRead::Read)
        << fault;
    return read;
  }

  // Must stay the first member: the two paths below are built from it, and members are initialized
  // in the order they are declared. The data folder itself is not made here.
  testsupport::TempDir dir;
  fs::path table = dir.path() / "data" / "best-scores";
  fs::path recordings = dir.path() / "data" / "recordings";
};

// Two runs of the game, each with the table as it read it at its start, end games in turn: the
// second's write keeps the first's game.
TEST_F(BestScoresStoreTest, AGameAnotherRunEnteredMeanwhileStays) {
  BestScoresStore first = opened();
  BestScoresStore second = opened();
  std::vector<std::string> report;
  EXPECT_EQ(first.enter(Rules::Classic, game(100), "first's", report), 1);
  // The second store opened before any game was entered, yet its 90 comes in at place 2. Entering
  // has to take in the table on disk, where the 100 already stands.
  EXPECT_EQ(second.enter(Rules::Classic, game(90, "bob"), "second's", report), 2);
  EXPECT_EQ(first.enter(Rules::Classic, game(120), "first's again", report), 1);
  EXPECT_TRUE(report.empty());
  EXPECT_EQ(scoresOf(onDisk(), Rules::Classic), (std::vector<std::int32_t>{120, 100, 90}));
  EXPECT_EQ(first.scores(), onDisk());
  EXPECT_EQ(recordingFiles().size(), 3u);
  // Named so that it lives through the whole loop below, whatever table() returns.
  const BestScores kept = onDisk();
  for (const ScoreEntry& entry : kept.table(Rules::Classic)) {
    std::string bytes;
    std::string problem;
    ASSERT_TRUE(first.readRecording(entry, bytes, problem)) << problem;
    EXPECT_EQ(bytes, entry.score == 90    ? "second's"
                     : entry.score == 100 ? "first's"
                                          : "first's again");
  }
}

// Two processes end games at the same moments, again and again: every game is in the table.
TEST_F(BestScoresStoreTest, TwoProcessesEndingGamesAtOnceKeepEveryGame) {
  // Two processes with five games each make ten, just what one table keeps, so no game may be
  // pushed out by another.
  constexpr int kGamesEach = 5;
  opened();
  // A starting gate: a read from the pipe returns 0 once each copy of its write end is closed.
  // Each child closes its own copy, and the parent closes the last one after both children exist.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> children;
  for (int process = 0; process < 2; ++process) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A failed expectation in the child would not reach the parent's test run. So the child
      // opens its store without the fixture's checking helper and answers by its exit status,
      // leaving through _exit so that none of the parent's cleanup runs twice.
      BestScoresStore store(files());
      std::vector<std::string> report;
      store.open("alice", kToday, report);
      ::close(go[1]);
      char start = 0;
      // Both wait for the pipe to close, then race.
      const bool released = ::read(go[0], &start, 1) == 0;
      bool kept = released;
      for (int i = 0; i < kGamesEach; ++i) {
        // The call stands before "&& kept" so that a game is entered even after an earlier one
        // failed. Process 0 scores 10, 12, 14, 16, 18 and process 1 scores 11, 13, 15, 17, 19, so
        // no two games tie.
        kept = store.enter(Rules::Classic, game(10 + 2 * i + process), "moves", report) > 0 && kept;
      }
      ::_exit(kept && report.empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::int32_t> kept = scoresOf(onDisk(), Rules::Classic);
  EXPECT_EQ(kept, (std::vector<std::int32_t>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10}));
  // All ten recordings hold the same bytes, so their names must differ for some other reason than
  // their content.
  EXPECT_EQ(recordingFiles().size(), 10u);
}

TEST_F(BestScoresStoreTest, TheEleventhGameDropsTheLowestRowAndItsRecording) {
  BestScoresStore store = opened();
  std::vector<std::string> report;
  // Fills the table with 100, 110 and so on up to 190.
  for (std::int32_t i = 0; i < settings::kBestScoresKept; ++i) {
    store.enter(Rules::Extended, game(100 + 10 * i), "game " + std::to_string(i), report);
  }
  ASSERT_EQ(recordingFiles().size(), 10u);
  // Copied before the row is dropped, because its recording's file name is needed afterwards.
  const ScoreEntry lowest = store.scores().table(Rules::Extended).back();
  ASSERT_EQ(lowest.score, 100);
  const std::string lowestFile = fs::path(store.recordingPath(lowest)).filename().string();
  // One that does not beat the tenth enters nothing and writes no recording.
  EXPECT_EQ(store.enter(Rules::Extended, game(100), "too few", report), 0);
  EXPECT_EQ(recordingFiles().size(), 10u);
  // 190, 180, 170 and 160 stand above 155, which makes it fifth. The 100 falls out and 110 becomes
  // the lowest.
  EXPECT_EQ(store.enter(Rules::Extended, game(155), "eleventh", report), 5);
  EXPECT_TRUE(report.empty());
  const std::set<std::string> files = recordingFiles();
  EXPECT_EQ(files.size(), 10u);
  EXPECT_EQ(files.count(lowestFile), 0u);
  const BestScores kept = onDisk();
  for (const ScoreEntry& entry : kept.table(Rules::Extended)) {
    EXPECT_EQ(files.count(fs::path(store.recordingPath(entry)).filename().string()), 1u)
        << entry.score;
  }
  EXPECT_EQ(onDisk().table(Rules::Extended).back().score, 110);
}

TEST_F(BestScoresStoreTest, DamagedTablesAreKeptAsideEachUnderItsOwnNumber) {
  // Opening a file for writing does not make its folder, and no store has run yet that could have.
  fs::create_directories(table.parent_path());
  // A word where the score belongs, a word where the level belongs, and rules that do not exist.
  const std::string damaged[] = {"classic lots\n", "extended 5 one 2026-12-21 bob\n",
                                 "arcade 1 1 2026-12-21 carol\n"};
  // The first copy carries no number and the next ones count from 2. Earlier copies stay in the
  // folder, which is what moves the number on.
  const char* keptAs[] = {"best-scores.bad", "best-scores.bad.2", "best-scores.bad.3"};
  for (std::size_t i = 0; i < std::size(damaged); ++i) {
    std::ofstream(table, std::ios::binary) << damaged[i];
    BestScoresStore store(files());
    std::vector<std::string> report;
    store.open("alice", kToday, report);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find(keptAs[i]), std::string::npos) << report[0];
    EXPECT_TRUE(store.scores().table(Rules::Classic).empty());
    // Told once: the table is gone until a game enters it.
    BestScoresStore again(files());
    again.open("alice", kToday, report);
    // The report still holds the first store's line, so a size of 1 means the second open added
    // nothing.
    EXPECT_EQ(report.size(), 1u);
  }
  for (std::size_t i = 0; i < std::size(damaged); ++i) {
    EXPECT_EQ(contents(table.parent_path() / keptAs[i]), damaged[i]);
  }
  // A table damaged while the game runs is kept aside too when a game ends.
  BestScoresStore store = opened();
  std::ofstream(table, std::ios::binary) << "classic 1 1 yesterday dave\n";
  std::vector<std::string> report;
  // The damaged table counts as empty, so the new game is first and its row is all that is left on
  // disk.
  EXPECT_EQ(store.enter(Rules::Classic, game(40), "", report), 1);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_NE(report[0].find("best-scores.bad.4"), std::string::npos) << report[0];
  EXPECT_EQ(scoresOf(onDisk(), Rules::Classic), (std::vector<std::int32_t>{40}));
}

TEST_F(BestScoresStoreTest, TheOldBestScoreIsLookedAtOnce) {
  // The old file holds a bare score without rules, and the score decides which table it joins: 150
  // and 130 go to the classic one, 412 to the extended one.
  struct Case {
    const char* what;
    std::string table;  // empty: none yet
    const char* old;
    std::vector<std::int32_t> classic;
    std::vector<std::int32_t> extended;
    bool reported;
    const char* keptAs;  // the old file's name afterwards; empty: removed
  };
  const std::string kept = "classic 120 1 2026-01-01 bob\n";
  const Case cases[] = {
      {"no table yet", "", "150\n", {150}, {}, false, ""},
      {"an extended score", "", "412\n", {}, {412}, false, ""},
      {"beside a table", kept, "130\n", {130, 120}, {}, false, ""},
      {"damaged", kept, "lots\n", {120}, {}, true, "best-score.bad"},
      {"no points", kept, "0\n", {120}, {}, false, ""},
  };
  for (const Case& c : cases) {
    // Clears the copies kept aside by the round before as well, so each case finds the plain
    // ".bad" name free.
    fs::remove_all(table.parent_path());
    fs::create_directories(table.parent_path());
    if (!c.table.empty()) {
      std::ofstream(table) << c.table;
    }
    const fs::path old = table.parent_path() / "best-score";
    // The unnamed stream closes at the end of the statement, so the bytes are on file before the
    // store opens it.
    std::ofstream(old) << c.old;
    BestScoresStore store(files(old.string()));
    std::vector<std::string> report;
    store.open("alice", kToday, report);
    EXPECT_EQ(report.size(), c.reported ? 1u : 0u) << c.what;
    EXPECT_EQ(scoresOf(store.scores(), Rules::Classic), c.classic) << c.what;
    EXPECT_EQ(scoresOf(store.scores(), Rules::Extended), c.extended) << c.what;
    EXPECT_FALSE(fs::exists(old)) << c.what;
    if (*c.keptAs != '\0') {
      EXPECT_EQ(contents(table.parent_path() / c.keptAs), c.old) << c.what;
    }
    // The next start finds nothing to say and the same table.
    BestScoresStore again(files(old.string()));
    // The damaged case left a line here, which must not be taken for one from the second start.
    report.clear();
    again.open("alice", kToday, report);
    EXPECT_TRUE(report.empty()) << c.what;
    EXPECT_EQ(again.scores(), store.scores()) << c.what;
  }
}

// The largest score the old file held moves to a level the table reads back.
TEST_F(BestScoresStoreTest, AHugeOldBestScoreMovesToATableThatReadsBack) {
  fs::create_directories(table.parent_path());
  const fs::path old = table.parent_path() / "best-score";
  for (const char* score : {"160000000\n", "2147483647\n"}) {
    // Without this the second score would join the first one's table and there would be two rows.
    // Removing a file that is not there is no error.
    fs::remove(table);
    std::ofstream(old) << score;
    BestScoresStore store(files(old.string()));
    std::vector<std::string> report;
    store.open("alice", kToday, report);
    ASSERT_EQ(store.scores().table(Rules::Extended).size(), 1u) << score;
    // The old file gives no level, so the entry's level is worked out and held at the limit. A row
    // with a higher level would make the whole table count as damaged at the next read.
    EXPECT_EQ(store.scores().table(Rules::Extended)[0].level, settings::kLevelMax);
    EXPECT_EQ(onDisk(), store.scores()) << score;
  }
}

TEST_F(BestScoresStoreTest, RecordingsNoGameNamesGoAndDamagedOnesAreKeptAside) {
  BestScoresStore store = opened();
  std::vector<std::string> report;
  store.enter(Rules::Classic, game(50), "kept", report);
  fs::create_directories(recordings);
  // Left by a run killed between writing a recording and the table, and a player's own file.
  std::ofstream(recordings / "00000000deadbeef.zvr") << "orphan";
  std::ofstream(recordings / "notes.txt") << "mine";
  // Called for what opening does to the folder; the store it returns is dropped.
  opened();
  const std::set<std::string> files = recordingFiles();
  EXPECT_EQ(files.count("00000000deadbeef.zvr"), 0u);
  EXPECT_EQ(files.count("notes.txt"), 1u);
  // The recording of the 50 and the player's notes. The orphan had a recording's kind of name but
  // no row that names it.
  ASSERT_EQ(files.size(), 2u);
  const ScoreEntry entry = store.scores().table(Rules::Classic)[0];
  const std::string path = store.recordingPath(entry);
  // Moves the file to its name plus ".bad" and adds a line to the report. The row stays in the
  // table, but reading its recording now fails with a problem that names the path.
  store.keepRecordingAside(entry, report);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(contents(path + ".bad"), "kept");
  std::string bytes;
  std::string problem;
  EXPECT_FALSE(store.readRecording(entry, bytes, problem));
  EXPECT_NE(problem.find(path), std::string::npos) << problem;
  // The kept copy stays when the table changes.
  store.enter(Rules::Classic, game(60), "", report);
  EXPECT_TRUE(fs::exists(path + ".bad"));
}

TEST_F(BestScoresStoreTest, WithoutAFileTheTableLastsTheRun) {
  // An empty table path means there is no file to keep. Games are still ranked in memory, but no
  // recording is written although a folder for them is given.
  BestScoresStore store({"", recordings.string(), ""});
  std::vector<std::string> report;
  store.open("alice", kToday, report);
  EXPECT_EQ(store.enter(Rules::Classic, game(30), "bytes", report), 1);
  EXPECT_EQ(store.scores().table(Rules::Classic).size(), 1u);
  EXPECT_TRUE(store.recordingPath(store.scores().table(Rules::Classic)[0]).empty());
  EXPECT_FALSE(fs::exists(recordings));
}

}  // namespace

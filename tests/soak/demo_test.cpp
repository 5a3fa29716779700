// The attract loop's demos, as the build played them: one for every rules, of a sensible length,
// and each replays to its end with the score and the frames it recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_window.h"
#include "screens/application_shell.h"
#include "screens/attract_loop.h"
#include "screens/game_recorder.h"
#include "settings/recording_file.h"
#include "state/rules.h"
#include "tests/assets/picture_probe.h"
#include "tests/support/game_globals.h"
#include "world/object_table.h"

namespace {

// A demo long enough to show play, short enough to keep the loop going round.
constexpr std::uint32_t kShortestDemoMs = 30 * 1000;
constexpr std::uint32_t kLongestDemoMs = 60 * 1000;

// Taken from the rules table, so a row added there gets its own test and needs its own demo.
std::vector<RulesId> everyRules() {
  std::vector<RulesId> rules;
  for (const RulesRow& row : kRulesTable) {
    rules.push_back(row.id);
  }
  return rules;
}

class BuiltDemo : public testsupport::GlobalsTest, public ::testing::WithParamInterface<RulesId> {};

// Reads the demo file twice over: decoded here for the recorded figures, and as raw bytes by
// replayGame inside the main loop. The idle handler starts the replay and notes the results, which
// are compared after WinMain returns.
TEST_P(BuiltDemo, ReplaysToItsEndWithTheRecordedScoreAndFrames) {
  const RulesId rules = GetParam();
  const std::vector<std::uint8_t> bytes =
      testsupport::readBytes(std::filesystem::path(ZANDOR_DATA_DIR) / builtDemoName(rules));
  std::vector<settings::GameRecording> games;
  ASSERT_EQ(settings::readRecordings(bytes, games), settings::RecordingRead::Ok);
  // Must stop the test on failure, as front() on an empty list is undefined.
  ASSERT_EQ(games.size(), 1u);
  const settings::GameRecording& demo = games.front();
  EXPECT_EQ(demo.rules, static_cast<std::uint8_t>(rules));
  EXPECT_GE(demo.durationMs, kShortestDemoMs);
  EXPECT_LE(demo.durationMs, kLongestDemoMs);
  EXPECT_GT(demo.finalScore, 0u);

  platform::setDataFolders({ZANDOR_DATA_DIR});
  platform::FakeClock clock;
  platform::HeadlessWindow window;
  bool replayed = false;
  std::int32_t scoreAtEnd = -1;
  std::uint32_t framesAtEnd = 0;
  std::string refusal;
  // Acts only when the start menu is up and no replay runs, which happens twice: first to start
  // the replay, then to note its end and quit.
  window.setIdleHandler([&](platform::HeadlessWindow& w) {
    if (currentScreen != StartMenu || replayRunning()) {
      return;
    }
    if (!replayed) {
      // Set before the assertion, which on failure returns only from this handler. The next pass
      // then still presses Esc, so a refused demo does not loop for ever.
      replayed = true;
      ASSERT_TRUE(replayGame(bytes, StartMenu, false, refusal)) << refusal;
      return;
    }
    // Read before Esc is given, while the globals still hold what the replay left.
    scoreAtEnd = playerRecord.getScore();
    framesAtEnd = playFramesCounted();
    w.scriptKeyPress(platform::kKeyEscape);
  });
  EXPECT_EQ(WinMain(window), 0);

  EXPECT_TRUE(replayed);
  EXPECT_TRUE(lastReplayExact());
  EXPECT_EQ(scoreAtEnd, static_cast<std::int32_t>(demo.finalScore));
  EXPECT_EQ(framesAtEnd, demo.frames);
}

INSTANTIATE_TEST_SUITE_P(EveryRules, BuiltDemo, ::testing::ValuesIn(everyRules()),
                         [](const ::testing::TestParamInfo<RulesId>& row) {
                           // The demo's file name without folder and extension names the test;
                           // gtest needs these names unique and made of letters, digits and
                           // underscores.
                           return std::filesystem::path(builtDemoName(row.param)).stem().string();
                         });

}  // namespace

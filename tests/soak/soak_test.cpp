// The whole game headless for an hour of game time under a seeded random player and a hunter
// that clears levels in extended play, with losses of the display on every screen, the focus
// coming and going, and once without a sound device.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "sound/sound_bank.h"
#include "tests/soak/soak_run.h"
#include "tests/support/game_globals.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::uint32_t kHourMs = 60 * 60 * 1000;
// Games the player must see end by the loss of the last ship in an hour.
constexpr std::int64_t kGamesOverAtLeast = 2;
// The level after a cleared one, which an extended game must reach in that hour (the slower
// frames of the sanitizer build give the hunter less time to aim, so it gets no further there).
constexpr std::int32_t kHighestLevelAtLeast = 2;

// The game's own pictures and sound, as the build made them.
void copyGameData(const testsupport::TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(ZANDOR_DATA_DIR)) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
}

soak::SoakFigures soakFor(const soak::SoakSettings& settings) {
  testsupport::TempDir dir;
  copyGameData(dir);
  soak::SoakRun run(settings);
  soak::SoakFigures figures = run.run();
  std::printf("%s\n", figures.summary().c_str());
  for (const std::string& problem : figures.problems) {
    ADD_FAILURE() << problem;
  }
  EXPECT_EQ(figures.exitCode, 0);
  EXPECT_GE(figures.gameTimeMs, settings.gameTimeMs);
  EXPECT_EQ(soundBank, nullptr) << "the shutdown leaves no sound bank";
  return figures;
}

// Each run starts from the game's globals as a program does.
class Soak : public testsupport::GlobalsTest {};

TEST_F(Soak, AnHourOfPlayUnderFaults) {
  soak::SoakSettings settings;
  settings.seed = 20261220;
  settings.gameTimeMs = kHourMs;
  settings.frameMs = ZANDOR_SOAK_FRAME_MS;
  const soak::SoakFigures figures = soakFor(settings);

  EXPECT_GE(figures.gamesOver, kGamesOverAtLeast);
  EXPECT_GT(figures.focusChanges, 0);
  EXPECT_GT(figures.restoresCompared, 0);
  for (std::int32_t screen : {0, 1, 2, 3, 4, 5, 6, 7}) {
    EXPECT_GT(figures.lossesOn[screen], 0) << "no loss on screen " << screen;
  }
  // The hunter clears levels in extended play, so the later levels meet the faults too.
  EXPECT_GT(figures.extendedGames, 0);
  EXPECT_GT(figures.levelsCleared, 0);
  EXPECT_GE(figures.highestLevel, kHighestLevelAtLeast);
  EXPECT_GT(figures.lossesBeyondLevelOne, 0);
  EXPECT_GT(figures.focusChangesBeyondLevelOne, 0);
}

TEST_F(Soak, WithoutASoundDevice) {
  soak::SoakSettings settings;
  settings.seed = 77;
  settings.gameTimeMs = kHourMs / 4;
  settings.frameMs = ZANDOR_SOAK_FRAME_MS;
  settings.soundDevice = false;
  const soak::SoakFigures figures = soakFor(settings);

  EXPECT_GT(figures.gamesStarted, 0);
}

}  // namespace

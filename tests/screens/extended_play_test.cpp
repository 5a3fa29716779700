// Extended play: a cleared level shows the level-complete picture and goes on at the next level
// with its bonus, and row 1 sounds "Boom.wav" for explosions and shield hits. The classic game
// (extended play off) is pinned by the flow's own tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/virtual_key.h"
#include "screens/ending_screen.h"
#include "screens/level_complete_screen.h"
#include "sound/game_sounds.h"
#include "tests/screens/flow_rig.h"
#include "tests/support/world_checks.h"
#include "world/raider_waves.h"
#include "world/world_reset.h"

namespace {

using Samples = std::vector<std::uint8_t>;

// The points of a wave shot down whole, splinters and all.
std::int32_t wavePoints(std::int32_t wave) {
  const RaiderWave& row = raiderWaveFor(wave);
  return row.classic * 3 + row.hunters * 5 + row.bombers * 8 +
         row.splitters * (6 + row.splinters * 2);
}

std::int32_t waveRaiders(std::int32_t wave) {
  const RaiderWave& row = raiderWaveFor(wave);
  return row.classic + row.hunters + row.bombers + row.splitters;
}

constexpr std::int32_t kLevelCompleteTicks = 35;  // 3500 ms of 100 ms sleeps

// A boom unlike the test laser: a slow ramp, every sample away from silence.
Samples boomSamples() {
  Samples samples(90);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::uint8_t>(30 + i);
  }
  return samples;
}

struct ExtendedPlay : flowtest::FlowRig {
  void SetUp() override {
    FlowRig::SetUp();
    const Samples boom = boomSamples();
    dir.write("Boom.wav", wavebuilder::waveFile(std::string(boom.begin(), boom.end())));
    chooseExtended(1);
  }

  // Clears the level the way play does and lets the next play tick find it.
  static void clearTheLevel() {
    shootDownEveryEnemy();
    tickScreen();
  }

  void expectStatusLineOfTheRecords() const {
    const std::string problem = soak::statusLineProblem(screen.lastFrame());
    EXPECT_TRUE(problem.empty()) << problem;
  }

  Samples pumpFor(const Samples& sound) { return audio.pump(sound.size()); }
};

TEST_F(ExtendedPlay, AClearedLevelShowsTheLevelCompletePicture) {
  startGame();
  const auto cursorMoves = window.cursorMoves().size();
  const std::int32_t cursorCount = window.cursorDisplayCount();
  clearTheLevel();
  EXPECT_EQ(currentScreen, LevelComplete);
  EXPECT_EQ(shownIndex(), pictureIndex("LevelCom.bmp"));
  EXPECT_EQ(window.cursorMoves().size(), cursorMoves) << "clearing a level moves no cursor";
  EXPECT_EQ(window.cursorDisplayCount(), cursorCount);
  EXPECT_EQ(level, 1);
}

// "WAVE 2 IS COMING", 16 glyph cells centred on the picture's note window.
TEST_F(ExtendedPlay, TheLevelCompletePictureNamesTheNextWaveAlsoAfterALoss) {
  constexpr std::int32_t kNoteBottom = 318;
  const auto expectNote = [this](std::int32_t next, std::int32_t penX) {
    const std::string text = "WAVE " + std::to_string(next) + " IS COMING";
    EXPECT_EQ(nextWaveText(next - 1), text);
    const std::string problem = soak::textShownProblem(screen.lastFrame(), text, penX, kNoteBottom);
    EXPECT_TRUE(problem.empty()) << problem;
  };
  startGame();
  clearTheLevel();
  ASSERT_EQ(currentScreen, LevelComplete);
  expectNote(2, 168);
  primarySurface->markLost();
  tickScreen();
  expectNote(2, 168);

  // The boss's wave, 10, ends on the ending picture instead.
  for (std::int32_t cleared = 2; cleared <= 11; ++cleared) {
    menuController.routeKey(platform::kKeySpace, false);
    tickScreen();
    clearTheLevel();
    EXPECT_EQ(currentScreen, cleared == kBossLevel ? Ending : LevelComplete) << cleared;
  }
  ASSERT_EQ(currentScreen, LevelComplete);
  expectNote(12, 159);  // 17 cells
}

// Clearing the boss's wave shows the ending picture with the score, also after a loss; a key
// or its time goes on into the endless waves, with the next level's bonus.
TEST_F(ExtendedPlay, TheBossWaveEndsOnTheEndingPictureWithTheScoreAndPlayGoesOn) {
  startGame();
  level = kBossLevel;
  startLevelWorld();
  ASSERT_TRUE(bossWaveInPlay());
  clearTheLevel();
  ASSERT_EQ(currentScreen, Ending);
  EXPECT_EQ(shownIndex(), pictureIndex("Ending.bmp"));
  const std::string text = endingScoreText(playerRecord.getScore());
  EXPECT_EQ(text, "SCORE " + std::to_string(playerRecord.getScore()));
  const auto penX = static_cast<std::int32_t>(320 - text.size() * font->getGlyphWidth() / 2);
  EXPECT_EQ(soak::textShownProblem(screen.lastFrame(), text, penX, 350), "");
  primarySurface->markLost();
  tickScreen();
  EXPECT_EQ(currentScreen, Ending);
  EXPECT_TRUE(soak::textShownProblem(screen.lastFrame(), text, penX, 350).empty())
      << "shown again after a loss";
  const std::int32_t score = playerRecord.getScore();
  ticks(90);  // most of its ten seconds
  EXPECT_EQ(currentScreen, Ending);
  ticks(15);
  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, kBossLevel + 1);
  EXPECT_EQ(playerRecord.getScore(), score + 10);
  EXPECT_FALSE(bossWaveInPlay());
}

TEST_F(ExtendedPlay, TheLevelCompleteScreenLeavesAfterItsTimeOrAtAKeyOrClick) {
  struct Case {
    const char* how;
    int ticksBefore;
    void (*input)();
  };
  const Case cases[] = {
      {"time", kLevelCompleteTicks - 1, [] {}},
      {"key", 3, [] { menuController.routeKey(platform::kKeySpace, false); }},
      {"click", 3,
       [] {
         menuController.routeMouseDown(platform::packPosition(320, 240));
         EXPECT_FALSE(menuController.routeMouseUp(platform::packPosition(320, 240)));
       }},
  };
  for (const Case& c : cases) {
    startGame();
    clearTheLevel();
    ASSERT_EQ(currentScreen, LevelComplete) << c.how;
    ticks(c.ticksBefore);
    EXPECT_EQ(currentScreen, LevelComplete) << c.how;
    c.input();
    tickScreen();
    EXPECT_EQ(currentScreen, Playing) << c.how;
    EXPECT_EQ(level, 2) << c.how;
  }
}

TEST_F(ExtendedPlay, TheNextLevelBringsItsBonusAFreshTableAndTheStatusLine) {
  startGame();
  clearTheLevel();
  ASSERT_EQ(playerRecord.getScore(), wavePoints(1));
  ASSERT_EQ(playerRecord.getShips(), 3);
  const std::int32_t cursorCount = window.cursorDisplayCount();
  menuController.routeKey('A', false);
  tickScreen();

  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(level, 2);
  EXPECT_EQ(playerRecord.getShips(), 4);
  EXPECT_EQ(playerRecord.getScore(), wavePoints(1) + 10);
  EXPECT_EQ(playerRecord.getShields(), 3);
  // The foreground's two halves, the wave, the ship.
  EXPECT_EQ(objectTable.getOccupied(), 2 + waveRaiders(2) + 1);
  EXPECT_EQ(objectTable.enemyCount(), waveRaiders(2));
  EXPECT_EQ(player().kind, KindPlayer);
  EXPECT_EQ(window.cursorDisplayCount(), cursorCount) << "the cursor stays hidden";
  tickScreen();
  expectStatusLineOfTheRecords();
}

TEST_F(ExtendedPlay, ASecondClearedLevelGoesOnToLevelThreeWithItsBonusShipsUpToTheCap) {
  startGame();
  for (std::int32_t next = 2; next <= 3; ++next) {
    clearTheLevel();
    ASSERT_EQ(currentScreen, LevelComplete);
    screenDone = 1;
    tickScreen();
    ASSERT_EQ(currentScreen, Playing);
    EXPECT_EQ(level, next);
  }
  // Each wave's points and 10 for each level cleared, having passed 250 on level 2.
  EXPECT_EQ(playerRecord.getScore(), wavePoints(1) + wavePoints(2) + 20);
  ASSERT_LT(playerRecord.getScore(), 500);
  // 3 to start, one for each cleared level and one for each of the rules' points per ship,
  // up to the rules' cap.
  const std::int32_t earned = 2 + playerRecord.getScore() / rules().pointsPerExtraShip;
  EXPECT_EQ(playerRecord.getShips(), std::min(3 + earned, rules().shipsMax));
  tickScreen();
  expectStatusLineOfTheRecords();
}

TEST_F(ExtendedPlay, TheNextLevelStopsNoSound) {
  startGame();
  clearTheLevel();
  // The explosions of the last enemies are over, and so is the limiter's hold on the loud
  // moment where they met.
  audio.pump(boomSamples().size() + platform::kSampleRate / 5);
  soundBank->play(0, false);  // a laser sounding as the level ends
  const std::string laserFile = testsupport::laserSamples();
  const Samples laser(laserFile.begin(), laserFile.end());
  const Samples firstHalf = audio.pump(laser.size() / 2);
  screenDone = 1;
  tickScreen();
  ASSERT_EQ(currentScreen, Playing);
  const Samples secondHalf = audio.pump(laser.size() - laser.size() / 2);
  EXPECT_EQ(firstHalf, Samples(laser.begin(), laser.begin() + laser.size() / 2));
  EXPECT_EQ(secondHalf, Samples(laser.begin() + laser.size() / 2, laser.end()));
}

TEST_F(ExtendedPlay, EscAndTheLossOfTheLastShipStillReturnToTheStartMenu) {
  struct Case {
    const char* how;
    void (*end)();
  };
  const Case cases[] = {
      {"Esc", [] { menuController.routeKey(platform::kKeyEscape, false); }},
      {"game over",
       [] {
         while (playerRecord.getShips() >= 0) {
           while (playerRecord.getShields() > 0) {
             playerRecord.shieldHit();
           }
           playerRecord.shipLost();
         }
       }},
  };
  for (const Case& c : cases) {
    startGame();
    c.end();
    tickScreen();
    EXPECT_EQ(currentScreen, StartMenu) << c.how;
    EXPECT_EQ(window.cursorMoves().back(), (std::pair<std::int32_t, std::int32_t>{320, 240}))
        << c.how;
  }
}

// The boom in row 1, heard in extended play and silent otherwise.
struct BoomSound : ExtendedPlay {
  // Extended play loads every row of the table, the laser's and its own.
  static constexpr auto kExtendedRows = static_cast<std::int32_t>(kGameSounds.size());
  static std::int32_t anEnemySlot() {
    for (std::int32_t slot = 0; slot < objectTable.getCapacity(); ++slot) {
      const GameObject* object = objectTable.objectAt(slot);
      if (object != nullptr && object->kind == KindEnemy) {
        return slot;
      }
    }
    return -1;
  }

  // An enemy shot down becomes an explosion, which plays row 1.
  static void explodeAnEnemy() { objectTable.transform(anEnemySlot()); }
  // A ram that leaves the ship shields.
  static void hitTheShield() { playerRecord.shieldHit(); }
};

TEST_F(BoomSound, ExplosionsAndShieldHitsAreHeardInExtendedPlay) {
  startGame();
  ASSERT_EQ(soundBank->getRowCount(), kExtendedRows) << "the boom follows the laser into row 1";
  const Samples boom = boomSamples();
  for (void (*event)() : {&BoomSound::explodeAnEnemy, &BoomSound::hitTheShield}) {
    event();
    EXPECT_EQ(pumpFor(boom), boom);
    EXPECT_EQ(audio.pump(10), Samples(10, 128));
  }
}

TEST_F(BoomSound, TheyStaySilentWithoutBoomWavAndInTheClassicGame) {
  struct Case {
    const char* how;
    bool extended;
    bool file;
    std::int32_t rows;
  };
  const Case cases[] = {
      {"classic, with the file", false, true, 1},
      {"extended, without the file", true, false, kExtendedRows},
  };
  for (const Case& c : cases) {
    if (!c.file) {
      std::filesystem::remove(dir.path() / "Boom.wav");
    }
    chooseExtended(c.extended);
    soundBank.reset();  // a bank of its own, its rows from the laser on
    soundBank = std::make_unique<PausableSoundBank>();
    startGame();
    EXPECT_EQ(soundBank->getRowCount(), c.rows) << c.how;
    explodeAnEnemy();
    hitTheShield();
    EXPECT_EQ(pumpFor(boomSamples()), Samples(boomSamples().size(), 128)) << c.how;
    menuController.routeKey(platform::kKeyEscape, false);
    tickScreen();
  }
}

// Rows are never unloaded, so a boom that an extended game loaded is kept silent when the
// player turns extended play off again.
TEST_F(BoomSound, TurningExtendedPlayOffSilencesTheBoomItLoaded) {
  startGame();
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  ASSERT_EQ(currentScreen, StartMenu);
  chooseExtended(0);
  menuController.routeKey('N', false);
  tickScreen();
  ASSERT_EQ(currentScreen, Playing);
  EXPECT_EQ(soundBank->getRowCount(), kExtendedRows);
  explodeAnEnemy();
  hitTheShield();
  EXPECT_EQ(pumpFor(boomSamples()), Samples(boomSamples().size(), 128));
}

TEST_F(BoomSound, ExtendedPlayChosenAfterTheLaserStillLoadsTheBoomIntoRowOne) {
  chooseExtended(0);
  reachStartMenu();
  ASSERT_EQ(soundBank->getRowCount(), 1);
  chooseExtended(1);  // as the setup screen's E does
  menuController.routeKey('N', false);
  tickScreen();
  EXPECT_EQ(soundBank->getRowCount(), kExtendedRows);
  explodeAnEnemy();
  EXPECT_EQ(pumpFor(boomSamples()), boomSamples());
  // A second game loads nothing more.
  menuController.routeKey(platform::kKeyEscape, false);
  tickScreen();
  menuController.routeKey('N', false);
  tickScreen();
  EXPECT_EQ(soundBank->getRowCount(), kExtendedRows);
}

}  // namespace

#include <gtest/gtest.h>

#include "state/game_state.h"
#include "state/rules.h"

namespace {

// The classic row is the game as first released: one level of the classic fleet, only the
// laser heard, no scanner, no held fire, no guard after a shield hit, no music unless chosen,
// a ship every 250 points without a limit, no bombs and no power-ups.
TEST(RulesTable, TheClassicRowIsTheClassicGame) {
  const RulesRow& classic = rulesRow(RulesId::Classic);
  EXPECT_EQ(classic.name, "classic");
  EXPECT_EQ(classic.waves, WavePlan::ClassicFleet);
  EXPECT_EQ(classic.afterClear, AfterClear::StartMenu);
  EXPECT_FALSE(classic.extraSoundsHeard);
  EXPECT_FALSE(classic.scanner);
  EXPECT_FALSE(classic.heldFire);
  EXPECT_FALSE(classic.guardAfterShieldHit);
  EXPECT_FALSE(classic.musicByDefault);
  EXPECT_EQ(classic.pointsPerExtraShip, 250);
  EXPECT_EQ(classic.shipsMax, kShipsUnlimited);
  EXPECT_EQ(classic.bombsPerGame, 0);
  EXPECT_EQ(classic.powerUpEvery, 0);
  EXPECT_EQ(classic.wavePercent, 100);
}

// Every row stands at the place of its id, so that the best-scores tables and the settings
// find the row they name; each extended row is found by its difficulty.
TEST(RulesTable, EachRowIsFoundByItsIdAndEachDifficultyHasItsExtendedRow) {
  for (std::size_t i = 0; i < kRulesTable.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(kRulesTable[i].id), i);
    EXPECT_EQ(&rulesRow(kRulesTable[i].id), &kRulesTable[i]);
  }
  const struct {
    Difficulty difficulty;
    RulesId rules;
    const char* name;
  } cases[] = {{Difficulty::Easy, RulesId::ExtendedEasy, "extended-easy"},
               {Difficulty::Normal, RulesId::Extended, "extended"},
               {Difficulty::Hard, RulesId::ExtendedHard, "extended-hard"}};
  for (const auto& c : cases) {
    EXPECT_EQ(extendedRulesOf(c.difficulty), c.rules);
    EXPECT_EQ(rulesRow(c.rules).name, c.name);
    EXPECT_EQ(rulesRow(c.rules).difficulty, c.difficulty);
    EXPECT_EQ(rulesRow(c.rules).waves, WavePlan::RaiderWaves);
  }
}

// The classic game keeps the difficulty chosen, which extended play takes up again.
TEST(RulesTable, ChoosingTheClassicGameKeepsTheDifficulty) {
  resetGameState();
  chooseDifficulty(Difficulty::Hard);
  EXPECT_EQ(playRules, RulesId::Classic);
  chooseExtended(true);
  EXPECT_EQ(playRules, RulesId::ExtendedHard);
  chooseExtended(false);
  EXPECT_EQ(&rules(), &rulesRow(RulesId::Classic));
  chooseExtended(true);
  EXPECT_EQ(rules().difficulty, Difficulty::Hard);
  resetGameState();
}

}  // namespace

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The sets of rules a game can be played by, as a table: one row for the classic game and one
// for extended play at each difficulty. Every part of the game that plays differently by the
// rules reads its column of the row in force, so a new set of rules is a new row.

// How hard extended play is.
enum class Difficulty : std::int32_t { Easy, Normal, Hard };
inline constexpr std::int32_t kDifficultyCount = 3;

// The rows, in the order of the best-scores tables: Extended is extended play at NORMAL, so the
// tables of older files keep their names.
enum class RulesId : std::int32_t { Classic, Extended, ExtendedEasy, ExtendedHard };
inline constexpr std::int32_t kRulesRowCount = 4;

// Which waves a game flies.
enum class WavePlan : std::int32_t {
  ClassicFleet,  // every level the classic fleet of fifty raiders with the first wave's pilots
  RaiderWaves,   // the table of extended waves, the level's row, the last row from there on
};

// What follows a cleared level.
enum class AfterClear : std::int32_t {
  StartMenu,  // the game is over
  NextLevel,  // the level-complete picture, then the next level with a bonus
};

struct RulesRow {
  RulesId id;
  Difficulty difficulty;
  std::string_view name;   // in the settings and best-scores files
  std::string_view title;  // on the best-scores table and the setup screen
  WavePlan waves;
  AfterClear afterClear;
  bool extraSoundsHeard;       // the explosions and the raiders' deaths; the laser always sounds
  bool scanner;                // the scanner band under the status line
  bool heldFire;               // a held fire key fires at the game's rate, not the keyboard's
  bool guardAfterShieldHit;    // a ship that loses a shield is protected (and blinks) a while
  bool musicByDefault;         // the music plays unless the player chose otherwise
  std::int32_t shipsPerLevel;  // bonus ships for a cleared level
  std::int32_t pointsPerExtraShip;  // one more ship at every multiple of this
  std::int32_t shipsMax;            // bonus ships stop while this many are in reserve
  std::int32_t bombsPerGame;        // panic bombs at the start of a game
  std::int32_t powerUpEvery;        // one raider's wreck in this many leaves a power-up; 0: none
  std::int32_t wavePercent;         // the waves' numbers of raiders, 100 at NORMAL
  std::int32_t worldSlots;          // the objects the world holds at once
  std::int32_t bossHits;            // the hits that destroy the boss
};

// More ships than any game holds: bonus ships without a limit.
inline constexpr std::int32_t kShipsUnlimited = 1'000'000;

// The one table of rules. The classic row is the game as it always played; extended play
// differs by difficulty only in its numbers: EASY brings fewer raiders, more bombs, power-ups
// more often, a weaker boss and bonus ships sooner; HARD the other way. In extended play the
// bonus ships are spaced out (a ship every so many points) and capped (none while the reserve is
// full), so that no player piles them up as the waves grow harder.
// clang-format off
inline constexpr std::array<RulesRow, kRulesRowCount> kRulesTable = {{
    // id                  difficulty          name              title
    //   waves                   after a clear          sounds scanner held   guard  music
    //   ships/level points/ship ships max        bombs power-ups waves% slots boss hits
    {RulesId::Classic, Difficulty::Normal, "classic", "CLASSIC",
     WavePlan::ClassicFleet, AfterClear::StartMenu, false, false, false, false, false,
     1, 250, kShipsUnlimited, 0, 0, 100, 64, 1},
    {RulesId::Extended, Difficulty::Normal, "extended", "EXTENDED NORMAL",
     WavePlan::RaiderWaves, AfterClear::NextLevel, true, true, true, true, true,
     1, 1000, 5, 2, 10, 100, 96, 20},
    {RulesId::ExtendedEasy, Difficulty::Easy, "extended-easy", "EXTENDED EASY",
     WavePlan::RaiderWaves, AfterClear::NextLevel, true, true, true, true, true,
     1, 600, 6, 3, 7, 80, 96, 14},
    {RulesId::ExtendedHard, Difficulty::Hard, "extended-hard", "EXTENDED HARD",
     WavePlan::RaiderWaves, AfterClear::NextLevel, true, true, true, true, true,
     0, 1500, 4, 1, 14, 120, 96, 28},
}};
// clang-format on

// The row of a set of rules.
const RulesRow& rulesRow(RulesId id);
// The extended row of a difficulty.
RulesId extendedRulesOf(Difficulty difficulty);
// The words of the difficulties in the settings and on the command line: easy, normal, hard.
std::string_view difficultyName(Difficulty difficulty);

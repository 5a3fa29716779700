#pragma once

#include <array>
#include <cstdint>

// The waves of extended play: which kinds of raider each brings, how many and how fast. The
// pilots of the classic kind in a wave fly by the same level's row of kWaveTable.
struct RaiderWave {
  std::int32_t classic;    // raiders of the classic kind
  std::int32_t hunters;    // darts that hunt the ship wherever it is: no edge is safe from them
  std::int32_t bombers;    // heavy hulls high up that drop slow bombs on a ship below them
  std::int32_t splitters;  // pods that zigzag and split into fast small ones when shot
  // A hunter's speed across, pixels per 16 ms (a splinter's is one more): below the ship's top
  // speed (3), so that a ship on the move can outrun a hunter, and a parked one cannot.
  std::int32_t huntSpeed;
  std::int32_t huntWait;   // a hunter cruises up to this many ms before it starts to hunt
  std::int32_t splinters;  // the small ones a splitter splits into
  bool boss;               // the guarded wave: the boss and its escort
};

// One row per wave, the last holding from there on. Wave 1 keeps the classic fleet's fifty
// with a few hunters among them, so that a parked ship is found; a new kind arrives every few
// waves (bombers at 3, splitters at 5); wave 10 is the boss's; the totals stay within the
// slots that extended play's world has.
// clang-format off
inline constexpr std::array<RaiderWave, 11> kRaiderWaves = {{
    // classic hunters bombers splitters  speed  wait ms  splinters  boss
    {46, 4, 0, 0,    2, 20000, 2, false},  // 1: the classic fleet, hunted
    {42, 6, 0, 0,    2, 18000, 2, false},  // 2
    {36, 6, 6, 0,    2, 16000, 2, false},  // 3: the bombers arrive
    {32, 8, 8, 0,    2, 14000, 2, false},  // 4
    {28, 6, 6, 8,    2, 12000, 2, false},  // 5: the splitters arrive
    {24, 8, 8, 10,   2, 10000, 2, false},  // 6
    {18, 10, 10, 12, 2, 9000,  3, false},  // 7
    {14, 12, 10, 14, 2, 8000,  3, false},  // 8
    {10, 14, 12, 14, 2, 7000,  3, false},  // 9
    {0, 8, 6, 6,     2, 6000,  3, true},   // 10: the boss, guarded
    {12, 14, 12, 14, 2, 6000,  3, false},  // 11 and every wave after: endless
}};
// clang-format on

// The level of the boss.
inline constexpr std::int32_t kBossLevel = 10;

// The row of a level; levels below 1 take the first.
const RaiderWave& raiderWaveFor(std::int32_t levelNumber);
// The row of the wave in play.
const RaiderWave& currentRaiderWave();
// Whether the wave in play is the boss's: extended play at its row with the boss.
bool bossWaveInPlay();
// A number of the wave's raiders scaled by the difficulty's percentage; some stay some.
std::int32_t scaledCount(std::int32_t count);

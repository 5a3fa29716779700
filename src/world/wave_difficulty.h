#pragma once

#include <array>
#include <cstdint>

// What the enemy pilots of one wave do. The classic game flies every level with the first row;
// extended play takes the row of its level, and the last row from there on.
struct PilotNumbers {
  std::int32_t attackRange;         // closer than this, a ship behind the player attacks
  std::int32_t attackSpeed;         // the attack's fast speed
  std::int32_t dashSpeed;           // the attack's other speed, taken in turns with the fast one
  std::int32_t cruiseDecisionBase;  // a cruising pilot decides every base + 0..spread ms
  std::int32_t cruiseDecisionSpread;
  std::int32_t attackDecisionBase;  // an attacking pilot decides every base + 0..spread ms
  std::int32_t attackDecisionSpread;
  std::int32_t cruiseSpeed;      // the fleet's speed when not attacking
  std::int32_t attackersAtOnce;  // a ship attacks only while fewer than this do
};

// More ships than the table can hold: no limit on attackers.
inline constexpr std::int32_t kAnyNumberOfAttackers = 64;

// One row per level, the last row holding from there on. What each column does to the player:
// - attackRange: a larger one is a fleet that notices the ship from farther away, so more ships
//   attack and they come from behind at more of the screen;
// - attackSpeed, dashSpeed: how fast an attacker closes from behind; faster ones catch a ship
//   that flees at its top speed (3) and leave less time to turn and shoot;
// - decision times: shorter ones are pilots that start an attack sooner after the ship passes
//   them, and swerve in height more often while they attack;
// - cruiseSpeed: a faster fleet crosses the screen sooner, so aiming at cruisers is harder;
// - attackersAtOnce: how many may hunt the ship together; where the pilots first grow fast (wave
//   5) a low limit keeps a swarm from taking every shield in a moment, and it rises wave by
//   wave after that.
inline constexpr std::array<PilotNumbers, 10> kWaveTable = {{
    // range  attack dash  cruise ms  attack ms  cruise  at once
    {200, -3, -2, 300, 300, 200, 200, -1, kAnyNumberOfAttackers},  // 1: the classic pilots
    {205, -3, -2, 290, 290, 195, 195, -1, kAnyNumberOfAttackers},  // 2
    {210, -3, -2, 280, 280, 190, 190, -1, kAnyNumberOfAttackers},  // 3
    {220, -3, -2, 260, 260, 180, 180, -1, kAnyNumberOfAttackers},  // 4
    {230, -4, -2, 240, 240, 170, 170, -1, 8},                      // 5
    {240, -4, -3, 220, 220, 160, 160, -2, 9},                      // 6
    {255, -4, -3, 200, 200, 150, 150, -2, 10},                     // 7
    {270, -5, -4, 170, 170, 130, 130, -2, 12},                     // 8
    {290, -6, -4, 140, 140, 100, 100, -3, 20},                     // 9
    {300, -6, -5, 120, 120, 90, 90, -3, 20},                       // 10 and every level after
}};

// The row of a level; levels below 1 take the first.
const PilotNumbers& pilotNumbersFor(std::int32_t levelNumber);
// The row that the pilots of the wave in play fly by: the first in the classic game.
const PilotNumbers& wavePilots();

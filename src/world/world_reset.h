#pragma once

#include <cstdint>

// The world's state by lifetime. A level's world lasts from its start to its end, a game's from
// the first level to the last; the program's world is what the globals hold at start-up.

// The objects of a fresh level, the player's record kept.
void startLevelWorld();
// A new game: the first level, a fresh record, the level's objects.
void startGameWorld();
// Every world global as the program starts it, the random source seeded with seed in place of
// the start-up's platform time.
void resetWorldForProgram(std::uint32_t seed);

#pragma once

#include <cstdint>

// The set of the laser shot; it lands in row 0.
inline constexpr std::int32_t kLaserSet = 1;
// The set of the explosion of extended play, "Boom.wav"; it lands in row 1, right after the
// laser, or nowhere.
inline constexpr std::int32_t kBoomSet = 2;

// The row that every enemy explosion and every shield hit with shields left plays.
inline constexpr std::int32_t kBoomRow = 1;

// Loads the game's sounds of a set into soundBank; any other set loads nothing. The boom is
// loaded only into row 1, so only once and only after the laser.
void loadGameSounds(std::int32_t set);

// Plays a row of soundBank once. The one gate of the boom: the classic game has no sound in row
// 1, so the row is heard only while extended play is on, even when an earlier extended game
// loaded it.
void playGameSound(std::int32_t row);

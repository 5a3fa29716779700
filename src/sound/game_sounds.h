#pragma once

#include <array>
#include <cstdint>

// The set of the laser shot; it lands in row 0.
inline constexpr std::int32_t kLaserSet = 1;
// The set of the explosion of extended play, "Boom.wav"; it lands in row 1, right after the
// laser, or nowhere.
inline constexpr std::int32_t kBoomSet = 2;

// The rows of the sound bank that the game plays, numbered in the order they are loaded.
enum class SoundRow : std::int32_t {
  Laser = 0,  // every laser shot, when it is created
  Boom = 1,   // every enemy explosion, and every shield hit that leaves shields
};

// When a row is heard. The classic game loads no sound into row 1, so its requests are silent;
// extended play fills that row and lets it sound.
enum class HeardIn : std::int32_t {
  EveryGame,
  ExtendedPlay,
};

// One sound of the game: where it lands, the file it is read from, how many copies of it can
// sound at once, the set that loads it, and when it is heard.
struct GameSound {
  SoundRow row;
  const char* file;
  std::int32_t copies;
  std::int32_t set;
  HeardIn heard;
};

// Explosions come in bursts (a shot through a crowd, several wrecks at once), hence four copies.
inline constexpr std::array<GameSound, 2> kGameSounds = {{
    {SoundRow::Laser, "Laser.wav", 4, kLaserSet, HeardIn::EveryGame},
    {SoundRow::Boom, "Boom.wav", 4, kBoomSet, HeardIn::ExtendedPlay},
}};

// Loads the game's sounds of a set into soundBank; any other set loads nothing. The laser goes
// into the next row, as the classic game loads it once; a later sound only into its own row, so
// that it is loaded once, after the ones before it, and keeps its number.
void loadGameSounds(std::int32_t set);

// Plays a row of soundBank once. The one gate of the rows heard only in extended play: they are
// silent in the classic game even when an earlier extended game loaded them.
void playGameSound(SoundRow row);

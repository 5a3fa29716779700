#pragma once

#include <array>
#include <cstdint>

// The set of the laser shot; it lands in row 0.
inline constexpr std::int32_t kLaserSet = 1;
// The set of the sounds of extended play, from the explosion "Boom.wav" on; they land in rows 1
// and on, right after the laser, in the table's order, or nowhere.
inline constexpr std::int32_t kBoomSet = 2;

// The rows of the sound bank that the game plays, numbered in the order they are loaded.
enum class SoundRow : std::int32_t {
  Laser = 0,         // every laser shot, when it is created
  Boom = 1,          // every enemy explosion, and every shield hit that leaves shields
  HunterDown = 2,    // a hunter shot down
  BomberDown = 3,    // a bomber shot down
  SplitterDown = 4,  // a splitter shot, as it splits into its small ones
  SplinterDown = 5,  // one of those small ones shot down
  BossHit = 6,       // a hit on the boss that leaves it flying
  BossDown = 7,      // the boss destroyed
  PowerUp = 8,       // a power-up caught
  PanicBomb = 9,     // the panic bomb going off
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

// Explosions come in bursts (a shot through a crowd, several wrecks at once), hence four copies;
// the small ones of a split pod die in swarms; there is one boss and one bomb at a time.
inline constexpr std::array<GameSound, 10> kGameSounds = {{
    {SoundRow::Laser, "Laser.wav", 4, kLaserSet, HeardIn::EveryGame},
    {SoundRow::Boom, "Boom.wav", 4, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::HunterDown, "HunterDown.wav", 3, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::BomberDown, "BomberDown.wav", 2, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::SplitterDown, "SplitterDown.wav", 2, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::SplinterDown, "SplinterDown.wav", 4, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::BossHit, "BossHit.wav", 2, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::BossDown, "BossDown.wav", 1, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::PowerUp, "PowerUp.wav", 2, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::PanicBomb, "PanicBomb.wav", 1, kBoomSet, HeardIn::ExtendedPlay},
}};

// Loads the game's sounds of a set into soundBank; any other set loads nothing. The laser goes
// into the next row, as the classic game loads it once; a later sound only into its own row, so
// that it is loaded once, after the ones before it, and keeps its number.
void loadGameSounds(std::int32_t set);

// Plays a row of soundBank once. The one gate of the rows heard only in extended play: they are
// silent in the classic game even when an earlier extended game loaded them.
void playGameSound(SoundRow row);

#pragma once

#include <array>
#include <cstdint>

// The set of the laser shot; it lands in row 0.
inline constexpr std::int32_t kLaserSet = 1;
// The set of the explosion of extended play, "Boom.wav"; it lands in row 1, right after the
// laser, or nowhere.
inline constexpr std::int32_t kBoomSet = 2;

// The sounds of extended play's raiders, power-ups and panic bomb; they land in rows 2 on, after
// the boom.
inline constexpr std::int32_t kRaiderSet = 3;

// The rows of the sound bank that the game plays, numbered in the order they are loaded.
enum class SoundRow : std::int32_t {
  Laser = 0,        // every laser shot, when it is created
  Boom = 1,         // every classic raider's explosion, and every shield hit that leaves shields
  HunterDeath = 2,  // each new kind's end
  BomberDeath = 3,
  SplitterDeath = 4,  // the pod bursting into its splinters
  SplinterDeath = 5,
  BossHit = 6,  // a hit that the boss survives
  BossDeath = 7,
  PowerUp = 8,    // a power-up caught
  PanicBomb = 9,  // the panic bomb going off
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
// The new kinds die alone or in pairs, hence two copies; splinters come in swarms.
inline constexpr std::array<GameSound, 10> kGameSounds = {{
    {SoundRow::Laser, "Laser.wav", 4, kLaserSet, HeardIn::EveryGame},
    {SoundRow::Boom, "Boom.wav", 4, kBoomSet, HeardIn::ExtendedPlay},
    {SoundRow::HunterDeath, "HunterDown.wav", 2, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::BomberDeath, "BomberDown.wav", 2, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::SplitterDeath, "SplitterDown.wav", 2, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::SplinterDeath, "SplinterDown.wav", 4, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::BossHit, "BossHit.wav", 2, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::BossDeath, "BossDown.wav", 1, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::PowerUp, "PowerUp.wav", 2, kRaiderSet, HeardIn::ExtendedPlay},
    {SoundRow::PanicBomb, "PanicBomb.wav", 1, kRaiderSet, HeardIn::ExtendedPlay},
}};

// Loads the game's sounds of a set into soundBank; any other set loads nothing. The laser goes
// into the next row, as the classic game loads it once; a later sound only into its own row, so
// that it is loaded once, after the ones before it, and keeps its number.
void loadGameSounds(std::int32_t set);

// Plays a row of soundBank once. The one gate of the rows heard only in extended play: they are
// silent in the classic game even when an earlier extended game loaded them.
void playGameSound(SoundRow row);

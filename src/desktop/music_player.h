#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "settings/settings.h"

class SoundBank;

// The shell's music: the theme on the picture screens and menus, the loop of play from the
// start of a game to its end (through the pictures between levels), each looping. Both play on
// the sound bank's device, through its mixer and volume, as buffers of the shell's own beside
// the game's rows. The music stands still whenever the world does: while the game is paused and
// while the window has no focus. Whether it plays at all is the settings' music, or else the
// rules: on in extended play, off in the classic game.
class MusicPlayer {
 public:
  // The settings are read afresh at every look; not owned.
  explicit MusicPlayer(const settings::Settings& settings);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Looks at the game and starts, switches, pauses or stops the music to suit it.
  void follow();

  enum class Piece { None, Theme, Play, Boss };
  // What is sounding now.
  Piece playing() const { return sounding_ ? piece_ : Piece::None; }

 private:
  // Reads the pieces' files onto the bank's device, once for each bank.
  void load(const SoundBank& bank);
  platform::SoundBuffer* bufferOf(Piece piece) const;
  void stopPiece();

  const settings::Settings& settings_;
  const SoundBank* loadedFor_ = nullptr;
  std::unique_ptr<platform::SoundBuffer> theme_;
  std::unique_ptr<platform::SoundBuffer> play_;
  std::unique_ptr<platform::SoundBuffer> boss_;
  Piece piece_ = Piece::None;  // the piece under way, sounding or paused
  bool sounding_ = false;
};

// The music's files, made by the generator beside the game's other data.
inline constexpr const char* kThemeMusicFile = "MusicTheme.wav";
inline constexpr const char* kPlayMusicFile = "MusicPlay.wav";
inline constexpr const char* kBossMusicFile = "MusicBoss.wav";

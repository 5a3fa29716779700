#include "desktop/music_player.h"

#include <cstring>

#include "sound/sound_bank.h"
#include "sound/wave_file.h"
#include "state/game_state.h"
#include "world/raider_waves.h"

namespace {

// A buffer on the device holding the file's samples; null when the file gives none.
std::unique_ptr<platform::SoundBuffer> loadMusic(platform::SoundDevice& device, const char* file) {
  std::unique_ptr<std::uint8_t[]> data;
  const std::int32_t size = readWaveFile(file, data);
  if (size <= 0) {
    return nullptr;
  }
  std::unique_ptr<platform::SoundBuffer> buffer =
      device.createBuffer(static_cast<std::uint32_t>(size));
  platform::LockedRegions regions;
  if (buffer == nullptr ||
      buffer->lock(0, static_cast<std::uint32_t>(size), regions) != platform::LockResult::Locked) {
    return nullptr;
  }
  std::memcpy(regions.first, data.get(), regions.firstBytes);
  if (regions.second != nullptr) {
    std::memcpy(regions.second, data.get() + regions.firstBytes, regions.secondBytes);
  }
  return buffer->unlock(regions) ? std::move(buffer) : nullptr;
}

MusicPlayer::Piece pieceForScreen() {
  // The boss's wave has a piece of its own; a game keeps its loop through the pictures between
  // its levels; the ending picture takes the theme back.
  if (currentScreen == Playing && bossWaveInPlay()) {
    return MusicPlayer::Piece::Boss;
  }
  return currentScreen == Playing || currentScreen == LevelComplete ? MusicPlayer::Piece::Play
                                                                    : MusicPlayer::Piece::Theme;
}

}  // namespace

MusicPlayer::MusicPlayer(const settings::Settings& settings) : settings_(settings) {}

MusicPlayer::~MusicPlayer() {
  stopPiece();
}

void MusicPlayer::load(const SoundBank& bank) {
  if (loadedFor_ == &bank) {
    return;
  }
  stopPiece();
  theme_.reset();
  play_.reset();
  boss_.reset();
  loadedFor_ = &bank;
  if (platform::SoundDevice* device = bank.device()) {
    theme_ = loadMusic(*device, kThemeMusicFile);
    play_ = loadMusic(*device, kPlayMusicFile);
    boss_ = loadMusic(*device, kBossMusicFile);
  }
}

platform::SoundBuffer* MusicPlayer::bufferOf(Piece piece) const {
  switch (piece) {
    case Piece::Theme:
      return theme_.get();
    case Piece::Play:
      return play_.get();
    case Piece::Boss:
      return boss_.get();
    case Piece::None:
      break;
  }
  return nullptr;
}

void MusicPlayer::stopPiece() {
  if (platform::SoundBuffer* buffer = bufferOf(piece_)) {
    buffer->stop();
    buffer->setCurrentPosition(0);
  }
  piece_ = Piece::None;
  sounding_ = false;
}

void MusicPlayer::follow() {
  if (soundBank == nullptr || !musicWanted(settings_, rules().musicByDefault)) {
    stopPiece();
    return;
  }
  // The bank is made once, at the start of the game's shell: the files are read once.
  load(*soundBank);
  const Piece wanted = pieceForScreen();
  if (wanted != piece_) {
    stopPiece();
    piece_ = wanted;
  }
  platform::SoundBuffer* buffer = bufferOf(piece_);
  if (buffer == nullptr) {
    return;
  }
  const bool standingStill = appActive == 0 || (currentScreen == Playing && gamePaused != 0);
  if (standingStill && sounding_) {
    buffer->stop();  // keeps its place, to go on from there
    sounding_ = false;
  } else if (!standingStill && !sounding_) {
    sounding_ = buffer->play(true);
  }
}

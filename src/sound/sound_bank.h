#pragma once

#include <cstdint>
#include <memory>

// The game's sound effects by row; row 0 is the laser.
class SoundBank {
 public:
  SoundBank() = default;
  virtual ~SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Plays the row once or in a loop; a row that is not loaded plays nothing.
  void play(std::int32_t row, bool looping);
};

class PausableSoundBank : public SoundBank {};

// The game's one bank; null until the shell makes it.
extern std::unique_ptr<PausableSoundBank> soundBank;

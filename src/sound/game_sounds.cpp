#include "sound/game_sounds.h"

#include "sound/sound_bank.h"

namespace {
constexpr std::int32_t kLaserCopies = 4;
}  // namespace

void loadGameSounds(std::int32_t set) {
  if (soundBank == nullptr) {
    return;
  }
  if (set == kLaserSet) {
    soundBank->loadSound("Laser.wav", kLaserCopies);
  }
}

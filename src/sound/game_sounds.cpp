#include "sound/game_sounds.h"

#include "sound/sound_bank.h"
#include "state/game_state.h"

namespace {
constexpr std::int32_t kLaserCopies = 4;
// Explosions come in bursts: a shot through a crowd, several wrecks at once.
constexpr std::int32_t kBoomCopies = 4;
}  // namespace

void loadGameSounds(std::int32_t set) {
  if (soundBank == nullptr) {
    return;
  }
  if (set == kLaserSet) {
    soundBank->loadSound("Laser.wav", kLaserCopies);
  } else if (set == kBoomSet && soundBank->getRowCount() == kBoomRow) {
    soundBank->loadSound("Boom.wav", kBoomCopies);
  }
}

void playGameSound(std::int32_t row) {
  if (soundBank == nullptr || (row == kBoomRow && !extendedPlay)) {
    return;
  }
  soundBank->play(row, false);
}

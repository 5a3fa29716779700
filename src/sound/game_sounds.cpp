/*
 * Loads and plays the sounds listed in kGameSounds through the shared soundBank, doing nothing
 * while there is no bank.
 */
#include "sound/game_sounds.h"

#include "sound/sound_bank.h"
#include "state/game_state.h"

void loadGameSounds(std::int32_t set) {
  if (soundBank == nullptr) {
    return;
  }
  for (const GameSound& sound : kGameSounds) {
    const auto row = static_cast<std::int32_t>(sound.row);
    // Boom loads only while the bank holds one row; that load makes it two, which lets HunterDown
    // in next.
    if (sound.set == set && (sound.row == SoundRow::Laser || soundBank->getRowCount() == row)) {
      soundBank->loadSound(sound.file, sound.copies);
    }
  }
}

void playGameSound(SoundRow row) {
  if (soundBank == nullptr) {
    return;
  }
  for (const GameSound& sound : kGameSounds) {
    if (sound.row == row && sound.heard == HeardIn::ExtendedPlay && !rules().extraSoundsHeard) {
      return;
    }
  }
  soundBank->play(static_cast<std::int32_t>(row), false);
}

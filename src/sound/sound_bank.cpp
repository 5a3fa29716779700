#include "sound/sound_bank.h"

std::unique_ptr<PausableSoundBank> soundBank;

// Silent until the audio layer is in place.
void SoundBank::play(std::int32_t, bool) {}

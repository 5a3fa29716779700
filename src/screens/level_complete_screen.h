#pragma once

#include <cstdint>
#include <string>

// The level-complete picture's own part: the number of the wave that comes next, written in the
// game's font into the dark window the picture leaves for it.

// "WAVE 2 IS COMING" for the level after the one cleared.
std::string nextWaveText(std::int32_t clearedLevel);
// Draws the next wave's note into both buffers of the flip chain and shows it.
void showNextWaveNote();

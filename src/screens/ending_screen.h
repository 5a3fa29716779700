#pragma once

#include <cstdint>
#include <string>

// The ending picture's own part, after the boss's wave is cleared: the score, written in the
// game's font into the dark window the picture leaves for it (ending_window.h).

// "SCORE 1234".
std::string endingScoreText(std::int32_t score);
// Draws the score into both buffers of the flip chain and shows it.
void showEndingScore();

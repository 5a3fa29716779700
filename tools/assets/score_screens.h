#pragma once

#include "canvas.h"

namespace assets {

// The pictures of the best-scores screen and the name entry, 640 × 480 each. The game writes
// into their dark windows: the rules' name between the two arrows, ten rows of games and the
// REPLAY box ("BestScores.bmp"); how the game ended, the name and the letters to pick
// ("NameEntry.bmp").
Canvas bestScoresScreen();
Canvas nameEntryScreen();

}  // namespace assets

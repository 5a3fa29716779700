#pragma once

#include <cstdint>
#include <vector>

#include "tracker.h"

namespace assets {

// The game's two pieces of music, written for the small tracker: loops of 8-bit unsigned mono
// samples at kSampleRate that run from their end into their start without a seam, and sit
// under the sound effects (their loudest moment is under half of the laser's).

// "MusicTheme.wav": the theme of the picture screens and the menus, in A minor at 120 beats a
// minute, a lead over a chord's arpeggio, a triangle bass and soft drums; four bars, 8 s.
Piece themePiece();
// "MusicPlay.wav": the loop of play, in E minor at 150, driving octaves in the bass under a
// quick lead and full drums; four bars, 6.4 s.
Piece playPiece();

std::vector<std::uint8_t> themeMusic();
std::vector<std::uint8_t> playMusic();

}  // namespace assets

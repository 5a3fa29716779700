#pragma once

#include <cstdint>
#include <vector>

#include "tracker.h"

namespace assets {

// The game's three pieces of music, written for the small tracker: loops of 8-bit unsigned mono
// samples at kSampleRate that run from their end into their start without a seam, and sit
// under the sound effects (their loudest moment is under half of the laser's).

// "MusicTheme.wav": the theme of the picture screens and the menus, in A minor at 120 beats a
// minute, a lead over a chord's arpeggio, a triangle bass and soft drums; four bars, 8 s.
Piece themePiece();
// "MusicPlay.wav": the loop of play, in E minor at 150, driving octaves in the bass under a
// quick lead and full drums; four bars, 6.4 s.
Piece playPiece();
// "MusicBoss.wav": the boss's wave, in C minor at 157.5, pounding octaves and a circling lead
// over the kick on every off-beat; four bars, 6.1 s.
Piece bossPiece();

std::vector<std::uint8_t> themeMusic();
std::vector<std::uint8_t> playMusic();
std::vector<std::uint8_t> bossMusic();

}  // namespace assets

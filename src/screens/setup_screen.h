#pragma once

#include <cstdint>

// The setup screen's own part beside its buttons: the choice of extended play and its
// difficulty, shown in a note over the picture ("EXTENDED PLAY OFF", or the rules' title such
// as "EXTENDED NORMAL") in the game's font and by the lamp of its button, lit while it is on.

// The third button of the setup panel, beside the note: a click on it is the key E.
inline constexpr std::int32_t kExtendedPlayButton = 2;

// Draws the note for the current choice into both buffers of the flip chain, with the panel's
// buttons and the extended-play lamp, so that every later button redraw keeps them.
void showExtendedPlayNote();

// E on the setup screen: turns extended play on or off and shows the new note at once.
void toggleExtendedPlay();
// L on the setup screen: the next difficulty, EASY, NORMAL, HARD and round again; in the
// classic game it turns extended play on at the difficulty chosen.
void stepDifficulty();

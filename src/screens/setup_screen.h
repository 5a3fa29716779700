#pragma once

// The setup screen's own part beside its buttons: the choice of extended play, shown in a note
// over the picture ("EXTENDED PLAY ON" or "EXTENDED PLAY OFF") in the game's font.

// Draws the note for the current choice into both buffers of the flip chain, with the panel's
// buttons, so that every later button redraw keeps it.
void showExtendedPlayNote();

// E on the setup screen: turns extended play on or off and shows the new note at once.
void toggleExtendedPlay();

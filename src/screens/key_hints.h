#pragma once

#include <cstdint>
#include <string>

#include "platform/surface.h"

// The keys of play as the pictures show them, written at run time from the bindings in the
// game's font into the places the pictures leave (graphics/key_hint_places.h): the start menu's
// hints, help page 2's table and the setup screen's line under KEYBOARD, and the line under the
// pause banner. In the page on a touch screen (touchControls) the same places say TAP.

// The most glyphs of the game's font that fit a width.
std::int32_t glyphsIn(std::int32_t width);
// The steering keys as a short phrase that fits maxGlyphs: "ARROWS" for the arrow keys, else
// the four names (up, down, left, right), a shared first word said once.
std::string steeringWords(std::int32_t maxGlyphs);

// The lines each place shows now.
std::string startHintLine(std::int32_t line);  // 0 or 1
std::string helpKeyLine(std::int32_t row);     // 0 to 6: right, left, up, down, fire, pause, end
std::string setupKeysLine();
std::string pauseHintLine();

// Writes a place's lines into both buffers of the flip chain, over the picture just shown.
void showStartHints();
void showHelpKeys();
void showSetupKeys();
// Writes the pause line under the banner into the frame being drawn.
void drawPauseHint(platform::Surface* target);

#pragma once

#include <cstdint>
#include <string>

#include "platform/headless/headless_display.h"

namespace soak {

// The rules the play world keeps after every frame: the player's slot holds a ship, an
// explosion or the respawn pause; the count of occupied slots is the number of filled slots;
// every object lies inside the world. Returns what is wrong, or nothing.
std::string worldProblem();

// Whether the shown play frame carries the status line of the current records: the header and
// the five values, glyph for glyph as the font draws them. Returns what is wrong, or nothing.
std::string statusLineProblem(const platform::ShownFrame& frame);

// Whether the shown frame carries the text as the game's font draws it from the pen, its glyphs'
// bottom row at bottom. Returns what is wrong, or nothing.
std::string textShownProblem(const platform::ShownFrame& frame, const std::string& text,
                             std::int32_t penX, std::int32_t bottom);

}  // namespace soak

#pragma once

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

}  // namespace soak

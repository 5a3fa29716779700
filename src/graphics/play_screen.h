#pragma once

#include <cstdint>

#include "platform/surface.h"

// Draws one play frame into the back buffer: the backdrop, one step of the world with every
// object, the status line and, while paused, the pause banner. Returns true.
bool drawPlayFrame();
// The header and the five values of the status line.
void drawStatusLine(platform::Surface* target);
// One value, its digits centred under the header cell column - 1; shiftLeft moves it 9 pixels
// further left. A minus sign has no glyph and is not drawn.
void drawStatusValue(std::int32_t value, std::int32_t column, platform::Surface* target,
                     bool shiftLeft);
// The number of decimal digits of the value's magnitude; 1 for 0.
std::int32_t statusDigitCount(std::int32_t value);

#pragma once

#include <cstdint>
#include <functional>

#include "platform/surface.h"

// A line the game writes over one of its pictures, into a dark window the picture leaves for it.

// The front and the back buffer of the flip chain: a note drawn into each survives every flip.
inline constexpr int kChainBuffers = 2;

// Draws into each buffer of the chain in turn and flips it, so that what it draws stands in both;
// nothing while there is no back buffer.
void intoBothBuffers(const std::function<void(platform::Surface* target)>& draw);

// Wipes the window (black, as the pictures draw it, so that a shorter note leaves nothing of a
// longer one) and writes the text in the game's font with its pen at (penX, baseline).
void drawPictureNote(platform::Surface* target, const platform::Rect& window, std::int32_t penX,
                     std::int32_t baseline, const char* text);

// Fills a box of the target with one palette colour, clipped to the target.
void fillBox(platform::Surface* target, const platform::Rect& box, std::uint8_t colour);

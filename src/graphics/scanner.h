#pragma once

#include <cstdint>

#include "platform/surface.h"

// The scanner of extended play: the whole wrapping world in a strip in the ground band at the
// foot of the screen, each raider, wreck and the player's ship a dot of its colour, the part
// of the world the screen shows marked.
inline constexpr platform::Rect kScannerStrip{160, 458, 480, 474};
// A world x to a strip column: the 1280 pixels of the world in the strip's 320.
inline constexpr std::int32_t kScannerScaleX = 4;

// The colours of the scanner, indices of the game's palette.
inline constexpr std::uint8_t kScannerBackground = 0;   // black
inline constexpr std::uint8_t kScannerView = 19;        // the shown window: dark indigo
inline constexpr std::uint8_t kScannerRim = 153;        // steel, as the picture frames are
inline constexpr std::uint8_t kScannerRaider = 124;     // the purple of the raiders' hulls
inline constexpr std::uint8_t kScannerWreck = 170;      // fire orange
inline constexpr std::uint8_t kScannerShip = 61;        // the cyan of the ship's canopy
inline constexpr std::uint8_t kScannerPowerUp = 249;    // plain yellow: something to catch
inline constexpr std::uint8_t kScannerBomb = 250;       // plain red: a bomber's bomb falling
inline constexpr std::uint8_t kScannerPanicBomb = 248;  // plain white: a panic bomb in hand

// The panic bombs in hand, a mark each, left of the strip from its left end outwards.
inline constexpr platform::Rect kBombMarks{110, 460, 156, 472};
inline constexpr std::int32_t kBombMarkWidth = 6;
inline constexpr std::int32_t kBombMarkPitch = 9;

// The strip's column and row of a world position.
std::int32_t scannerColumn(std::int32_t worldX);
std::int32_t scannerRow(std::int32_t worldY);

// Draws the scanner for the world as it stands onto the target.
void drawScanner(platform::Surface* target);

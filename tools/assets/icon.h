#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace assets {

// The game's icon: the player's fighter, flame lit, on a round badge of deep space. 64 x 64,
// transparent round the badge; the window carries it as "Icon.bmp".
inline constexpr int kIconSize = 64;
Canvas gameIcon();

// The sizes of the hicolor theme's icons that are made.
inline constexpr int kIconThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The icon at size x size as a PNG (8-bit RGBA): blown up by whole pixels where it grows, each
// pixel the average of the area it covers where it shrinks.
std::vector<std::uint8_t> iconPng(const Canvas& icon, const Palette& palette, int size);

// Writes zandor-velmarch-<size>.png for every theme size into the folder. True when all were.
bool writeIconSet(const std::filesystem::path& folder);

}  // namespace assets

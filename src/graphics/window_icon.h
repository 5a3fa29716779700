#pragma once

#include <optional>

#include "platform/argb_picture.h"

// The file of the window's icon among the data files; the desktop's icons are drawn from it.
inline constexpr const char* kWindowIconFile = "Icon.bmp";

// The window's icon, read by the game's own picture reader like every picture it shows, with
// the colour-key index see-through. Nothing when the file cannot be read, and the player is told
// once why.
std::optional<platform::ArgbPicture> readWindowIcon();

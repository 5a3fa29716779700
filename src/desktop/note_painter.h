#pragma once

#include <string_view>

#include "platform/shell_hooks.h"

// Paints a note of the shell's ("VOLUME 70", "SAVED") in the game's own font, read from the
// font's picture, on a dark plate that lets the picture show through a little. Letters and
// digits are drawn, a space advances, anything else is left out. Empty without the font.
platform::NotePicture paintNote(std::string_view text);

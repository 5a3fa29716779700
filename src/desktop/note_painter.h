#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_hooks.h"

// Paints a note of the shell's ("VOLUME 70", "SAVED") in the game's own font, read from the
// font's picture, on a dark plate that lets the picture show through a little. Letters and
// digits are drawn, a space advances, anything else is left out. Empty without the font.
platform::NotePicture paintNote(std::string_view text);

// The plates under the text, ARGB: a short note lets the picture show faintly through; a
// table, standing over text of the picture, hides it.
inline constexpr std::uint32_t kNotePlate = 0xE0000000u;
inline constexpr std::uint32_t kTablePlate = 0xF8000000u;

// Lines of text one below the other on one plate, as wide as the longest; the marked line (or
// none, -1) stands on a plate of its own colour.
platform::NotePicture paintLines(const std::vector<std::string>& lines, std::int32_t marked,
                                 std::uint32_t plate);

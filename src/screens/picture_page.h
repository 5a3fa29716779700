#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/palette_bitmap.h"
#include "platform/surface.h"
#include "screens/picture_note.h"

// A screen drawn whole at each change: its picture, kept in memory from its entry, with what the
// game writes over it, shown in both buffers of the flip chain, so that a change never shows a
// frame of the bare picture.
class PicturePage {
 public:
  // Reads the picture and puts its colours in force; without it the page is black.
  void load(std::string_view fileName);
  void show(const std::function<void(platform::Surface* target)>& draw) const;

 private:
  PaletteBitmap picture_;
};

// The game's font draws its cells this wide and this high, the pen at a cell's bottom row.
std::int32_t textWidth(std::string_view text);
void writeText(platform::Surface* target, std::int32_t left, std::int32_t baseline,
               const std::string& text);
void writeCentred(platform::Surface* target, std::int32_t centreX, std::int32_t baseline,
                  const std::string& text);
// The box's edge, thickness pixels inside it.
void frameBox(platform::Surface* target, const platform::Rect& box, std::uint8_t colour,
              std::int32_t thickness);
bool contains(const platform::Rect& box, std::int32_t x, std::int32_t y);

// Colours of the palette every picture shares: dark blue for a plate, gold for a frame.
inline constexpr std::uint8_t kPlateColour = 36;
inline constexpr std::uint8_t kFrameColour = 92;
inline constexpr std::uint8_t kInkColour = 0;

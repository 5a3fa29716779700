/*
 * Keeps a screen's picture in memory and redraws it under the caller's drawing at each change,
 * with helpers for text, frames and hit tests. load comes first, then show as often as the screen
 * changes; the helpers are meant for the draw callback and keep no state beyond the shared font's
 * pen.
 */
#include "screens/picture_page.h"

#include <algorithm>

#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "screens/picture_note.h"

void PicturePage::load(std::string_view fileName) {
  // Cleared first, so that the picture of an earlier load does not stay behind when this one
  // fails.
  picture_.clear();
  if (picture_.load(fileName)) {
    picture_.applyPalette(primaryPalette);
  }
}

void PicturePage::show(const std::function<void(platform::Surface* target)>& draw) const {
  intoBothBuffers([&](platform::Surface* target) {
    if (picture_.hasPixels()) {
      picture_.copyToSurface(target);
    } else {
      fillBox(target, {0, 0, target->width(), target->height()}, kInkColour);
    }
    draw(target);
  });
}

// Counts only the characters that move the pen, so a text of eight characters of which six advance
// is six cells wide. Without a font the width is 0.
std::int32_t textWidth(std::string_view text) {
  const std::int32_t cell = font ? font->getGlyphWidth() : 0;
  return static_cast<std::int32_t>(
             std::count_if(text.begin(), text.end(), BitmapFont::advancesPen)) *
         cell;
}

void writeText(platform::Surface* target, std::int32_t left, std::int32_t baseline,
               const std::string& text) {
  if (font) {
    font->setPen(left, baseline);
    font->drawText(text.c_str(), target);
  }
}

void writeCentred(platform::Surface* target, std::int32_t centreX, std::int32_t baseline,
                  const std::string& text) {
  writeText(target, centreX - textWidth(text) / 2, baseline, text);
}

void frameBox(platform::Surface* target, const platform::Rect& box, std::uint8_t colour,
              std::int32_t thickness) {
  fillBox(target, {box.left, box.top, box.right, box.top + thickness}, colour);
  fillBox(target, {box.left, box.bottom - thickness, box.right, box.bottom}, colour);
  fillBox(target, {box.left, box.top, box.left + thickness, box.bottom}, colour);
  fillBox(target, {box.right - thickness, box.top, box.right, box.bottom}, colour);
}

bool contains(const platform::Rect& box, std::int32_t x, std::int32_t y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

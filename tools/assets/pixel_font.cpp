/*
 * Draws text on a canvas from a built-in table of letter shapes. drawText marks the ink of the
 * whole string on a mask, asking scaledInk for each sub-pixel, then paints shadow, outline and
 * shaded letters from that mask in this order, so that each covers the one before. scaledInk
 * rounds the blown-up blocks by comparing neighbouring cells through glyphInk, and the two
 * measuring functions share drawText's spacing, so centring and drawing agree.
 */
#include "pixel_font.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "noise.h"

namespace assets {

namespace {

// Each row must hold kGlyphColumns characters, because glyphInk indexes it without looking at its
// length.
struct GlyphArt {
  char character;
  const char* rows[kGlyphRows];
};

// '#' is ink. '<' '>' '^' and '_' are arrows, for the arrow keys.
constexpr GlyphArt kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    {'<', {".....", "..#..", ".#...", "#####", ".#...", "..#..", "....."}},
    {'>', {".....", "..#..", "...#.", "#####", "...#.", "..#..", "....."}},
    {'^', {"..#..", ".###.", "#.#.#", "..#..", "..#..", "..#..", "....."}},
    {'_', {".....", "..#..", "..#..", "..#..", "#.#.#", ".###.", "..#.."}},
};

// Lower case is folded into the capitals, so the table holds only those. A character it lacks,
// such as the space, gives nullptr.
const GlyphArt* findGlyph(char c) {
  if (c >= 'a' && c <= 'z') {
    c = static_cast<char>(c - 'a' + 'A');
  }
  for (const GlyphArt& glyph : kGlyphs) {
    if (glyph.character == c) {
      return &glyph;
    }
  }
  return nullptr;
}

// Ink of the scaled glyph at sub-pixel (px, py) of a block (sx × sy), with optional rounding:
// outer corners are cut and inner elbows filled along a 45-degree edge.
bool scaledInk(char c, int px, int py, const TextStyle& style) {
  const int sx = style.scaleX;
  const int sy = style.scaleY;
  const int column = px / sx;
  const int row = py / sy;
  const bool ink = glyphInk(c, column, row);
  if (!style.smooth) {
    return ink;
  }
  // Position of the sub-pixel within its block, from the block's upper left.
  const int lx = px - column * sx;
  const int ly = py - row * sy;
  // For each corner: which way it points and how far the sub-pixel is from it.
  for (int corner = 0; corner < 4; ++corner) {
    // Bit 0 of corner picks left or right and bit 1 top or bottom, so the four turns cover the
    // corners from upper left to lower right.
    const int hx = (corner & 1) != 0 ? 1 : -1;
    const int vy = (corner & 2) != 0 ? 1 : -1;
    const int cornerX = hx > 0 ? sx - 1 - lx : lx;
    const int cornerY = vy > 0 ? sy - 1 - ly : ly;
    // Inside the triangle whose legs are half a block long.
    const bool inTriangle = cornerX * sy + cornerY * sx < sx * sy / 2;
    // At scale 3 × 4 the limit is 6, which takes in three sub-pixels at each corner: the corner
    // itself, the one beside it and the one above or below it. At 1 × 1 the limit is 0, so
    // smoothing changes nothing.
    if (!inTriangle) {
      continue;
    }
    const bool side = glyphInk(c, column + hx, row);
    const bool upright = glyphInk(c, column, row + vy);
    const bool diagonal = glyphInk(c, column + hx, row + vy);
    // A corner is cut only on a diagonal staircase, so square corners stay square.
    const bool staircase = glyphInk(c, column + hx, row - vy) || glyphInk(c, column - hx, row + vy);
    // The top bar of the A begins at column 1 with ink diagonally below it at column 0, so its
    // upper left corner is cut. The E has no such diagonal neighbour, and its corner stays square.
    if (ink && !side && !upright && !diagonal && staircase) {
      return false;
    }
    // The counterpart of the cut: the empty cell at the upper left of the A has ink to its right
    // and below it but none diagonally between, so that corner is filled and the step becomes a
    // slope. Where the diagonal has ink too, the notch stays as drawn.
    if (!ink && side && upright && !diagonal) {
      return true;
    }
  }
  return ink;
}

}  // namespace

// Cells outside the glyph count as empty, which lets scaledInk ask about neighbours past the edge.
// An unknown character has no ink at all, so it shows as a blank of normal width.
bool glyphInk(char c, int column, int row) {
  if (column < 0 || row < 0 || column >= kGlyphColumns || row >= kGlyphRows) {
    return false;
  }
  const GlyphArt* glyph = findGlyph(c);
  return glyph != nullptr && glyph->rows[row][column] == '#';
}

// Each character takes its columns plus one of spacing, and the spacing after the last is taken
// off again: two letters at scaleX 3 measure 2 × 18 - 3 = 33. Outline and shadow are not counted.
int textWidth(std::string_view text, const TextStyle& style) {
  if (text.empty()) {
    return 0;
  }
  return static_cast<int>(text.size()) * (kGlyphColumns + 1) * style.scaleX - style.scaleX;
}

int textHeight(const TextStyle& style) {
  return kGlyphRows * style.scaleY;
}

// x and y are the upper left of the letters themselves; outline and shadow reach up to two pixels
// beyond, so the caller must leave room for them. Empty text leaves the mask blank and draws
// nothing.
void drawText(Canvas& target, int x, int y, std::string_view text, const TextStyle& style) {
  const int w = textWidth(text, style) + 4;
  const int h = textHeight(style) + 4;
  // The letters' ink first, on a mask with a 2-pixel margin for outline and shadow.
  std::vector<char> mask(static_cast<std::size_t>(w * h), 0);
  // Points off the mask read as no ink, so the shadow and outline passes can look past its edges.
  auto maskAt = [&](int mx, int my) {
    return mx >= 0 && my >= 0 && mx < w && my < h && mask[static_cast<std::size_t>(my * w + mx)];
  };
  const int advance = (kGlyphColumns + 1) * style.scaleX;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int left = static_cast<int>(i) * advance;
    for (int py = 0; py < textHeight(style); ++py) {
      for (int px = 0; px < kGlyphColumns * style.scaleX; ++px) {
        if (scaledInk(text[i], px, py, style)) {
          // The 2 added both ways is the margin; the painting loops take it off again when they
          // turn mask positions into canvas positions.
          mask[static_cast<std::size_t>((py + 2) * w + left + px + 2)] = 1;
        }
      }
    }
  }
  // A negative index means no shadow. Each pixel looks up and to the left for ink, which casts the
  // shadow down and to the right; its offset must not exceed the margin of 2.
  if (style.shadow >= 0) {
    const int offset = style.scaleY >= 4 ? 2 : 1;
    for (int my = 0; my < h; ++my) {
      for (int mx = 0; mx < w; ++mx) {
        if (maskAt(mx - offset, my - offset)) {
          target.set(x + mx - 2, y + my - 2, static_cast<std::uint8_t>(style.shadow));
        }
      }
    }
  }
  if (style.outline >= 0) {
    for (int my = 0; my < h; ++my) {
      for (int mx = 0; mx < w; ++mx) {
        if (maskAt(mx, my)) {
          continue;
        }
        // Diagonal neighbours count as well, so this ring closes round corners, and it covers the
        // shadow wherever the two meet.
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy) {
          for (int dx = -1; dx <= 1 && !near; ++dx) {
            near = maskAt(mx + dx, my + dy);
          }
        }
        if (near) {
          target.set(x + mx - 2, y + my - 2, static_cast<std::uint8_t>(style.outline));
        }
      }
    }
  }
  const int span = textHeight(style) - 1;
  for (int my = 0; my < h; ++my) {
    for (int mx = 0; mx < w; ++mx) {
      if (!maskAt(mx, my)) {
        continue;
      }
      // Sixteenths of a shade from top to foot, dithered between neighbouring shades.
      const int row = my - 2;
      int level = style.topShade * 16;
      // Chrome breaks the gradient at mid-height: the upper half darkens by 8 shades from
      // topShade, then the lower half starts again near bottomShade and brightens by 9. The max
      // calls keep very low text from dividing by 0.
      if (style.chrome && span > 0) {
        const int half = span / 2;
        level = row <= half
                    ? style.topShade * 16 - row * 16 * 8 / std::max(half, 1)
                    : style.bottomShade * 16 + (row - half) * 16 * 9 / std::max(span - half, 1);
      } else if (span > 0) {
        // From shade 15 to 6 over 28 rows, span is 27: row 9 gives 240 - 48 = 192, shade 12
        // exactly, and row 10 gives 187, shade 11 with 11 sixteenths over.
        level += row * 16 * (style.bottomShade - style.topShade) / span;
      }
      level = std::clamp(level, 0, 15 * 16);
      int s = level >> 4;
      // The sixteenths left over decide how many pixels of each 4 × 4 tile go one shade up: 11
      // left over lifts 11 of 16. At the top level, 240, nothing is left over, so s never passes
      // 15.
      if ((level & 15) > bayer(mx, my)) {
        ++s;
      }
      target.set(x + mx - 2, y + my - 2, shade(style.ramp, s));
    }
  }
}

// Half the width is rounded down, so an odd width centres exactly: 33 pixels reach 16 to either
// side of centreX. An even width has its extra pixel on the left.
void drawTextCentred(Canvas& target, int centreX, int y, std::string_view text,
                     const TextStyle& style) {
  drawText(target, centreX - textWidth(text, style) / 2, y, text, style);
}

}  // namespace assets

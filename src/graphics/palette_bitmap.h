#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

// The 14-byte file header as stored.
struct BitmapFileHeader {
  std::uint16_t signature = 0;
  std::uint32_t fileSize = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t pixelOffset = 0;
};

// The first 40 bytes of the information header as stored.
struct BitmapInfoHeader {
  std::uint32_t headerSize = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::int32_t horizontalResolution = 0;
  std::int32_t verticalResolution = 0;
  std::uint32_t coloursUsed = 0;
  std::uint32_t coloursImportant = 0;
};

// One colour of the table, in stored order.
struct ColourEntry {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;
};

static_assert(sizeof(ColourEntry) == 4, "colour entries are read as stored");

inline constexpr std::int32_t kColourTableSize = 256;

// Pictures with more pixels than this are refused: sixteen times the largest picture the game
// uses (1280 x 480), and still a modest amount of memory.
inline constexpr std::int64_t kMaxPicturePixels = 16 * 1280 * 480;

// An 8-bit palette picture read from a .bmp file: its headers, its 256 colours and its pixels
// as palette indices, kept in file order (buffer row 0 is the bottom row of the picture).
class PaletteBitmap {
 public:
  PaletteBitmap() = default;
  PaletteBitmap(const PaletteBitmap&) = delete;
  PaletteBitmap& operator=(const PaletteBitmap&) = delete;

  // True when the picture is held. A file that cannot be opened leaves the record as it was;
  // any later failure leaves it empty.
  bool load(std::string_view fileName);

  // The whole picture onto the surface's top-left corner, cut to the surface.
  bool copyToSurface(platform::Surface* surface) const;
  // The rectWidth x rectHeight rectangle at (sourceX, sourceY), rows counted from the top, onto
  // the surface's top-left corner; parts outside the picture or the surface are not copied.
  bool copyRectToSurface(platform::Surface* surface, std::int32_t rectWidth,
                         std::int32_t rectHeight, std::int32_t sourceX, std::int32_t sourceY) const;
  bool applyPalette(platform::DisplayPalette* palette) const;

  bool hasPixels() const { return !pixels.empty(); }
  std::int32_t width() const { return infoHeader.width; }
  std::int32_t height() const { return infoHeader.height; }
  const BitmapFileHeader& getFileHeader() const { return fileHeader; }
  const BitmapInfoHeader& getInfoHeader() const { return infoHeader; }
  const std::array<ColourEntry, kColourTableSize>& getColourTable() const { return colourTable; }
  // The palette index at picture column x, row y counted from the top.
  std::uint8_t pixelAt(std::int32_t x, std::int32_t y) const;
  // Lets the picture go: the record holds nothing, as a new one.
  void clear();
  // Every failure of load after the file opened: the record is left empty, the player told why.
  bool refuse(std::string_view fileName, const std::string& reason);

 private:
  BitmapFileHeader fileHeader;
  BitmapInfoHeader infoHeader;
  std::array<ColourEntry, kColourTableSize> colourTable{};
  std::vector<std::uint8_t> pixels;
};

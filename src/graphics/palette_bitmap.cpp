/*
 * Reads uncompressed 8-bit .bmp pictures into memory and copies rectangles of them onto locked
 * surfaces. Loading runs through the headers, the colour table and the rows in turn, and any
 * failure once the file is open goes through refuse, which empties the record. An empty pixel
 * buffer is therefore the one sign of no picture that the copying code tests. Rows stay in file
 * order, bottom row first, so both pixelAt and copyRectToSurface turn a row counted from the top
 * into a buffer row. The palette is taken from the colour table alone and does not need the
 * pixels.
 */
#include "graphics/palette_bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file_report.h"
#include "platform/files.h"
#include "platform/little_endian.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 8;
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint64_t kColourEntrySize = 4;

// The fields are decoded one by one because the struct cannot be read as a block: alignment puts
// padding after the 16-bit signature, so its layout in memory differs from the 14 stored bytes.
bool readFileHeader(platform::File& file, BitmapFileHeader& header) {
  std::uint8_t bytes[kFileHeaderSize];
  if (!file.read(bytes, sizeof bytes)) {
    return false;
  }
  header.signature = littleendian::read16(bytes);
  header.fileSize = littleendian::read32(bytes + 2);
  header.reserved1 = littleendian::read16(bytes + 6);
  header.reserved2 = littleendian::read16(bytes + 8);
  header.pixelOffset = littleendian::read32(bytes + 10);
  return true;
}

// Takes just the first 40 bytes; when the stated header size is larger, load skips the remainder
// by moving to the start of the colour table.
bool readInfoHeader(platform::File& file, BitmapInfoHeader& header) {
  std::uint8_t bytes[kInfoHeaderSize];
  if (!file.read(bytes, sizeof bytes)) {
    return false;
  }
  header.headerSize = littleendian::read32(bytes);
  header.width = littleendian::readSigned32(bytes + 4);
  header.height = littleendian::readSigned32(bytes + 8);
  header.planes = littleendian::read16(bytes + 12);
  header.bitsPerPixel = littleendian::read16(bytes + 14);
  header.compression = littleendian::read32(bytes + 16);
  header.imageSize = littleendian::read32(bytes + 20);
  header.horizontalResolution = littleendian::readSigned32(bytes + 24);
  header.verticalResolution = littleendian::readSigned32(bytes + 28);
  header.coloursUsed = littleendian::read32(bytes + 32);
  header.coloursImportant = littleendian::read32(bytes + 36);
  return true;
}

// Only uncompressed bottom-up 8-bit pictures of a sane size are read; for any other, why not.
std::string unreadableReason(const BitmapInfoHeader& header) {
  // A larger header is accepted, since its first 40 bytes have the same meaning and the table is
  // found from the stated size.
  if (header.headerSize < kInfoHeaderSize) {
    return "unknown header (" + std::to_string(header.headerSize) + " bytes)";
  }
  if (header.bitsPerPixel != kBitsPerPixel) {
    return "not 8-bit (" + std::to_string(header.bitsPerPixel) + " bits per pixel)";
  }
  if (header.compression != kNoCompression) {
    return "compressed";
  }
  // A negative height marks a picture stored top row first, which the row arithmetic of pixelAt
  // and copyRectToSurface does not handle.
  if (header.width <= 0 || header.height <= 0) {
    return "not a bottom-up picture of positive size (" + std::to_string(header.width) + " x " +
           std::to_string(header.height) + ")";
  }
  // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
  if (std::int64_t{header.width} * header.height > kMaxPicturePixels) {
    return "too large (" + std::to_string(header.width) + " x " + std::to_string(header.height) +
           ")";
  }
  // This bound keeps load from reading past the 256 entries of colourTable.
  if (header.coloursUsed > static_cast<std::uint32_t>(kColourTableSize)) {
    return "more than 256 colours";
  }
  return {};
}

// Seeks only when needed. With a 40-byte information header the file already stands at 14 + 40 =
// 54, where the colour table begins.
bool moveTo(platform::File& file, std::uint64_t offset) {
  return file.position() == offset || file.seek(offset);
}

}  // namespace

void PaletteBitmap::clear() {
  fileHeader = BitmapFileHeader{};
  infoHeader = BitmapInfoHeader{};
  colourTable.fill(ColourEntry{});
  pixels.clear();
  // Clearing a vector keeps its capacity, so this asks for the memory of the picture to be given
  // back as well.
  pixels.shrink_to_fit();
}

// Returns false in every case, so that load can empty the record, report and leave in a single
// statement.
bool PaletteBitmap::refuse(std::string_view fileName, const std::string& reason) {
  clear();
  platform::reportUnreadableFile(fileName, reason);
  return false;
}

bool PaletteBitmap::load(std::string_view fileName) {
  platform::File file;
  if (!file.open(fileName)) {
    platform::reportUnreadableFile(fileName, file.openFailure());
    return false;
  }
  clear();
  if (!readFileHeader(file, fileHeader) || !readInfoHeader(file, infoHeader)) {
    return refuse(fileName, "too short for a picture's headers");
  }
  if (const std::string reason = unreadableReason(infoHeader); !reason.empty()) {
    return refuse(fileName, reason);
  }

  // The colour table follows the information header, whatever its size; a table shorter than
  // 256 entries leaves the rest black.
  const std::uint64_t tableStart = kFileHeaderSize + std::uint64_t{infoHeader.headerSize};
  // A count of 0 stands for the full table in this format. With a 40-byte header the table then
  // ends at 54 + 256 * 4 = 1078.
  const std::uint32_t colourCount =
      infoHeader.coloursUsed == 0 ? kColourTableSize : infoHeader.coloursUsed;
  const std::uint64_t tableEnd = tableStart + colourCount * kColourEntrySize;
  // The entries go straight into the array, which works because ColourEntry has the stored byte
  // order and size.
  if (!moveTo(file, tableStart) || !file.read(colourTable.data(), colourCount * kColourEntrySize)) {
    return refuse(fileName, "too short for its colour table");
  }

  // The rows start at the stated pixel offset, or right after the table when the offset points
  // into the headers.
  const std::uint64_t rowsStart = std::max<std::uint64_t>(fileHeader.pixelOffset, tableEnd);
  const auto width = static_cast<std::size_t>(infoHeader.width);
  const auto height = static_cast<std::size_t>(infoHeader.height);
  // Each stored row is padded to a multiple of four bytes: a width of 637 gives a stride of 640
  // and a pad of 3, and a width of 640 gives no pad.
  const std::size_t stride = (width + 3) & ~std::size_t{3};
  const std::size_t pad = stride - width;
  const std::string tooShort =
      "too short for its " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  // The file size is checked before the pixel buffer is allocated, so a short file with large
  // stated dimensions costs no memory. The padding of the last row counts as part of the needed
  // size.
  if (rowsStart + std::uint64_t{stride} * height > file.size() || !moveTo(file, rowsStart)) {
    return refuse(fileName, tooShort);
  }
  // The buffer holds no padding, so buffer row r begins at r * width; the pad bytes, three at
  // most, are read into scratch and dropped.
  pixels.resize(width * height);
  for (std::size_t row = 0; row < height; ++row) {
    std::uint8_t scratch[4];
    if (!file.read(pixels.data() + row * width, width) || !file.read(scratch, pad)) {
      return refuse(fileName, tooShort);
    }
  }
  return true;
}

std::uint8_t PaletteBitmap::pixelAt(std::int32_t x, std::int32_t y) const {
  if (!hasPixels() || x < 0 || y < 0 || x >= width() || y >= height()) {
    return 0;
  }
  // Row 0 from the top is the last row of the buffer: at a height of 480, y = 0 gives row 479 and
  // y = 479 gives row 0.
  const auto row = static_cast<std::size_t>(height() - 1 - y);
  return pixels[row * static_cast<std::size_t>(width()) + static_cast<std::size_t>(x)];
}

namespace {

// The part of a copied rectangle (columns and rows from 0 to the given ends) that no picture
// pixel covered (outside columns firstColumn to endColumn or rows firstRow to endRow) holds no
// part of the picture; it becomes transparent rather than keeping what the surface held.
void clearUncovered(const platform::SurfaceLock& access, std::int64_t rectColumns,
                    std::int64_t rectRows, std::int64_t firstColumn, std::int64_t endColumn,
                    std::int64_t firstRow, std::int64_t endRow) {
  // When nothing was covered, firstColumn may lie beyond the rectangle, so whole rows are cleared
  // instead of the parts on each side. When something was covered, endColumn is at most
  // rectColumns and both side fills stay inside the row.
  const bool anyCovered = firstColumn < endColumn && firstRow < endRow;
  for (std::int64_t i = 0; i < rectRows; ++i) {
    std::uint8_t* row = access.topRow + i * access.pitch;
    if (!anyCovered || i < firstRow || i >= endRow) {
      // A negative width is raised to 0 first, as it would turn into a huge size_t.
      std::memset(row, platform::kColourKey,
                  static_cast<std::size_t>(std::max<std::int64_t>(rectColumns, 0)));
      continue;
    }
    // Clears left and right of the copied columns. A 50-pixel-wide picture copied with rectWidth
    // 100 and sourceX -10 onto a wide enough surface covers columns 10 to 59, so 0 to 9 and 60 to
    // 99 become transparent.
    std::memset(row, platform::kColourKey, static_cast<std::size_t>(firstColumn));
    std::memset(row + endColumn, platform::kColourKey,
                static_cast<std::size_t>(std::max<std::int64_t>(rectColumns - endColumn, 0)));
  }
}

}  // namespace

bool PaletteBitmap::copyToSurface(platform::Surface* surface) const {
  return copyRectToSurface(surface, width(), height(), 0, 0);
}

// Succeeds even when the rectangle misses the picture entirely; the target area is then all colour
// key. Once the lock is held there must be no return before the unlock.
bool PaletteBitmap::copyRectToSurface(platform::Surface* surface, std::int32_t rectWidth,
                                      std::int32_t rectHeight, std::int32_t sourceX,
                                      std::int32_t sourceY) const {
  if (surface == nullptr || !hasPixels()) {
    return false;
  }
  platform::SurfaceLock access;
  if (surface->lock(access) != platform::SurfaceResult::Ok) {
    return false;
  }
  // Rectangle columns c and rows i that lie inside both the picture and the surface.
  const std::int64_t firstColumn = std::max<std::int64_t>(0, -std::int64_t{sourceX});
  const std::int64_t endColumn = std::min(
      {std::int64_t{rectWidth}, std::int64_t{width()} - sourceX, std::int64_t{surface->width()}});
  const std::int64_t firstRow = std::max<std::int64_t>(0, -std::int64_t{sourceY});
  const std::int64_t endRow = std::min({std::int64_t{rectHeight}, std::int64_t{height()} - sourceY,
                                        std::int64_t{surface->height()}});
  // The column test belongs to the loop condition because an empty column range would give memcpy
  // a negative count.
  for (std::int64_t i = firstRow; i < endRow && firstColumn < endColumn; ++i) {
    const std::int64_t bufferRow = height() - 1 - (sourceY + i);
    // With a negative sourceX, firstColumn makes up the difference: -10 + 10 starts at picture
    // column 0.
    const std::uint8_t* from = pixels.data() + bufferRow * width() + sourceX + firstColumn;
    std::uint8_t* to = access.topRow + i * access.pitch + firstColumn;
    std::memcpy(to, from, static_cast<std::size_t>(endColumn - firstColumn));
  }
  // Runs under the same lock as the copy, with the rectangle cut to the surface so that the fills
  // stay within it.
  clearUncovered(access, std::min<std::int64_t>(rectWidth, surface->width()),
                 std::min<std::int64_t>(rectHeight, surface->height()), firstColumn, endColumn,
                 firstRow, endRow);
  surface->unlock();
  return true;
}

bool PaletteBitmap::applyPalette(platform::DisplayPalette* palette) const {
  // Having no palette to set counts as success, not as a failure.
  if (palette == nullptr) {
    return true;
  }
  platform::Palette entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The table stores blue first, so the channels are matched by name; the reserved byte is not
    // passed on.
    entries[i] =
        platform::PaletteEntry{colourTable[i].red, colourTable[i].green, colourTable[i].blue, 0};
  }
  palette->setEntries(entries);
  return true;
}

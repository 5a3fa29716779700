/*
 * Draws the icon once as an indexed canvas, then resamples and encodes it as a PNG for each theme
 * size. gameIcon lays the fighter over the badge; iconPng reads that canvas as a master four times
 * as large, averages areas of it through the palette into RGBA rows, and wraps them by way of
 * zlibStored and putChunk. The signature, header, data and end chunk must follow one another in
 * that order.
 */
#include "icon.h"

#include <array>
#include <string>

#include "file_writers.h"
#include "noise.h"
#include "sprites.h"

namespace assets {

namespace {

constexpr int kBadgeRadius = 31;
constexpr int kIconFlameFrame = 2;
// Enough to cover every theme size by whole pixels, then averaged down.
constexpr int kMasterScale = 4;
constexpr int kMasterSize = kIconSize * kMasterScale;

struct Rgba {
  std::uint32_t red = 0;
  std::uint32_t green = 0;
  std::uint32_t blue = 0;
  std::uint32_t alpha = 0;
};

// The badge: deep space darkening toward a steel rim, with a few stars.
void drawBadge(Canvas& icon) {
  const int centre2 = kIconSize - 1;  // twice the centre, so that it falls between pixels
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      const int dx = 2 * x - centre2;
      const int dy = 2 * y - centre2;
      const int distance2 = dx * dx + dy * dy;  // four times the squared distance
      const int outer = 4 * kBadgeRadius * kBadgeRadius;
      const int rim = 4 * (kBadgeRadius - 2) * (kBadgeRadius - 2);
      if (distance2 > outer) {
        continue;
      }
      if (distance2 > rim) {
        // dy / 16 runs from -3 at the top to 3 at the foot, so the rim goes from shade 12 down to
        // 6, as if lit from above.
        icon.set(x, y, shade(kSteel, 9 - dy / 16));
        continue;
      }
      // Lighter toward the top left, dithered between two shades.
      const int glow = 9 - (dx + dy + 2 * centre2) * 6 / (4 * centre2);
      // glow is 8 at the upper left of the disc, 7 at its centre and 5 at the lower right; the
      // dither lifts every other pixel by one shade.
      icon.set(x, y, shade(kSpace, glow + (bayer(x, y) < 8 ? 0 : 1)));
    }
  }
  // Every star takes its column, row and shade from the one sequence in that order, so an extra or
  // reordered draw moves the stars after it.
  Random stars(64);
  for (int i = 0; i < 14; ++i) {
    const int x = stars.between(10, kIconSize - 11);
    const int y = stars.between(8, kIconSize - 9);
    icon.set(x, y, shade(kGrey, stars.between(9, 15)));
  }
}

// Most significant byte first, as PNG fields and the zlib checksum need: 258 goes out as 0, 0, 1,
// 2.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
  }
}

// The reflected CRC-32 that PNG chunks carry. Entry n of the table is n after eight shift steps,
// so a byte costs one lookup; entry 128, for one, ends as 0xEDB88320. The table is built on the
// first call and kept.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) {
        c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      }
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < count; ++i) {
    c = table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers type and data, which is why start is
// taken after the length is written. The array of 5 admits four letters and their terminator,
// which is left out.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: icons are small, and no library is needed.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  // A stored block gives its length in 16 bits. The 256-pixel icon has 262,400 raw bytes, so it
  // takes four full blocks and a last one of 260.
  constexpr std::size_t kMaxBlock = 65535;
  std::vector<std::uint8_t> out{0x78, 0x01};
  std::size_t offset = 0;
  // The body runs at least once, so empty input still gets the final block that the stream needs.
  // Each block has the last-block flag, the length low byte first, then its complement.
  do {
    const std::size_t length = std::min(kMaxBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(length & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFFu));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
               raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  // Adler-32 over the raw bytes, not over the block headers; reducing at each step keeps both sums
  // below 65521.
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  put32(out, b << 16 | a);
  return out;
}

// A transparent pixel comes back with alpha 0, so the colour of the palette's transparent entry
// never enters an average.
Rgba colourAt(const Canvas& icon, const Palette& palette, int masterX, int masterY) {
  const std::uint8_t index = icon.at(masterX / kMasterScale, masterY / kMasterScale);
  if (index == kTransparent) {
    return {};
  }
  const Colour& c = palette[index];
  return {c.red, c.green, c.blue, 255};
}

}  // namespace

Canvas gameIcon() {
  Canvas icon(kIconSize, kIconSize);
  drawBadge(icon);
  icon.draw(playerFrame(kIconFlameFrame), (kIconSize - kCellWidth) / 2 + 1,
            (kIconSize - kCellHeight) / 2 - 2);
  return icon;
}

// size may be at most kMasterSize: beyond it some spans would be empty and area, a divisor, would
// be 0.
std::vector<std::uint8_t> iconPng(const Canvas& icon, const Palette& palette, int size) {
  // Each row: filter type 0, then red, green, blue and alpha of every pixel. The colours are
  // averaged weighted by their alpha, so the transparent surround darkens no edge.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(4 * size + 1));
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);
    // Each span ends where the next begins, so no master pixel is missed or counted twice. At size
    // 48, row 0 covers 0 to 4 and row 1 covers 5 to 9; some rows take six.
    const int top = y * kMasterSize / size;
    const int bottom = (y + 1) * kMasterSize / size;
    for (int x = 0; x < size; ++x) {
      const int left = x * kMasterSize / size;
      const int right = (x + 1) * kMasterSize / size;
      // Even the whole master in one pixel adds up to at most 4,261,478,400 per colour, which 32
      // bits hold.
      Rgba sum;
      for (int my = top; my < bottom; ++my) {
        for (int mx = left; mx < right; ++mx) {
          const Rgba c = colourAt(icon, palette, mx, my);
          sum.red += c.red * c.alpha;
          sum.green += c.green * c.alpha;
          sum.blue += c.blue * c.alpha;
          sum.alpha += c.alpha;
        }
      }
      const auto area = static_cast<std::uint32_t>((bottom - top) * (right - left));
      // Half the divisor is added to round to nearest. Two opaque pixels of red 200 beside two
      // transparent ones give 102000 / 510 = 200, with alpha 128.
      const auto channel = [&](std::uint32_t weighted) {
        return static_cast<std::uint8_t>(sum.alpha == 0 ? 0
                                                        : (weighted + sum.alpha / 2) / sum.alpha);
      };
      raw.push_back(channel(sum.red));
      raw.push_back(channel(sum.green));
      raw.push_back(channel(sum.blue));
      raw.push_back(static_cast<std::uint8_t>((sum.alpha + area / 2) / area));
    }
  }

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(size));
  put32(header, static_cast<std::uint32_t>(size));
  header.insert(header.end(),
                {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered rows, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", {});
  return png;
}

bool writeIconSet(const std::filesystem::path& folder) {
  const Canvas icon = gameIcon();
  bool ok = true;
  for (int size : kIconThemeSizes) {
    // The write stands before ok in the condition, so one failure does not keep the remaining
    // sizes from being written.
    ok = writeFile(folder / ("zandor-velmarch-" + std::to_string(size) + ".png"),
                   iconPng(icon, gamePalette(), size)) &&
         ok;
  }
  return ok;
}

}  // namespace assets

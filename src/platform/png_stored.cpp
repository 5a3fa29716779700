// The PNG encoder where libpng is not at hand (the browser build): the rows kept as they are in
// deflate's stored blocks, which every PNG reader takes. The files are larger than libpng's;
// the page hands them to the player as downloads.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/png_file.h"

namespace platform {
namespace {

constexpr std::size_t kRgbBytes = 3;
// A full-size picture makes about 805 million bytes of stored rows, which stays below the 31-bit
// limit of a PNG chunk length and needs only one IDAT chunk.
constexpr std::int32_t kSideMax = 16384;
// The most bytes one stored deflate block holds.
constexpr std::size_t kStoredBlockMax = 65535;
constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The value is inverted on entry and on return, so an earlier result passed as crc continues the
// sum over further bytes; 0 starts a new one.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count, std::uint32_t crc) {
  crc = ~crc;
  for (std::size_t i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives all ones when the low bit is set and zero otherwise, so the
      // polynomial is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// Both sums are reduced after each byte, so they stay below 65521 and fit the two 16-bit halves of
// the result. The single byte 5 gives a = 6 and b = 6, hence 0x00060006.
std::uint32_t adler32(const std::vector<std::uint8_t>& bytes) {
  constexpr std::uint32_t kModulus = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const std::uint8_t byte : bytes) {
    a = (a + byte) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// The array of five is a four-letter literal with its terminator, which is not written. The length
// counts the body alone, while the checksum covers the letters and the body.
void putChunk(std::vector<std::uint8_t>& out, const char (&kind)[5],
              const std::vector<std::uint8_t>& body) {
  putBigEndian(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), kind, kind + 4);
  out.insert(out.end(), body.begin(), body.end());
  putBigEndian(out, crc32(out.data() + start, out.size() - start, 0));
}

// Each row behind its filter byte (none).
std::vector<std::uint8_t> filteredRows(const std::uint32_t* pixels, std::int32_t width,
                                       std::int32_t height) {
  std::vector<std::uint8_t> rows;
  rows.reserve(static_cast<std::size_t>(height) * (1 + width * kRgbBytes));
  for (std::int32_t y = 0; y < height; ++y) {
    rows.push_back(0);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
      rows.push_back(static_cast<std::uint8_t>(pixel >> 16));
      rows.push_back(static_cast<std::uint8_t>(pixel >> 8));
      rows.push_back(static_cast<std::uint8_t>(pixel));
    }
  }
  return rows;
}

// Wraps the data as a zlib stream: a two-byte header, stored blocks, then the Adler-32 of the
// unwrapped data in big-endian order.
std::vector<std::uint8_t> storedStream(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> stream = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty data still gets a final block. 100000 bytes make blocks
  // of 65535 and 34465, with only the second marked last.
  do {
    const std::size_t count = std::min(kStoredBlockMax, data.size() - at);
    const bool last = at + count == data.size();
    // The low bit marks the final block and the two zero bits above it mean stored; the rest pads
    // to a byte boundary, where the length must begin.
    stream.push_back(last ? 1 : 0);
    const auto length = static_cast<std::uint16_t>(count);
    // Deflate repeats the length inverted as a check, both low byte first: length 3 is written 03
    // 00 FC FF.
    const auto complement = static_cast<std::uint16_t>(~length);
    stream.push_back(static_cast<std::uint8_t>(length));
    stream.push_back(static_cast<std::uint8_t>(length >> 8));
    stream.push_back(static_cast<std::uint8_t>(complement));
    stream.push_back(static_cast<std::uint8_t>(complement >> 8));
    stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                  data.begin() + static_cast<std::ptrdiff_t>(at + count));
    at += count;
  } while (at < data.size());
  putBigEndian(stream, adler32(data));
  return stream;
}

}  // namespace

bool encodePng(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
               std::vector<std::uint8_t>& encoded, std::string& error) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kSideMax || height > kSideMax) {
    error = "no picture to write";
    return false;
  }
  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(width));
  putBigEndian(header, static_cast<std::uint32_t>(height));
  // 8 bits, RGB, deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  // Replaces whatever the caller's buffer held; a refused picture leaves it untouched.
  encoded.assign(kSignature.begin(), kSignature.end());
  putChunk(encoded, "IHDR", header);
  putChunk(encoded, "IDAT", storedStream(filteredRows(pixels, width, height)));
  putChunk(encoded, "IEND", {});
  return true;
}

}  // namespace platform

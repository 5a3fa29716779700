/*
 * Turns 32-bit pixels into packed RGB bytes and has libpng compress them in memory. encodePng
 * checks the arguments, rgbRows strips each pixel to three bytes, and encode fills the caller's
 * buffer.
 */
#include "platform/png_file.h"

#include <png.h>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kRgbBytes = 3;
// At the largest size the RGB buffer takes 16384 * 16384 * 3 = 805306368 bytes, which still fits a
// 32-bit size.
constexpr std::int32_t kSideMax = 16384;

std::vector<png_byte> rgbRows(const std::uint32_t* pixels, std::int32_t width,
                              std::int32_t height) {
  std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * kRgbBytes);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    // Pixel 0xFF102030 becomes the bytes 10 20 30; the casts drop the higher bits.
    rgb[i * kRgbBytes] = static_cast<png_byte>(pixels[i] >> 16);
    rgb[i * kRgbBytes + 1] = static_cast<png_byte>(pixels[i] >> 8);
    rgb[i * kRgbBytes + 2] = static_cast<png_byte>(pixels[i]);
  }
  return rgb;
}

// Encodes into memory with libpng's simplified interface, which reports errors as results
// rather than by jumping out of the caller.
bool encode(const std::vector<png_byte>& rgb, std::int32_t width, std::int32_t height,
            std::vector<png_byte>& encoded, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // With no buffer, this call only reports the size needed. A row stride of 0 means that rows are
  // packed without gaps.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  encoded.resize(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  // The second call sets size to the bytes really written, so any excess is cut off.
  encoded.resize(size);
  return true;
}

}  // namespace

bool encodePng(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
               std::vector<std::uint8_t>& encoded, std::string& error) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kSideMax || height > kSideMax) {
    error = "no picture to write";
    return false;
  }
  return encode(rgbRows(pixels, width, height), width, height, encoded, error);
}

}  // namespace platform

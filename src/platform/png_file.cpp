#include "platform/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kRgbBytes = 3;
constexpr std::int32_t kSideMax = 16384;

std::vector<png_byte> rgbRows(const std::uint32_t* pixels, std::int32_t width,
                              std::int32_t height) {
  std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * kRgbBytes);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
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
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  encoded.resize(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  encoded.resize(size);
  return true;
}

bool writeNewFile(const std::string& path, const std::vector<png_byte>& bytes, std::string& error) {
  // A new file only: a picture already there is never overwritten.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) {
      continue;
    }
    if (step <= 0) {
      break;
    }
    written += static_cast<std::size_t>(step);
  }
  const int writeFault = errno;
  const bool closed = ::close(descriptor) == 0;
  if (written != bytes.size() || !closed) {
    error = std::strerror(written != bytes.size() ? writeFault : errno);
    ::unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writePng(const std::string& path, const std::uint32_t* pixels, std::int32_t width,
              std::int32_t height, std::string& error) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kSideMax || height > kSideMax) {
    error = "no picture to write";
    return false;
  }
  std::vector<png_byte> encoded;
  return encode(rgbRows(pixels, width, height), width, height, encoded, error) &&
         writeNewFile(path, encoded, error);
}

}  // namespace platform

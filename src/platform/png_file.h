#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes width x height ARGB pixels (alpha ignored) as an 8-bit RGB PNG; false with the reason
// in error, and no file left behind.
bool writePng(const std::string& path, const std::uint32_t* pixels, std::int32_t width,
              std::int32_t height, std::string& error);

}  // namespace platform

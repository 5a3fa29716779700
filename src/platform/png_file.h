#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes width x height ARGB pixels (alpha ignored) as an 8-bit RGB PNG; false with the reason
// in error, and no file left behind.
bool writePng(const std::string& path, const std::uint32_t* pixels, std::int32_t width,
              std::int32_t height, std::string& error);

// Reads an 8-bit RGB or RGBA PNG back into opaque ARGB pixels; false when it is not one.
bool readPng(const std::string& path, std::vector<std::uint32_t>& pixels, std::int32_t& width,
             std::int32_t& height);

}  // namespace platform

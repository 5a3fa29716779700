#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Encodes width x height ARGB pixels (alpha ignored) as the bytes of an 8-bit RGB PNG file;
// false with the reason in error.
bool encodePng(const std::uint32_t* pixels, std::int32_t width, std::int32_t height,
               std::vector<std::uint8_t>& encoded, std::string& error);

}  // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/headless/headless_display.h"

namespace screenshot {

// A shown frame as an uncompressed 24-bit bottom-up BMP: every palette index looked up in the
// palette it was shown through.
std::vector<std::uint8_t> encodeRgbBitmap(const platform::ShownFrame& frame);

bool writeRgbBitmap(const std::filesystem::path& path, const platform::ShownFrame& frame);

}  // namespace screenshot

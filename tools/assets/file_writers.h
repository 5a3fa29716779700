#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "palette.h"

namespace assets {

// An 8-bit bottom-up uncompressed BMP with the full colour table, rows padded to 4 bytes.
std::vector<std::uint8_t> encodeBmp(const Canvas& picture, const Palette& palette);

// A PCM RIFF WAVE of 8-bit unsigned mono samples at the given rate.
std::vector<std::uint8_t> encodeWave(const std::vector<std::uint8_t>& samples, int sampleRate);

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assets

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

// Reads the sample bytes of a PCM wave file found by its bare name. Returns their number and
// hands over a buffer of exactly that many bytes in data; 0 means no sound (the file could not
// be read, or its data are empty), and then data is null.
std::int32_t readWaveFile(std::string_view fileName, std::unique_ptr<std::uint8_t[]>& data);

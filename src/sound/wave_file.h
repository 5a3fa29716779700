#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

// Reads a PCM wave file found by its bare name, as samples in the mixer's format (8-bit unsigned
// mono at 22050 Hz): a file in that format as it stands, one of 8, 16, 24 or 32-bit integer or
// 32-bit float samples in any number of channels at 8 to 192 kHz converted. Returns the number of
// samples and hands over a buffer of exactly that many bytes in data; 0 means no sound (the file
// could not be read or is refused, said in one line, or its data are empty), and then data is
// null. A sound longer than five minutes, or of more than 64 MiB of samples, is refused.
std::int32_t readWaveFile(std::string_view fileName, std::unique_ptr<std::uint8_t[]>& data);

#pragma once

#include <cstdint>
#include <string>

namespace settings {

// The best score so far, kept in a file of one number. A missing file is no best score yet; a
// damaged one is no best score too, with a one-line report.
std::int32_t loadBestScore(const std::string& path, std::string& report);
// Writes the file atomically; false with the reason in error.
bool saveBestScore(const std::string& path, std::int32_t best, std::string& error);

}  // namespace settings

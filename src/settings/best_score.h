#pragma once

#include <cstdint>
#include <string>

namespace settings {

// The best score as the game kept it before its table of best scores: a file of one number,
// read once to move it into the table. A missing file is no best score; a damaged one is no
// best score too, with a one-line report.
std::int32_t loadBestScore(const std::string& path, std::string& report);

}  // namespace settings

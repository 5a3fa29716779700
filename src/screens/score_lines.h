#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/best_scores.h"

// The lines of a table of best scores in cells of the game's font, one per game,
// " 1  1450  L9   21 DEC  ALICE", none wider than columns: the name takes the room that is left
// and keeps only what the font draws.
std::vector<std::string> scoreLines(const std::vector<settings::ScoreEntry>& table,
                                    std::size_t columns);
// "1ST", "2ND", "3RD", "4TH" and so on.
std::string placeName(std::int32_t place);
// The rules' name as the screens write it: "CLASSIC", "EXTENDED NORMAL".
std::string rulesTitle(settings::Rules rules);

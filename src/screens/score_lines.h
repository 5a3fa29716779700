#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/best_scores.h"

// The lines of a table of best scores in cells of the game's font, one per game, its place, its
// name (what the font draws of it) and its score, each kScoreLineColumns long with the score
// at its end: " 1 ALICE                 1450".
std::vector<std::string> scoreLines(const std::vector<settings::ScoreEntry>& table);
// The longest line scoreLines makes: a score of ten digits.
inline constexpr std::size_t kScoreLineColumns = 30;
// What a row leaves out, for the chosen one: "LEVEL 9  21 DEC 2026".
std::string gameDetails(const settings::ScoreEntry& entry);
// "1ST", "2ND", "3RD", "4TH" and so on.
std::string placeName(std::int32_t place);
// The rules' name as the screens write it: "CLASSIC", "EXTENDED NORMAL".
std::string rulesTitle(settings::Rules rules);

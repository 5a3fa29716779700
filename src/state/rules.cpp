/*
 * Finds rows of the rules table by id or difficulty, with a fallback for values out of range.
 */
#include "state/rules.h"

#include <algorithm>

namespace {
constexpr std::array<std::string_view, kDifficultyCount> kDifficultyNames = {"easy", "normal",
                                                                             "hard"};
}  // namespace

const RulesRow& rulesRow(RulesId id) {
  // The id is the index, so the table must keep the order of RulesId; 7 would become 3.
  const auto index =
      static_cast<std::size_t>(std::clamp(static_cast<std::int32_t>(id), 0, kRulesRowCount - 1));
  return kRulesTable[index];
}

RulesId extendedRulesOf(Difficulty difficulty) {
  for (const RulesRow& row : kRulesTable) {
    // The classic row is Normal too and comes first, so difficulty alone would find it.
    if (row.waves != WavePlan::ClassicFleet && row.difficulty == difficulty) {
      return row.id;
    }
  }
  return RulesId::Extended;
}

std::string_view difficultyName(Difficulty difficulty) {
  const auto index = static_cast<std::size_t>(
      std::clamp(static_cast<std::int32_t>(difficulty), 0, kDifficultyCount - 1));
  return kDifficultyNames[index];
}

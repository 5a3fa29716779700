// Feeds any bytes to the reader of the best-scores table. What it takes is a table it would
// write: at most kBestScoresKept games of each rules, best first, each one the table keeps as it
// stands; its written form reads back the same, and so does the text with CR LF line ends. What
// it refuses gives one line naming the faulty line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_workspace.h"
#include "settings/best_scores.h"

namespace {

using settings::BestScores;
using settings::Rules;

void checkTable(const BestScores& scores) {
  for (std::int32_t rules = 0; rules < settings::kRulesCount; ++rules) {
    const auto& table = scores.table(static_cast<Rules>(rules));
    if (table.size() > static_cast<std::size_t>(settings::kBestScoresKept)) {
      fuzzing::fail("a table of more games than it keeps");
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (!settings::isKeepable(table[i]) || settings::keepable(table[i]) != table[i]) {
        fuzzing::fail("a game read that the table would not keep as it stands");
      }
      if (i > 0 && table[i - 1].score < table[i].score) {
        fuzzing::fail("a table read that is not best first");
      }
    }
  }
}

std::string withCrLf(std::string_view text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  return crlf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BestScores scores;
  std::string fault;
  const bool read = settings::parseBestScores(text, scores, fault);
  if (!read) {
    if (fault.rfind("line ", 0) != 0 || fault.find('\n') != std::string::npos) {
      fuzzing::fail("a refusal that is not one line naming the faulty line");
    }
    if (scores != BestScores{}) {
      fuzzing::fail("a refused text changed the table");
    }
    return 0;
  }
  checkTable(scores);
  BestScores again;
  if (!settings::parseBestScores(settings::formatBestScores(scores), again, fault) ||
      again != scores) {
    fuzzing::fail("the written form of a table read does not read back the same");
  }
  // A CR already before a line's end makes two; only plain LF text is compared.
  if (text.find('\r') == std::string_view::npos) {
    BestScores crlf;
    if (!settings::parseBestScores(withCrLf(text), crlf, fault) || crlf != scores) {
      fuzzing::fail("the text with CR LF line ends reads a different table");
    }
  }
  return 0;
}

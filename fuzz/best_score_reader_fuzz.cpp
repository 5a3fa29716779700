// Feeds any bytes to the game as its best-score file: a score read is never negative and is the
// file's whole text, anything else is no best score with one line; the written form reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_workspace.h"
#include "settings/best_score.h"

namespace {
constexpr const char* kFileName = "best-score";
constexpr const char* kSavedName = "best-score.saved";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::workspace().write(kFileName, data, size);
  const std::string path = fuzzing::workspace().path(kFileName);
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string report;
  const std::int32_t best = settings::loadBestScore(path, report);
  if (best < 0) {
    fuzzing::fail("a negative best score");
  }
  if (report.find('\n') != std::string::npos) {
    fuzzing::fail("a report of more than one line");
  }
  if (report.empty()) {
    // Only the number itself, with or without its line's end, is read as a score.
    std::string body = text;
    if (!body.empty() && body.back() == '\n') {
      body.pop_back();
    }
    const bool negative = !body.empty() && body.front() == '-';
    std::string digits = negative ? body.substr(1) : body;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
      fuzzing::fail("a score read from text that is not a number");
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    if (digits != std::to_string(best) || (negative && best != 0)) {
      fuzzing::fail("a score read that is not the file's number");
    }
  } else if (best != 0) {
    fuzzing::fail("a damaged file gave a score");
  }
  // The form the game writes reads back (written plainly here: the atomic write's flushes to
  // the disk would cost most of the run).
  const std::string written = std::to_string(best) + "\n";
  fuzzing::workspace().write(kSavedName, reinterpret_cast<const std::uint8_t*>(written.data()),
                             written.size());
  std::string again;
  if (settings::loadBestScore(fuzzing::workspace().path(kSavedName), again) != best ||
      !again.empty()) {
    fuzzing::fail("the written form of a best score does not read back");
  }
  return 0;
}

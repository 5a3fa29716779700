/*
 * Turns a file holding one decimal number into a score; everything else counts as 0, with a line
 * in report unless the file is missing.
 */
#include "settings/best_score.h"

#include <charconv>

#include "settings/atomic_file.h"

namespace settings {
namespace {
constexpr std::size_t kFileSizeMax = 64;
}

std::int32_t loadBestScore(const std::string& path, std::string& report) {
  report.clear();
  std::string text;
  const FileRead read = readSmallFile(path, kFileSizeMax, text);
  if (read == FileRead::Missing) {
    return 0;
  }
  if (read != FileRead::Read) {
    report = path + ": " + describe(read) + "; no best score yet";
    return 0;
  }
  // One final newline is allowed; from_chars must then use up all that is left, so "150 x" is
  // refused.
  if (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  std::int32_t best = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), best);
  if (text.empty() || fault != std::errc() || end != text.data() + text.size() || best < 0) {
    report = path + ":1: not a score; no best score yet";
    return 0;
  }
  return best;
}

}  // namespace settings

/*
 * Remembers the names of files already reported, so that each gets one notice until the set is
 * cleared.
 */
#include "platform/file_report.h"

#include <set>
#include <string>

#include "platform/program_name.h"

namespace platform {
namespace {

// The transparent std::less<> lets contains take a string_view without building a string.
std::set<std::string, std::less<>>& reportedFiles() {
  static std::set<std::string, std::less<>> files;
  return files;
}

}  // namespace

void reportUnreadableFile(std::string_view bareName, std::string_view reason) {
  // A name already present makes second false, even with a new reason; names differing in case
  // count separately.
  if (!reportedFiles().emplace(bareName).second) {
    return;
  }
  printNotice("cannot read " + std::string(bareName) + ": " + std::string(reason));
}

bool fileReported(std::string_view bareName) {
  return reportedFiles().contains(bareName);
}

std::size_t reportedFileCount() {
  return reportedFiles().size();
}

void forgetReportedFiles() {
  reportedFiles().clear();
}

}  // namespace platform

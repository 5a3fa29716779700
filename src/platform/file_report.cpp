#include "platform/file_report.h"

#include <cstdio>
#include <set>
#include <string>

namespace platform {
namespace {

std::set<std::string, std::less<>>& reportedFiles() {
  static std::set<std::string, std::less<>> files;
  return files;
}

}  // namespace

void reportUnreadableFile(std::string_view bareName, std::string_view reason) {
  if (!reportedFiles().emplace(bareName).second) {
    return;
  }
  const std::string line =
      "zandor: cannot read " + std::string(bareName) + ": " + std::string(reason) + "\n";
  std::fputs(line.c_str(), stderr);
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

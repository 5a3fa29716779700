#include "desktop/screenshot.h"

#include <sys/stat.h>

#include <array>

#include "platform/display_backend.h"
#include "platform/png_file.h"
#include "settings/atomic_file.h"

namespace {
// Screenshots of one second beyond this many are refused rather than searched for.
constexpr std::int32_t kSameSecondMax = 99;

bool exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}
}  // namespace

std::string screenshotName(const std::tm& localTime) {
  std::array<char, 64> name{};
  const std::size_t length =
      std::strftime(name.data(), name.size(), "zandor-%Y-%m-%d-%H%M%S", &localTime);
  return std::string(name.data(), length) + ".png";
}

bool saveScreenshot(const std::vector<std::uint32_t>& frame, const std::string& folder,
                    const std::tm& localTime, std::string& path, std::string& error) {
  if (frame.size() != static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight) {
    error = "no frame to save";
    return false;
  }
  if (folder.empty()) {
    error = "no pictures folder (HOME is not set)";
    return false;
  }
  if (!settings::makeFolders(folder, error)) {
    return false;
  }
  const std::string base = screenshotName(localTime);
  const std::string stem = folder + "/" + base.substr(0, base.size() - 4);
  for (std::int32_t copy = 1; copy <= kSameSecondMax; ++copy) {
    // Built by appending: g++ 12 at -O3 reads a false overlap into "-" + std::string.
    path = stem;
    if (copy > 1) {
      path += '-';
      path += std::to_string(copy);
    }
    path += ".png";
    if (exists(path)) {
      continue;
    }
    if (platform::writePng(path, frame.data(), platform::kScreenWidth, platform::kScreenHeight,
                           error)) {
      return true;
    }
    error = "cannot write " + path + ": " + error;
    return false;
  }
  error = "too many screenshots in one second in " + folder;
  return false;
}

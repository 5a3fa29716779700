#include "desktop/screenshot.h"

#include <sys/stat.h>

#include <array>
#include <string_view>

#include "platform/display_backend.h"
#include "platform/png_file.h"
#include "settings/atomic_file.h"

namespace {
// Screenshots of one second beyond this many are refused rather than searched for.
constexpr std::int32_t kSameSecondMax = 99;

constexpr std::string_view kNameStart = "zandor-";
constexpr std::string_view kNameEnd = ".png";

// Any name at all, a link into nowhere too, is taken.
bool taken(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}
}  // namespace

std::int32_t removeStaleScreenshots(const std::string& folder) {
  return settings::removeStaleTemporaries(folder, [](std::string_view stem) {
    return stem.starts_with(kNameStart) && stem.ends_with(kNameEnd);
  });
}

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
  std::vector<std::uint8_t> png;
  if (!platform::encodePng(frame.data(), platform::kScreenWidth, platform::kScreenHeight, png,
                           error)) {
    return false;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
  const std::string base = screenshotName(localTime);
  const std::string stem = folder + "/" + base.substr(0, base.size() - kNameEnd.size());
  for (std::int32_t copy = 1; copy <= kSameSecondMax; ++copy) {
    // Built by appending: g++ 12 at -O3 reads a false overlap into "-" + std::string.
    path = stem;
    if (copy > 1) {
      path += '-';
      path += std::to_string(copy);
    }
    path += kNameEnd;
    if (taken(path)) {
      continue;
    }
    // A crash in the middle leaves no half picture under a picture's name.
    bool nameTaken = false;
    if (settings::writeNewFileAtomically(path, bytes, nameTaken, error)) {
      return true;
    }
    if (!nameTaken) {
      return false;
    }
  }
  error = "too many screenshots in one second in " + folder;
  return false;
}

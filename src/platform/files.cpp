#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

bool isBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

bool isRegularFile(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<std::string> findDataFile(std::string_view bareName) {
  if (!isBareName(bareName)) {
    return std::nullopt;
  }
  std::string exact(bareName);
  if (isRegularFile(exact)) {
    return exact;
  }
  DIR* directory = ::opendir(".");
  if (directory == nullptr) {
    return std::nullopt;
  }
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(directory)) {
    if (sameIgnoringCase(entry->d_name, bareName) && isRegularFile(entry->d_name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  ::closedir(directory);
  if (matches.empty()) {
    return std::nullopt;
  }
  return *std::min_element(matches.begin(), matches.end());
}

bool File::open(std::string_view bareName) {
  close();
  const std::optional<std::string> name = findDataFile(bareName);
  if (!name) {
    return false;
  }
  file_ = std::fopen(name->c_str(), "rb");
  if (file_ == nullptr) {
    return false;
  }
  struct stat info {};
  if (::fstat(::fileno(file_), &info) != 0 || !S_ISREG(info.st_mode)) {
    close();
    return false;
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
  position_ = 0;
  return true;
}

void File::close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  position_ = 0;
  size_ = 0;
}

std::size_t File::readSome(void* destination, std::size_t count) {
  if (file_ == nullptr || count == 0) {
    return 0;
  }
  const std::size_t got = std::fread(destination, 1, count, file_);
  position_ += got;
  return got;
}

bool File::read(void* destination, std::size_t count) {
  if (file_ == nullptr) {
    return false;
  }
  return readSome(destination, count) == count;
}

bool File::seek(std::uint64_t offset) {
  if (file_ == nullptr || offset > static_cast<std::uint64_t>(INT64_MAX)) {
    return false;
  }
  if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    return false;
  }
  position_ = offset;
  return true;
}

}  // namespace platform

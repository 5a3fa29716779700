#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kWorkingDirectory = ".";
// A folder changed this close to its listing may have changed again within the same tick of its
// timestamp (two seconds on the coarsest file systems): such a listing is taken again next time.
constexpr std::time_t kTimestampTickSeconds = 2;

bool isBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

bool isRegularFile(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string>& folderList() {
  static std::vector<std::string> folders{std::string(kWorkingDirectory)};
  return folders;
}

// A folder's names in name order, as they were when its timestamp last read as below.
struct Listing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  bool settled = false;  // listed well after its last change, so the timestamp tells a change
  std::vector<std::string> names;
};

std::map<std::string, Listing, std::less<>>& listings() {
  static std::map<std::string, Listing, std::less<>> kept;
  return kept;
}

// The folder's names, listed once and again only when the folder has changed since: a picture
// load looks up a name in each folder without reading a large folder every time.
const std::vector<std::string>* namesIn(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return nullptr;
  }
  Listing& listing = listings()[folder];
  const bool unchanged = listing.settled && listing.device == info.st_dev &&
                         listing.inode == info.st_ino &&
                         listing.modified.tv_sec == info.st_mtim.tv_sec &&
                         listing.modified.tv_nsec == info.st_mtim.tv_nsec;
  if (unchanged) {
    return &listing.names;
  }
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) {
    listings().erase(folder);
    return nullptr;
  }
  listing.names.clear();
  while (const dirent* entry = ::readdir(directory)) {
    listing.names.emplace_back(entry->d_name);
  }
  ::closedir(directory);
  std::sort(listing.names.begin(), listing.names.end());
  listing.device = info.st_dev;
  listing.inode = info.st_ino;
  listing.modified = info.st_mtim;
  listing.settled = std::time(nullptr) - info.st_mtim.tv_sec > kTimestampTickSeconds;
  return &listing.names;
}

// The entry in one folder, as a path the program can open.
std::optional<std::string> findInFolder(const std::string& folder, std::string_view bareName) {
  const auto inFolder = [&](std::string_view name) {
    return folder == kWorkingDirectory ? std::string(name) : folder + "/" + std::string(name);
  };
  const std::string exact = inFolder(bareName);
  if (isRegularFile(exact)) {
    return exact;
  }
  const std::vector<std::string>* names = namesIn(folder);
  if (names == nullptr) {
    return std::nullopt;
  }
  // In name order, so the first that is a file is the first match.
  for (const std::string& name : *names) {
    if (sameIgnoringCase(name, bareName) && isRegularFile(inFolder(name))) {
      return inFolder(name);
    }
  }
  return std::nullopt;
}

// The folder's real path when it exists, so that two names of one folder are seen as one.
std::string resolved(const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  if (real == nullptr) {
    return folder;
  }
  std::string path(real);
  std::free(real);
  return path;
}

std::string executableFolder() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  // A path that filled the buffer may have been cut short.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path - 1) {
    return {};
  }
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length)))
      .parent_path()
      .string();
}

}  // namespace

void setDataFolders(std::vector<std::string> folders) {
  folderList() = std::move(folders);
  listings().clear();
}

std::vector<std::string> standardDataFolders(std::string_view installedFromExecutable) {
  return dataFoldersOfProgram(executableFolder(), installedFromExecutable);
}

std::vector<std::string> dataFoldersOfProgram(const std::string& programFolder,
                                              std::string_view installedFromProgram) {
  std::vector<std::string> candidates{std::string(kWorkingDirectory)};
  if (!programFolder.empty()) {
    const auto besideProgram = [&](const std::filesystem::path& relative) {
      std::string folder = (std::filesystem::path(programFolder) / relative).lexically_normal();
      while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
      }
      return folder;
    };
    // An installed program reads the installed data only; the build tree's program, whose
    // installed folder is not there, the data the build made beside it.
    const std::string installed = besideProgram(installedFromProgram);
    std::error_code error;
    candidates.push_back(std::filesystem::is_directory(installed, error) ? installed
                                                                         : besideProgram("data"));
  }
  std::vector<std::string> folders;
  std::vector<std::string> seen;
  for (std::string& folder : candidates) {
    std::string real = resolved(folder);
    if (std::find(seen.begin(), seen.end(), real) == seen.end()) {
      seen.push_back(std::move(real));
      folders.push_back(std::move(folder));
    }
  }
  return folders;
}

std::optional<std::string> findDataFile(std::string_view bareName) {
  if (!isBareName(bareName)) {
    return std::nullopt;
  }
  for (const std::string& folder : folderList()) {
    if (std::optional<std::string> path = findInFolder(folder, bareName)) {
      return path;
    }
  }
  return std::nullopt;
}

std::string notFoundText() {
  std::string text = "not found in ";
  const char* separator = "";
  for (const std::string& folder : folderList()) {
    text += separator;
    text += folder == kWorkingDirectory ? resolved(folder) : folder;
    separator = ", ";
  }
  return text;
}

bool File::open(std::string_view bareName) {
  close();
  const std::optional<std::string> name = findDataFile(bareName);
  if (!name) {
    openError_ = ENOENT;
    return false;
  }
  // Found as a regular file, it may be something else by now: a FIFO must not hold the game up,
  // and no terminal may become the game's.
  const int descriptor = ::open(name->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    openError_ = errno;
    return false;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(descriptor);
    openError_ = EISDIR;
    return false;
  }
  file_ = ::fdopen(descriptor, "rb");
  if (file_ == nullptr) {
    openError_ = errno;
    ::close(descriptor);
    return false;
  }
  openError_ = 0;
  size_ = static_cast<std::uint64_t>(info.st_size);
  position_ = 0;
  return true;
}

std::string File::openFailure() const {
  if (openError_ == ENOENT) {
    return notFoundText();
  }
  return std::string("cannot be opened: ") + std::strerror(openError_);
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

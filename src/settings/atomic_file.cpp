#include "settings/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace settings {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kFileMode = 0644;
// What a temporary's name adds to its file's: a mark of ours that no player's copy of the file
// ("settings.ini.backup") has, then the six letters or digits that mkstemp fills in.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = ".tmp-XXXXXX";
constexpr std::string_view kKeptAsideSuffix = ".bad";
// Damaged files kept aside beside one file; more than this many is no longer an accident.
constexpr std::int32_t kKeptAsideMax = 99;
// As the system's own limit on links followed in one path.
constexpr std::int32_t kLinksFollowedMax = 40;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string systemReason() {
  return std::strerror(errno);
}

bool isFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int descriptor, std::string_view contents) {
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t step = ::write(descriptor, contents.data() + written, contents.size() - written);
    if (step < 0 && errno == EINTR) {
      continue;
    }
    if (step <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

// The folder's entry reaches the disk with it; a failure here leaves a whole file either way, so
// it is not reported.
void syncFolder(const std::string& path) {
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// A temporary beside path holding the contents on the disk, still open and locked: the lock,
// which the system drops when the program dies, tells a later start that a temporary without it
// was left by a killed write. -1 with the reason in error.
int writeTemporary(const std::string& path, std::string_view contents, std::string& temporary,
                   std::string& error) {
  temporary = path + std::string(kTemporaryPattern);
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = "cannot write in the folder of " + path + ": " + systemReason();
    return -1;
  }
  const bool written = ::flock(descriptor, LOCK_EX) == 0 && ::fchmod(descriptor, kFileMode) == 0 &&
                       writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
  if (!written) {
    error = "cannot write " + path + ": " + systemReason();
    ::unlink(temporary.c_str());
    ::close(descriptor);
    return -1;
  }
  return descriptor;
}

// Closes the temporary's descriptor once its name is gone; false when the close reports a
// failed write after all.
bool closeTemporary(int descriptor) {
  return ::close(descriptor) == 0;
}

// Gives the whole file at temporary the name path, which must not be in use: 0, or the reason.
int giveNewName(const std::string& temporary, const std::string& path) {
  // A second name, which the system refuses when the name is in use.
  if (::link(temporary.c_str(), path.c_str()) == 0) {
    return 0;
  }
  if (errno == EEXIST) {
    return EEXIST;
  }
  // A file system without hard links (a memory card's) may still rename without replacing.
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
#else
  // The browser's C library has no such rename, and its files in memory take no link (EMLINK);
  // they are the page's alone, written on its one thread, so a name found free stays free for
  // a plain rename.
  struct stat taken {};
  if (::stat(path.c_str(), &taken) == 0) {
    return EEXIST;
  }
  if (::rename(temporary.c_str(), path.c_str()) == 0) {
    return 0;
  }
#endif
  return errno;
}

bool isTemporaryName(std::string_view name, std::string_view& stem) {
  if (name.size() <= kTemporaryPattern.size()) {
    return false;
  }
  const std::size_t dot = name.size() - kTemporaryPattern.size();
  if (name.substr(dot, kTemporaryMark.size()) != kTemporaryMark) {
    return false;
  }
  for (const char c : name.substr(dot + kTemporaryMark.size())) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) {
      return false;
    }
  }
  stem = name.substr(0, dot);
  return true;
}

// Whether the file is a temporary of ours that no write holds any more.
bool isStale(const std::string& path) {
  const int descriptor =
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  struct stat status {};
  const bool stale = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                     status.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
  ::close(descriptor);
  return stale;
}

}  // namespace

FileRead readSmallFile(const std::string& path, std::size_t sizeMax, std::string& text) {
  text.clear();
  // Opening a FIFO for reading would wait for a writer, and a terminal could become ours.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return FileRead::Unreadable;
  }
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(descriptor, block, sizeof block);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      ::close(descriptor);
      return FileRead::Unreadable;
    }
    if (got == 0) {
      break;
    }
    // Only the bytes read count, never the size the file claims.
    if (text.size() + static_cast<std::size_t>(got) > sizeMax) {
      ::close(descriptor);
      text.clear();
      return FileRead::TooLarge;
    }
    text.append(block, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return FileRead::Read;
}

std::string describe(FileRead read) {
  switch (read) {
    case FileRead::Read:
      return "read";
    case FileRead::Missing:
      return "missing";
    case FileRead::Unreadable:
      return "cannot be read";
    case FileRead::TooLarge:
      return "too large to be ours";
  }
  return "cannot be read";
}

bool makeFolders(const std::string& folder, std::string& error) {
  if (folder.empty()) {
    error = "no folder";
    return false;
  }
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (::mkdir(part.c_str(), kPrivateFolder) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + part + ": " + systemReason();
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  if (!isFolder(folder)) {
    error = folder + " is not a folder";
    return false;
  }
  return true;
}

std::string writeTarget(const std::string& path) {
  std::string target = path;
  for (std::int32_t hop = 0; hop < kLinksFollowedMax; ++hop) {
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      break;
    }
    std::vector<char> named(PATH_MAX);
    const ssize_t length = ::readlink(target.c_str(), named.data(), named.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= named.size()) {
      return path;
    }
    const std::string next(named.data(), static_cast<std::size_t>(length));
    target = next.front() == '/' ? next : folderOf(target) + "/" + next;
  }
  if (target == path) {
    return path;
  }
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0) {
    return S_ISREG(status.st_mode) ? target : path;
  }
  // A link to a file not made yet keeps the link when its folder is there; a loop, or a link
  // into nowhere, is replaced as a plain name would be.
  return errno == ENOENT && isFolder(folderOf(target)) ? target : path;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
  if (!makeFolders(folderOf(path), error)) {
    return false;
  }
  const std::string target = writeTarget(path);
  std::string temporary;
  const int descriptor = writeTemporary(target, contents, temporary, error);
  if (descriptor < 0) {
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot replace " + target + ": " + systemReason();
    ::unlink(temporary.c_str());
    ::close(descriptor);
    return false;
  }
  if (!closeTemporary(descriptor)) {
    error = "cannot write " + target + ": " + systemReason();
    return false;
  }
  syncFolder(target);
  return true;
}

bool writeNewFileAtomically(const std::string& path, const std::string_view contents, bool& taken,
                            std::string& error) {
  taken = false;
  std::string temporary;
  const int descriptor = writeTemporary(path, contents, temporary, error);
  if (descriptor < 0) {
    return false;
  }
  const int fault = giveNewName(temporary, path);
  ::unlink(temporary.c_str());
  const bool closed = closeTemporary(descriptor);
  if (fault != 0) {
    taken = fault == EEXIST;
    error = "cannot write " + path + ": " + std::strerror(fault);
    return false;
  }
  if (!closed) {
    error = "cannot write " + path + ": " + systemReason();
    ::unlink(path.c_str());
    return false;
  }
  syncFolder(path);
  return true;
}

bool keepAside(const std::string& path, std::string& keptAs, std::string& error) {
  for (std::int32_t number = 1; number <= kKeptAsideMax; ++number) {
    keptAs = keptAsideName(path, number);
    const int fault = giveNewName(path, keptAs);
    if (fault == EEXIST) {
      continue;
    }
    if (fault == ENOENT) {
      keptAs.clear();
      return true;
    }
    if (fault != 0) {
      error = "cannot keep " + path + " as " + keptAs + ": " + std::strerror(fault);
      return false;
    }
    // A second name leaves the first in place; a rename has taken it already.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      error = "cannot keep " + path + " as " + keptAs + ": " + systemReason();
      return false;
    }
    return true;
  }
  error = "cannot keep " + path + " aside: " + std::to_string(kKeptAsideMax) +
          " damaged copies are kept already";
  keptAs.clear();
  return false;
}

std::string keptAsideName(const std::string& path, std::int32_t number) {
  std::string name = path + std::string(kKeptAsideSuffix);
  return number <= 1 ? name : name + "." + std::to_string(number);
}

std::int32_t removeStaleTemporaries(const std::string& folder,
                                    const std::function<bool(std::string_view stem)>& ours) {
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) {
    return 0;
  }
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(directory)) {
    std::string_view stem;
    if (isTemporaryName(entry->d_name, stem) && ours(stem)) {
      const std::string path = folder + "/" + entry->d_name;
      if (isStale(path)) {
        stale.push_back(path);
      }
    }
  }
  ::closedir(directory);
  std::int32_t removed = 0;
  for (const std::string& path : stale) {
    removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
  }
  return removed;
}

std::int32_t removeStaleTemporaries(const std::string& path) {
  const auto named = [](const std::string& file) {
    return [name = nameOf(file)](std::string_view stem) { return stem == name; };
  };
  std::int32_t removed = removeStaleTemporaries(folderOf(path), named(path));
  const std::string target = writeTarget(path);
  if (target != path) {
    removed += removeStaleTemporaries(folderOf(target), named(target));
  }
  return removed;
}

}  // namespace settings

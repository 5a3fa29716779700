#include "settings/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace settings {
namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kFileMode = 0644;

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string systemReason() {
  return std::strerror(errno);
}

bool writeAll(int descriptor, const std::string& contents) {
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

// Closes the descriptor; true when nothing failed on the way.
bool closeFile(int descriptor) {
  return ::close(descriptor) == 0;
}

}  // namespace

FileRead readSmallFile(const std::string& path, std::size_t sizeMax, std::string& text) {
  text.clear();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
    error = folder + " is not a folder";
    return false;
  }
  return true;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error) {
  if (!makeFolders(folderOf(path), error)) {
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    error = "cannot write in the folder of " + path + ": " + systemReason();
    return false;
  }
  const bool written = ::fchmod(descriptor, kFileMode) == 0 && writeAll(descriptor, contents) &&
                       ::fsync(descriptor) == 0;
  const std::string reason = systemReason();
  if (!closeFile(descriptor) || !written) {
    ::unlink(temporary.c_str());
    error = "cannot write " + path + ": " + (written ? systemReason() : reason);
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + systemReason();
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry; a failure here leaves a whole
  // file either way, so it is not reported.
  const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace settings

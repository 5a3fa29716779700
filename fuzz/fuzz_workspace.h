#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"

namespace fuzzing {

// A private folder for the whole run, which is the only data folder, since the readers open
// data files by bare name. The working directory stays where the fuzzer was started, so that
// relative corpus and artifact paths mean what they say. Made on first use, removed when the
// fuzzer exits.
class Workspace {
 public:
  Workspace() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "zandor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = pattern;
    platform::setDataFolders({path_.string()});
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // The named file's path in the folder.
  std::string path(const char* name) const { return (path_ / name).string(); }

  // Puts the input into the folder as the named file, replacing what was there.
  void write(const char* name, const std::uint8_t* data, std::size_t size) const {
    std::FILE* file = std::fopen(path(name).c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
      std::abort();
    }
    std::fclose(file);
  }

 private:
  std::filesystem::path path_;
};

inline Workspace& workspace() {
  static Workspace instance;
  return instance;
}

// A finding of the target's own checks: libFuzzer reports the abort as a crash with its input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzzing

#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzzing {

// A private working directory for the whole run, since the readers open data files by bare
// name. It is made on first use and removed when the fuzzer exits.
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
    std::filesystem::current_path(path_, error);
    if (error) {
      std::abort();
    }
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ignored), ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  // Puts the input into the working directory as the named file, replacing what was there.
  void write(const char* name, const std::uint8_t* data, std::size_t size) const {
    std::FILE* file = std::fopen(name, "wb");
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

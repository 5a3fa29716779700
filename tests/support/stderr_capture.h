#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace testsupport {

// Catches what is written to the standard error stream while it lives, at the descriptor, so
// that stdio and plain writes are caught alike; take() ends the catch and returns the text.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = ::dup(STDERR_FILENO);
    if (file_ != nullptr && saved_ >= 0) {
      ::dup2(::fileno(file_), STDERR_FILENO);
    }
  }
  ~StderrCapture() {
    restore();
    if (file_ != nullptr) {
      std::fclose(file_);
    }
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string take() {
    restore();
    std::string text;
    if (file_ == nullptr) {
      return text;
    }
    std::rewind(file_);
    char block[512];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file_)) > 0) {
      text.append(block, count);
    }
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) {
      return;
    }
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace testsupport

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name of the entry in the working directory that matches a bare file name without regard to
// letter case: the exact name when it exists, otherwise the first match in name order. Names
// with a directory separator, and "." and "..", name no data file and find nothing.
std::optional<std::string> findDataFile(std::string_view bareName);

// A data file opened for buffered reading by its bare name in the working directory.
class File {
 public:
  File() = default;
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool open(std::string_view bareName);
  bool isOpen() const { return file_ != nullptr; }
  void close();

  // True only when exactly count bytes arrived; a file that ends early is a failed read.
  bool read(void* destination, std::size_t count);
  // The number of bytes that arrived, fewer at the end of the file.
  std::size_t readSome(void* destination, std::size_t count);

  bool seek(std::uint64_t offset);
  std::uint64_t position() const { return position_; }
  std::uint64_t size() const { return size_; }

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t position_ = 0;
  std::uint64_t size_ = 0;
};

}  // namespace platform

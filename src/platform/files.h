#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folders that data files are looked for in, in order; "." is the working directory,
// which is all there is until a program sets more.
void setDataFolders(std::vector<std::string> folders);

// A player's folders: the working directory (so that pictures of the player's own win), then
// the installed data folder, given relative to the executable's folder so that a copy installed
// under any prefix finds its own; where that folder is not there (the program of a build tree),
// the build's data folder beside the executable instead. A folder that is the same as one before
// it is left out.
std::vector<std::string> standardDataFolders(std::string_view installedFromExecutable);
// The same for a program in the given folder.
std::vector<std::string> dataFoldersOfProgram(const std::string& programFolder,
                                              std::string_view installedFromProgram);

// The path of the entry in the first data folder that holds one matching a bare file name
// without regard to letter case: the exact name when it exists, otherwise the first match in
// name order. In the working directory the path is the bare name. Names with a directory
// separator, and "." and "..", name no data file and find nothing.
std::optional<std::string> findDataFile(std::string_view bareName);

// "not found in " and every data folder, the working directory by its full path.
std::string notFoundText();

// A data file opened for buffered reading by its bare name, found in the data folders.
class File {
 public:
  File() = default;
  ~File() { close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool open(std::string_view bareName);
  bool isOpen() const { return file_ != nullptr; }
  void close();
  // Why the last open failed, for a line to the player: not found, or the system's reason.
  std::string openFailure() const;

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
  int openError_ = 0;
};

}  // namespace platform

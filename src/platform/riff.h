#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace platform {

// A four-character chunk code as it is stored in the file, first character in the low byte.
constexpr std::uint32_t fourCC(std::string_view code) {
  return static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

inline constexpr std::uint32_t kRiffId = fourCC("RIFF");
inline constexpr std::uint32_t kListId = fourCC("LIST");

// One chunk as a descent found it.
struct ChunkInfo {
  std::uint32_t id = 0;
  // The size field: the bytes of the chunk's data (for a RIFF form, its form type included).
  std::uint32_t size = 0;
  std::uint32_t formType = 0;
  // Where the chunk's data begin in the file (for a RIFF form, at its form type).
  std::uint64_t dataOffset = 0;
};

// Walks the chunks of a RIFF file. Every search moves forward only and stays inside its parent
// chunk and the file, so no size field read from the file can send it backwards or round a loop.
class RiffReader {
 public:
  // Opens a data file by its bare name for buffered reading.
  bool open(std::string_view bareName);
  bool isOpen() const { return file_.isOpen(); }
  void close() { file_.close(); }
  // Why the last open failed (File::openFailure).
  std::string openFailure() const { return file_.openFailure(); }

  // From the current position, finds the first top-level RIFF form of type form.formType.
  // On success form holds the chunk and the position is just after its form type.
  bool descendToForm(ChunkInfo& form);
  // From the current position, finds the first chunk with identifier chunk.id inside parent.
  // On success chunk holds it and the position is at the start of its data.
  bool descendToChunk(ChunkInfo& chunk, const ChunkInfo& parent);
  // Reads up to count bytes from the current position, not limited to any chunk; fewer arrive
  // at the end of the file.
  std::size_t read(void* destination, std::size_t count);
  // Moves to the end of the chunk, past its pad byte when its size is odd.
  bool ascend(const ChunkInfo& chunk);

  // The bytes between the current position and the end of the file.
  std::uint64_t bytesLeft() const { return file_.size() - file_.position(); }

 private:
  bool findChunk(std::uint32_t id, bool matchFormType, std::uint64_t start, std::uint64_t end,
                 ChunkInfo& chunk);

  File file_;
};

}  // namespace platform

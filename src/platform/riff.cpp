/*
 * Steps from chunk header to chunk header to find a form or a chunk inside one. Both descents work
 * out a byte range and pass it to findChunk, and the file position carries the state between
 * calls. The usual order is to descend to a form, descend to a chunk, read it, then ascend so that
 * the next search starts at the following sibling.
 */
#include "platform/riff.h"

#include <algorithm>
#include <array>

#include "platform/little_endian.h"

namespace platform {
namespace {

constexpr std::uint64_t kHeaderBytes = 8;
constexpr std::uint64_t kFormTypeBytes = 4;

bool hasFormType(std::uint32_t id) {
  return id == kRiffId || id == kListId;
}

// The end of a chunk's data with its pad byte.
std::uint64_t paddedEnd(std::uint64_t dataOffset, std::uint32_t size) {
  // The 64-bit offset comes first, so a size near 4 GiB does not wrap. Data at 20 with size 5 end
  // at 26.
  return dataOffset + size + (size & 1u);
}

}  // namespace

bool RiffReader::open(std::string_view bareName) {
  return file_.open(bareName);
}

bool RiffReader::descendToForm(ChunkInfo& form) {
  if (!isOpen()) {
    return false;
  }
  // The identifier is set so that descendToChunk, given this form as parent, knows to skip its
  // form type.
  form.id = kRiffId;
  return findChunk(kRiffId, true, file_.position(), file_.size(), form);
}

bool RiffReader::descendToChunk(ChunkInfo& chunk, const ChunkInfo& parent) {
  if (!isOpen()) {
    return false;
  }
  const std::uint64_t contentStart =
      parent.dataOffset + (hasFormType(parent.id) ? kFormTypeBytes : 0);
  // A parent whose size claims more than the file holds is searched up to the file's end.
  const std::uint64_t end = std::min<std::uint64_t>(parent.dataOffset + parent.size, file_.size());
  // Chunks already passed are not searched again.
  return findChunk(chunk.id, false, std::max(file_.position(), contentStart), end, chunk);
}

std::size_t RiffReader::read(void* destination, std::size_t count) {
  return file_.readSome(destination, count);
}

bool RiffReader::ascend(const ChunkInfo& chunk) {
  if (!isOpen()) {
    return false;
  }
  const std::uint64_t end = chunk.dataOffset + chunk.size;
  if (end > file_.size()) {
    return false;
  }
  // A pad byte missing at the very end of the file is no fault.
  return file_.seek(std::min(paddedEnd(chunk.dataOffset, chunk.size), file_.size()));
}

bool RiffReader::findChunk(std::uint32_t id, bool matchFormType, std::uint64_t start,
                           std::uint64_t end, ChunkInfo& chunk) {
  std::array<std::uint8_t, kHeaderBytes> header{};
  std::uint64_t at = start;
  // The first test guards the unsigned subtraction: a chunk's size can carry at beyond end.
  while (at <= end && end - at >= kHeaderBytes) {
    if (!file_.seek(at) || !file_.read(header.data(), header.size())) {
      return false;
    }
    const std::uint32_t foundId = littleendian::read32(header.data());
    const std::uint32_t size = littleendian::read32(header.data() + 4);
    const std::uint64_t dataOffset = at + kHeaderBytes;
    if (foundId == id) {
      if (!matchFormType) {
        chunk.size = size;
        chunk.dataOffset = dataOffset;
        return true;
      }
      std::array<std::uint8_t, kFormTypeBytes> type{};
      // The subtraction cannot wrap, as the loop has checked that the header fits before end.
      if (size >= kFormTypeBytes && end - dataOffset >= kFormTypeBytes &&
          file_.read(type.data(), type.size()) &&
          littleendian::read32(type.data()) == chunk.formType) {
        chunk.size = size;
        chunk.dataOffset = dataOffset;
        return true;
      }
    }
    // Each step moves forward by at least the header, so the search always ends.
    at = paddedEnd(dataOffset, size);
  }
  return false;
}

}  // namespace platform

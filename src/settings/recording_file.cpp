/*
 * Turns recorded games into bytes and back, with a CRC-32 over each game to detect damage. A game
 * is a 32-byte header, then the start-state values, then the tape, its numbers lowest byte first.
 * writeRecording appends one such block to a buffer, so repeated calls build a file of several
 * games; readRecordings walks the blocks with readOne and hands the games over after the last one
 * has passed. The offsets in readOne must match the order of the writes in writeRecording.
 */
#include "settings/recording_file.h"

#include <algorithm>
#include <array>
#include <utility>

namespace settings {
namespace {
constexpr std::array<std::uint8_t, 4> kMagic{'Z', 'V', 'R', 'C'};
// magic, format version, play revision, rules, control mode, start-state count, tape length,
// final score, frames, duration, checksum.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kChecksumAt = 28;
constexpr std::size_t kValueSize = 4;

// Takes the result for earlier bytes, or 0 at the start, and goes on from it: the inversion here
// undoes the one at the end, so two calls equal one over the joined bytes.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  crc = ~crc;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives all ones when the low bit is set and 0 otherwise, so the polynomial
      // is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// The checksum of one game's bytes: all but the checksum's own four.
std::uint32_t checksumOf(std::span<const std::uint8_t> game) {
  const std::uint32_t head = crc32(game.first(kChecksumAt), 0);
  return crc32(game.subspan(kChecksumAt + kValueSize), head);
}

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

// No bounds check here: the caller must know that bytes[at + 1] exists.
std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t get32(std::span<const std::uint8_t> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kValueSize; ++i) {
    // Widened before the shift, since a byte promoted to int could run into the sign bit at a
    // shift of 24.
    value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  }
  return value;
}

// One game from the front of bytes; its size in used.
RecordingRead readOne(std::span<const std::uint8_t> bytes, GameRecording& game, std::size_t& used) {
  // A file of fewer than four bytes ends here too, as no recording rather than a cut one.
  if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
    return RecordingRead::NotARecording;
  }
  if (bytes.size() < kHeaderSize) {
    return RecordingRead::Truncated;
  }
  // The version is judged before the lengths and the checksum, so a later format is named as such
  // and not called damaged.
  if (get16(bytes, 4) > kRecordingFormatVersion) {
    return RecordingRead::FutureVersion;
  }
  if (get16(bytes, 4) == 0) {
    return RecordingRead::Damaged;
  }
  const std::size_t values = get16(bytes, 10);
  const std::size_t tapeSize = get32(bytes, 12);
  // These limits keep the sum below small, at most 32 + 256 * 4 bytes plus 16 MiB, so it cannot
  // wrap round even in a 32-bit size_t.
  if (values > kLargestStartState || tapeSize > kLargestRecordingFile) {
    return RecordingRead::Damaged;
  }
  const std::size_t size = kHeaderSize + values * kValueSize + tapeSize;
  if (bytes.size() < size) {
    return RecordingRead::Truncated;
  }
  const std::span<const std::uint8_t> whole = bytes.first(size);
  if (checksumOf(whole) != get32(bytes, kChecksumAt)) {
    return RecordingRead::Damaged;
  }
  game.playRevision = get16(bytes, 6);
  game.rules = bytes[8];
  game.controlMode = bytes[9];
  game.finalScore = get32(bytes, 16);
  game.frames = get32(bytes, 20);
  game.durationMs = get32(bytes, 24);
  game.startState.resize(values);
  for (std::size_t i = 0; i < values; ++i) {
    game.startState[i] = static_cast<std::int32_t>(get32(bytes, kHeaderSize + i * kValueSize));
  }
  const std::size_t tapeAt = kHeaderSize + values * kValueSize;
  game.tape.assign(whole.begin() + static_cast<std::ptrdiff_t>(tapeAt), whole.end());
  used = size;
  return RecordingRead::Ok;
}
}  // namespace

void writeRecording(const GameRecording& game, std::vector<std::uint8_t>& out) {
  // Offsets count from here, as out may already hold other games.
  const std::size_t at = out.size();
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  put16(out, kRecordingFormatVersion);
  put16(out, game.playRevision);
  out.push_back(game.rules);
  out.push_back(game.controlMode);
  put16(out, static_cast<std::uint16_t>(game.startState.size()));
  put32(out, static_cast<std::uint32_t>(game.tape.size()));
  put32(out, game.finalScore);
  put32(out, game.frames);
  put32(out, game.durationMs);
  // Holds the checksum's place; the real value is known once the rest is written, and checksumOf
  // skips these four bytes.
  put32(out, 0);
  for (const std::int32_t value : game.startState) {
    put32(out, static_cast<std::uint32_t>(value));
  }
  out.insert(out.end(), game.tape.begin(), game.tape.end());
  const std::uint32_t checksum = checksumOf(std::span(out).subspan(at));
  for (std::size_t i = 0; i < kValueSize; ++i) {
    out[at + kChecksumAt + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
  }
}

std::vector<std::uint8_t> recordingBytes(const GameRecording& game) {
  std::vector<std::uint8_t> out;
  writeRecording(game, out);
  return out;
}

RecordingRead readRecordings(std::span<const std::uint8_t> bytes,
                             std::vector<GameRecording>& games) {
  games.clear();
  if (bytes.empty()) {
    return RecordingRead::Empty;
  }
  if (bytes.size() > kLargestRecordingFile) {
    return RecordingRead::Oversized;
  }
  // Games gather here, so that a fault in a later one leaves the caller's list empty.
  std::vector<GameRecording> read;
  while (!bytes.empty()) {
    GameRecording game;
    std::size_t used = 0;
    const RecordingRead result = readOne(bytes, game, used);
    if (result != RecordingRead::Ok) {
      // A game after the first that is not one is damage, not another kind of file.
      return result == RecordingRead::NotARecording && !read.empty() ? RecordingRead::Damaged
                                                                     : result;
    }
    read.push_back(std::move(game));
    // Each good game takes at least the 32 bytes of its header, so the loop comes to an end.
    bytes = bytes.subspan(used);
  }
  games = std::move(read);
  return RecordingRead::Ok;
}

const char* refusalReason(RecordingRead result) {
  switch (result) {
    case RecordingRead::Ok:
      return "is a recording";
    case RecordingRead::Empty:
      return "is empty";
    case RecordingRead::NotARecording:
      return "is not a recording of this game";
    case RecordingRead::Truncated:
      return "is cut short";
    case RecordingRead::Damaged:
      return "is damaged";
    case RecordingRead::FutureVersion:
      return "was made by a later version of the game";
    case RecordingRead::Oversized:
      return "is too large to be a recording";
  }
  return "is damaged";
}

}  // namespace settings

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The file of recorded games (docs/recording-format.md): each game a header, the state that
// carries into a game and the tape of what it read from outside; a file holds one game or
// several one after another. Read as untrusted input: every length is checked against the bytes
// there are before anything is taken.
namespace settings {

struct GameRecording {
  // The revision of play that made it: a game replays exactly only on the same one.
  std::uint16_t playRevision = 0;
  std::uint8_t rules = 0;
  std::uint8_t controlMode = 0;
  std::uint32_t finalScore = 0;
  std::uint32_t frames = 0;
  std::uint32_t durationMs = 0;
  // The values that carry into a game from before it (the random source, the clock, the keys),
  // in the order the game writes them.
  std::vector<std::int32_t> startState;
  std::vector<std::uint8_t> tape;

  friend bool operator==(const GameRecording&, const GameRecording&) = default;
};

inline constexpr std::uint16_t kRecordingFormatVersion = 1;
// The most a file may hold: an hour of play takes about a megabyte.
inline constexpr std::size_t kLargestRecordingFile = 16u << 20;
inline constexpr std::size_t kLargestStartState = 256;

enum class RecordingRead : std::uint8_t {
  Ok,
  Empty,
  NotARecording,
  Truncated,
  Damaged,
  FutureVersion,
  Oversized,
};

// The bytes of one game, appended to out.
void writeRecording(const GameRecording& game, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> recordingBytes(const GameRecording& game);
// Every game of a file; on anything but Ok, games is left empty.
RecordingRead readRecordings(std::span<const std::uint8_t> bytes,
                             std::vector<GameRecording>& games);
// Why a file was refused, as the end of one line ("is damaged").
const char* refusalReason(RecordingRead result);

}  // namespace settings

// Feeds any bytes to the reader of recorded games, twice: as a file as it stands, and as the
// parts of a game written whole and then cut or changed where the input says, so that the
// reader's checks past the checksum are reached too. What it takes reads back byte for byte as
// written; every tape it hands over reads to its end or to damage, never beyond.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_workspace.h"
#include "platform/input_tape.h"
#include "settings/recording_file.h"

namespace {

using settings::GameRecording;
using settings::RecordingRead;

// A tape of n bytes holds at most 64 events a byte (the longest run), and one more: its end.
void readTapeThrough(const std::vector<std::uint8_t>& tape) {
  platform::TapeReader reader(tape);
  const std::size_t most = tape.size() * 64 + 1;
  for (std::size_t events = 0;; ++events) {
    if (events > most) {
      fuzzing::fail("a tape that gives more events than its bytes hold");
    }
    const platform::TapeEvent event = reader.next();
    if (event == platform::TapeEvent::End || event == platform::TapeEvent::Damaged) {
      return;
    }
    if (event == platform::TapeEvent::Message && !platform::isTapedMessage(reader.message().kind)) {
      fuzzing::fail("a message of a kind no tape keeps");
    }
    reader.take();
  }
}

void readAsFile(std::span<const std::uint8_t> bytes) {
  std::vector<GameRecording> games;
  const RecordingRead result = settings::readRecordings(bytes, games);
  if (result != RecordingRead::Ok) {
    if (!games.empty()) {
      fuzzing::fail("games handed over from a refused file");
    }
    return;
  }
  std::vector<std::uint8_t> written;
  for (const GameRecording& game : games) {
    settings::writeRecording(game, written);
    readTapeThrough(game.tape);
  }
  if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
    fuzzing::fail("a file taken that does not read back as written");
  }
}

// The input as a game's parts: six bytes of header fields, a count of start values, the values,
// then the tape; the last two bytes say where to cut or which byte to change afterwards.
GameRecording gameFrom(std::span<const std::uint8_t> bytes) {
  GameRecording game;
  if (bytes.size() < 8) {
    return game;
  }
  game.playRevision = bytes[0];
  game.rules = bytes[1];
  game.controlMode = bytes[2];
  game.finalScore = bytes[3];
  game.frames = bytes[4];
  game.durationMs = bytes[5];
  std::size_t at = 7;
  for (std::size_t i = 0; i < bytes[6] && at + 4 <= bytes.size(); ++i, at += 4) {
    game.startState.push_back(
        static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                  static_cast<std::uint32_t>(bytes[at + 3]) << 24));
  }
  game.tape.assign(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at, bytes.size())),
                   bytes.end());
  return game;
}

void readAsMadeGame(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) {
    return;
  }
  const std::uint8_t where = bytes[bytes.size() - 2];
  const std::uint8_t what = bytes[bytes.size() - 1];
  const GameRecording game = gameFrom(bytes.first(bytes.size() - 2));
  std::vector<std::uint8_t> file = settings::recordingBytes(game);
  std::vector<GameRecording> games;
  if (settings::readRecordings(file, games) != RecordingRead::Ok || games.size() != 1 ||
      games.front() != game) {
    fuzzing::fail("a game written whole that does not read back");
  }
  readTapeThrough(game.tape);
  const std::size_t at = where * file.size() / 256;
  if (what == 0) {
    file.resize(at);
  } else {
    file[at] = static_cast<std::uint8_t>(file[at] ^ what);
  }
  readAsFile(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  readAsFile(bytes);
  readAsMadeGame(bytes);
  return 0;
}

// The recordings' file: what is written reads back whole, one game or several; every kind of
// bad file is refused as what it is and yields no game.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "settings/recording_file.h"

namespace {

using settings::GameRecording;
using settings::RecordingRead;

// Builds a game whose score, last start value and tape depend on the seed, so games of different
// seeds never compare equal and a mix-up in order shows. The start values include both ends of the
// 32-bit range, and the tape wraps at a byte: with seed 3, step 36 gives 255 and step 37 gives
// 262, kept as 6.
GameRecording aGame(std::uint8_t seed) {
  GameRecording game;
  game.playRevision = 1;
  game.rules = 1;
  game.controlMode = 1;
  game.finalScore = 1234u + seed;
  game.frames = 5000;
  game.durationMs = 83000;
  game.startState = {-1, 2, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000u), seed};
  for (int i = 0; i < 300; ++i) {
    game.tape.push_back(static_cast<std::uint8_t>(i * 7 + seed));
  }
  return game;
}

TEST(RecordingFile, GamesReadBackWhole) {
  std::vector<std::uint8_t> bytes;
  settings::writeRecording(aGame(1), bytes);
  // The second call must add to the bytes of the first, not replace them, or only one game would
  // read back.
  settings::writeRecording(aGame(2), bytes);
  std::vector<GameRecording> games;
  ASSERT_EQ(settings::readRecordings(bytes, games), RecordingRead::Ok);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0], aGame(1));
  EXPECT_EQ(games[1], aGame(2));
}

TEST(RecordingFile, BadFilesAreRefusedAsWhatTheyAre) {
  const std::vector<std::uint8_t> good = settings::recordingBytes(aGame(3));
  // Each call changes one byte in a fresh copy, so the cases never add up.
  const auto with = [&good](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Two whole games stand before the stray byte, and still none may be returned.
  std::vector<std::uint8_t> twoThenJunk = good;
  twoThenJunk.insert(twoThenJunk.end(), good.begin(), good.end());
  twoThenJunk.push_back('x');
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    RecordingRead expected;
  };
  // The offsets follow the written layout: 4 is the format, 11 and 15 lie in the two lengths, 16
  // in the score. A change of layout must move them too.
  const Case cases[] = {
      {"nothing", {}, RecordingRead::Empty},
      {"another kind of file",
       {'[', 's', 'e', 't', 't', 'i', 'n', 'g', 's', ']'},
       RecordingRead::NotARecording},
      {"a header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 20),
       RecordingRead::Truncated},
      {"a tape cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1),
       RecordingRead::Truncated},
      {"a byte of the tape changed", with(good.size() - 5, good[good.size() - 5] ^ 0x10),
       RecordingRead::Damaged},
      {"the score changed", with(16, good[16] ^ 1), RecordingRead::Damaged},
      {"a later format", with(4, 2), RecordingRead::FutureVersion},
      {"format 0", with(4, 0), RecordingRead::Damaged},
      {"a tape longer than any file", with(15, 0x7F), RecordingRead::Damaged},
      {"too many start values", with(11, 0x40), RecordingRead::Damaged},
      {"a good game and then junk", twoThenJunk, RecordingRead::Damaged},
      {"a file larger than any recording",
       std::vector<std::uint8_t>(settings::kLargestRecordingFile + 1, 'Z'),
       RecordingRead::Oversized},
  };
  for (const Case& c : cases) {
    // Starts with a game already in the list, so the check for empty also proves that a refused
    // file clears what the caller held.
    std::vector<GameRecording> games{aGame(9)};
    EXPECT_EQ(settings::readRecordings(c.bytes, games), c.expected) << c.what;
    EXPECT_TRUE(games.empty()) << c.what;
  }
}

}  // namespace

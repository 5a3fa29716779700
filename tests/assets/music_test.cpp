// The three pieces of music as the art tool makes them for the game, and its small tracker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/little_endian.h"
#include "tests/assets/picture_probe.h"
#include "tests/assets/wave_probe.h"
#include "tools/assets/laser_sound.h"
#include "tools/assets/music.h"
#include "tools/assets/tracker.h"

namespace {

const std::filesystem::path kData = ZANDOR_DATA_DIR;

struct Track {
  const char* file;
  assets::Piece (*piece)();
};
const Track kTracks[] = {{"MusicTheme.wav", assets::themePiece},
                         {"MusicPlay.wav", assets::playPiece},
                         {"MusicBoss.wav", assets::bossPiece}};

std::vector<std::uint8_t> samplesOf(const std::vector<std::uint8_t>& wave) {
  const std::uint32_t size = littleendian::read32(wave.data() + 40);
  if (44u + size > wave.size()) {
    return {};
  }
  return std::vector<std::uint8_t>(wave.begin() + 44, wave.begin() + 44 + size);
}

std::vector<std::uint8_t> lap(const std::vector<std::uint8_t>& laps, std::size_t length,
                              std::size_t index) {
  if (laps.size() < length * (index + 1)) {
    return {};
  }
  const auto from = laps.begin() + static_cast<std::ptrdiff_t>(length * index);
  return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(length));
}

// Played round and round, a file must sound as its piece does when it plays on: the piece's
// second and third laps (the first starts from silence) are both the file, so that what
// follows the file's last sample is its first, with whatever still rang from the lap before.
TEST(Music, EachFileRunsFromItsEndIntoItsStartAsThePiecePlaysOn) {
  for (const Track& track : kTracks) {
    SCOPED_TRACE(track.file);
    const std::vector<std::uint8_t> wave = testsupport::readBytes(kData / track.file);
    ASSERT_NO_FATAL_FAILURE(testsupport::expectGameWaveHeader(wave));
    const std::vector<std::uint8_t> loop = samplesOf(wave);
    ASSERT_FALSE(loop.empty());
    const std::vector<std::uint8_t> laps = assets::renderLaps(track.piece(), 3);
    ASSERT_EQ(laps.size(), loop.size() * 3);
    EXPECT_EQ(lap(laps, loop.size(), 1), loop);
    EXPECT_EQ(lap(laps, loop.size(), 2), loop);
  }
}

// An open hat on a lap's last row rings on into the next lap: the loop holds that ring at its
// start, where the first lap, from silence, has none.
TEST(Tracker, ALoopStartsWithWhatRangOverTheEndOfTheLapBefore) {
  assets::Piece piece;
  piece.rowSamples = 441;
  piece.bars = 1;
  piece.channels = {{assets::Instrument::Drums, 10, "----K----------O"}};
  const std::vector<std::uint8_t> laps = assets::renderLaps(piece, 2);
  const std::vector<std::uint8_t> loop = assets::renderLoop(piece);
  ASSERT_EQ(loop.size(), 441u * 16);
  ASSERT_EQ(laps.size(), loop.size() * 2);
  EXPECT_EQ(lap(laps, loop.size(), 1), loop);
  const auto sounding = [](const std::vector<std::uint8_t>& samples, std::size_t count) {
    return std::any_of(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count),
                       [](std::uint8_t sample) { return sample != 128; });
  };
  EXPECT_FALSE(sounding(laps, 441 * 4));
  EXPECT_TRUE(sounding(loop, 441));
}

TEST(Music, EachFileIsAShortLoopUnderTheSoundEffects) {
  const std::vector<std::uint8_t> laser = samplesOf(testsupport::readBytes(kData / "Laser.wav"));
  ASSERT_FALSE(laser.empty());
  const auto swing = [](const std::vector<std::uint8_t>& samples) {
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    return std::max(128 - *low, *high - 128);
  };
  for (const Track& track : kTracks) {
    SCOPED_TRACE(track.file);
    const std::vector<std::uint8_t> loop = samplesOf(testsupport::readBytes(kData / track.file));
    ASSERT_FALSE(loop.empty());
    EXPECT_GE(loop.size(), static_cast<std::size_t>(assets::kSampleRate) * 4);
    EXPECT_LE(loop.size(), static_cast<std::size_t>(assets::kSampleRate) * 60);
    // Heard, but at most half as loud as a shot at its loudest, so the two add up in the mix
    // without reaching the ends of the sample's range.
    EXPECT_GE(swing(loop), 20);
    EXPECT_LE(swing(loop) * 2, swing(laser));
  }
}

// A part that does not read, or does not fill its bars, makes no music rather than music out
// of time.
TEST(Tracker, APartThatDoesNotFillItsBarsRendersNothing) {
  struct Case {
    const char* what;
    assets::Instrument instrument;
    const char* part;
  };
  const Case cases[] = {
      {"a bar a row short", assets::Instrument::Lead, "A4:8 A4:8 | A4:8 A4:7"},
      {"a bar a row long", assets::Instrument::Bass, "A2:8 A2:9 | A2:16"},
      {"one bar of two", assets::Instrument::Lead, "A4:16"},
      {"no octave", assets::Instrument::Lead, "A:16 | A4:16"},
      {"a chord that is not one", assets::Instrument::Arpeggio, "A4min:16 | A4blue:16"},
      {"a chord on a lead note", assets::Instrument::Lead, "A4min:16 | A4:16"},
      {"a drum that is not one", assets::Instrument::Drums, "K-H-S-H-K-H-S-H- | K-H-S-H-K-H-X-H-"},
      {"a drum bar short", assets::Instrument::Drums, "K-H-S-H-K-H-S-H- | K-H-S-H-K-H-S-H"},
  };
  for (const Case& c : cases) {
    assets::Piece piece;
    piece.rowSamples = 441;
    piece.bars = 2;
    piece.channels = {{c.instrument, 10, c.part}};
    EXPECT_TRUE(assets::renderLaps(piece, 1).empty()) << c.what;
    // The same channel in time renders, so it is the fault that is refused.
    piece.channels = {{c.instrument, 10,
                       c.instrument == assets::Instrument::Drums
                           ? "K---------------|K---------------"
                       : c.instrument == assets::Instrument::Arpeggio ? "A4min:16 | A4min:16"
                                                                      : "A4:16 | A4:16"}};
    EXPECT_EQ(assets::renderLaps(piece, 1).size(), 441u * 32) << c.what;
  }
}

}  // namespace

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// The few voices of a small tracker of the early nineties, each channel playing one at a time.
enum class Instrument {
  Lead,      // a pulse of a quarter duty, with a slow vibrato once a note has stood a while
  Arpeggio,  // a square that runs through a chord's notes at fifty steps a second
  Bass,      // a triangle of sixteen levels, as the sound chips of the time stepped it
  Drums,     // a kick, a snare and hats from a noise register and a falling tone
};

// One channel of a piece: its voice, how loud its loudest moment is (in steps of the 8-bit
// sample, either side of silence), and its part.
//
// A part is a row of tokens, with "|" between bars. A note is its name, octave and length in
// rows, "A4:4" or "C#5:2" ("E2" alone is one row), with "-:2" for a rest; an arpeggio's note
// carries its chord, "A3min:16" (min, maj, dom7 for the dominant seventh, sus4). A drum part has
// one character per row: K kick, S snare, H hat, O open hat, - nothing.
struct Channel {
  Instrument instrument = Instrument::Lead;
  std::int32_t level = 0;
  std::string part;
};

struct Piece {
  std::int32_t rowSamples = 0;  // the tempo: samples per row
  std::int32_t rowsPerBar = 16;
  std::int32_t bars = 0;  // one lap of the loop
  std::vector<Channel> channels;
};

// The piece played from silence for laps laps in a row, every channel mixed into 8-bit unsigned
// samples round 128. Empty when a part does not read or does not fill its bars exactly.
std::vector<std::uint8_t> renderLaps(const Piece& piece, std::int32_t laps);

// The piece as a loop without a seam: its second lap, in which the first lap's last notes
// still ring, so that the lap played round and round is the piece played on.
std::vector<std::uint8_t> renderLoop(const Piece& piece);

}  // namespace assets

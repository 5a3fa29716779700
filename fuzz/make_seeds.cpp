// Writes the starting corpus of a fuzz target: well-formed files of the kinds the game reads,
// and files broken in each of the ways the readers must refuse.
//   make_seeds wave|picture <directory>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/input_tape.h"
#include "settings/recording_file.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/wave_builder.h"

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;

// A square wave in unsigned 8-bit samples about the middle value 128, sixteen samples to a period:
// eight at 168, then eight at 88. One sample is one byte, so count is also the string's length.
std::string tone(std::size_t count) {
  std::string samples;
  for (std::size_t i = 0; i < count; ++i) {
    // 168 is past a signed char's range, but the cast keeps its bit pattern, which is what goes
    // into the file.
    samples.push_back(static_cast<char>(128 + (i % 16 < 8 ? 40 : -40)));
  }
  return samples;
}

Seeds waveSeeds() {
  using namespace wavebuilder;
  const std::string format = chunk("fmt ", formatRecord());
  const std::string samples = tone(300);
  const std::string valid = waveFile(samples);
  // Only the tail goes; the sizes written earlier in the file still claim the full length.
  std::string truncated = valid.substr(0, valid.size() - 100);
  // Most entries depart from the valid file in one respect, so each reaches a check of its own.
  // The outsized lengths test the reader's arithmetic: 0xFFFFFFF0 added to the 20 bytes of headers
  // before the format record wraps to 4 in 32 bits. The LIST size counts the form name's 4 bytes
  // and the format chunk, not its own 8-byte header.
  return {
      {"valid.wav", valid},
      {"odd_length.wav", waveFile(tone(77))},
      {"one_sample.wav", waveFile(tone(1))},
      {"list_first.wav", riff("WAVE", infoList() + format + chunk("data", samples))},
      {"list_between.wav", riff("WAVE", format + infoList() + chunk("data", samples))},
      {"stereo16.wav",
       riff("WAVE", chunk("fmt ", formatRecord(1, 2, 44100, 16)) + chunk("data", samples))},
      {"long_format.wav",
       riff("WAVE", chunk("fmt ", formatRecord() + le16(0)) + chunk("data", samples))},
      {"extensible.wav",
       riff("WAVE", chunk("fmt ", extensiblePcmRecord()) + chunk("data", samples))},
      {"float8000.wav",
       riff("WAVE", chunk("fmt ", formatRecord(3, 1, 8000, 32)) + chunk("data", samples))},
      {"pcm24_six.wav",
       riff("WAVE", chunk("fmt ", formatRecord(1, 6, 96000, 24)) + chunk("data", samples))},
      {"adpcm.wav", riff("WAVE", chunk("fmt ", formatRecord(2)) + chunk("data", samples))},
      {"data_first.wav", riff("WAVE", chunk("data", samples) + format)},
      {"empty_data.wav", riff("WAVE", format + chunk("data", ""))},
      {"data_too_long.wav", riff("WAVE", format + chunkWithSize("data", 100000, samples))},
      {"data_size_max.wav", riff("WAVE", format + chunkWithSize("data", 0xFFFFFFFF, samples))},
      {"format_too_long.wav", riff("WAVE", chunkWithSize("fmt ", 0xFFFFFFF0, formatRecord()))},
      {"short_format.wav", riff("WAVE", chunk("fmt ", formatRecord().substr(0, 6)))},
      {"no_data.wav", riff("WAVE", format)},
      {"avi_form.wav", riff("AVI ", format + chunk("data", samples))},
      {"list_form.wav",
       "LIST" + le32(static_cast<std::uint32_t>(4 + format.size())) + "WAVE" + format},
      {"riff_too_long.wav", chunkWithSize("RIFF", 0x7FFFFFFF, "WAVE" + format)},
      {"second_form.wav", riff("AVI ", "") + valid},
      {"truncated.wav", truncated},
      {"header_only.wav", valid.substr(0, 12)},
      {"empty.wav", ""},
  };
}

// Never gives 215, the value that surrounds the disc in the keyed sprite below. In the wide
// picture x = 430, y = 0 would come to 215 and becomes 0 instead.
std::uint8_t stripes(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint8_t>((x / 2 + y * 5) % 256 == 215 ? 0 : (x / 2 + y * 5) % 256);
}

Seeds pictureSeeds() {
  using testsupport::BmpLayout;
  using testsupport::encodeBmp;
  using testsupport::makePicture;
  // BMP rows are filled up to a multiple of four bytes, so the widths differ in padding: 8 needs
  // none, 13 needs three bytes, 641 three and 1 three.
  const auto small = makePicture(8, 3, stripes);
  const auto odd = makePicture(13, 7, stripes);
  const auto wide = makePicture(641, 2, stripes);
  const auto tiny = makePicture(1, 1, stripes);
  // A disc of 40 on a ground of 215. Along an axis it reaches 17 pixels from the centre (289 <
  // 300, but 18 gives 324), so it stays clear of the edges.
  const auto sprite = makePicture(40, 40, [](std::int32_t x, std::int32_t y) {
    return static_cast<std::uint8_t>((x - 20) * (x - 20) + (y - 20) * (y - 20) < 300 ? 40 : 215);
  });
  // Each layout overrides only the fields it names. The height of -7 marks the odd picture's own
  // seven rows as top-down. The usual headers and colour table take 14 + 40 + 256 * 4 = 1078
  // bytes, so 30 more keep one 16-byte row and 14 bytes of the next, while a cut at 300 falls
  // inside the table and one at 20 inside the headers.
  return {
      {"small.bmp", encodeBmp(small)},
      {"odd_width.bmp", encodeBmp(odd)},
      {"wide.bmp", encodeBmp(wide)},
      {"tiny.bmp", encodeBmp(tiny)},
      {"keyed_sprite.bmp", encodeBmp(sprite)},
      {"sixteen_colours.bmp", encodeBmp(odd, BmpLayout{.coloursUsed = 16})},
      {"long_header.bmp", encodeBmp(odd, BmpLayout{.headerSize = 124})},
      {"gap_before_rows.bmp", encodeBmp(odd, BmpLayout{.gapBeforeRows = 10})},
      {"offset_into_headers.bmp", encodeBmp(odd, BmpLayout{.pixelOffset = 20})},
      {"offset_past_end.bmp", encodeBmp(odd, BmpLayout{.pixelOffset = 0xFFFFFF00})},
      {"top_down.bmp", encodeBmp(odd, BmpLayout{.storedHeight = -7})},
      {"zero_width.bmp", encodeBmp(odd, BmpLayout{.storedWidth = 0})},
      {"huge_size.bmp", encodeBmp(odd, BmpLayout{.storedWidth = 0x7FFFFFFF, .storedHeight = 2})},
      {"too_many_pixels.bmp",
       encodeBmp(odd, BmpLayout{.storedWidth = 20000, .storedHeight = 20000})},
      {"too_many_colours.bmp", encodeBmp(odd, BmpLayout{.coloursUsed = 300})},
      {"true_colour.bmp", encodeBmp(odd, BmpLayout{.bitsPerPixel = 24})},
      {"run_length.bmp", encodeBmp(odd, BmpLayout{.compression = 1})},
      {"short_header.bmp", encodeBmp(odd, BmpLayout{.headerSize = 12})},
      {"truncated_rows.bmp", encodeBmp(odd, BmpLayout{.truncateTo = 1078 + 30})},
      {"truncated_table.bmp", encodeBmp(odd, BmpLayout{.truncateTo = 300})},
      {"truncated_header.bmp", encodeBmp(odd, BmpLayout{.truncateTo = 20})},
      {"empty.bmp", ""},
  };
}

// A game as the recorder writes it: frames of an empty look, repeated readings and a step, keys
// now and then; one game alone and two one after another.
Seeds recordingSeeds() {
  platform::TapeWriter tape;
  std::uint32_t now = 40000;
  for (int frame = 0; frame < 200; ++frame) {
    tape.emptyPeek();
    // These repeat the reading that ended the frame before, giving the tape a run of equal
    // readings before each step.
    for (int i = 0; i < 12; ++i) {
      tape.clockReading(now);
    }
    // Steps of 17, 16 and 16 ms, 49 ms for three frames.
    now += frame % 3 == 0 ? 17u : 16u;
    tape.clockReading(now);
    // Eight key-downs, at frames 0, 25 and so on to 175. Every second one has bit 30 set, which in
    // a Windows key-down message means the key was already down.
    if (frame % 25 == 0) {
      tape.message(
          {platform::MessageKeyDown, platform::kKeyRight, frame % 50 == 0 ? 0u : 1u << 30});
    }
  }
  settings::GameRecording game;
  game.playRevision = 1;
  game.finalScore = 42;
  // Matches the number of passes of the loop above; change both together.
  game.frames = 200;
  game.durationMs = 3300;
  game.startState = {12345, 7, 3000, 0, 0, 0, 320, 0, 2900, 0, 0};
  game.tape = tape.bytes();
  const std::vector<std::uint8_t> one = settings::recordingBytes(game);
  // writeRecording adds to the end of what the vector holds, so this becomes the same game twice.
  std::vector<std::uint8_t> two = one;
  settings::writeRecording(game, two);
  return {{"game.zvr", std::string(one.begin(), one.end())},
          {"two_games.zvr", std::string(two.begin(), two.end())}};
}

}  // namespace

int main(int argc, char** argv) {
  // The count is tested first, so argv[1] is read only when it is there.
  const bool known =
      argc == 3 && (std::strcmp(argv[1], "wave") == 0 || std::strcmp(argv[1], "picture") == 0 ||
                    std::strcmp(argv[1], "recording") == 0);
  if (!known) {
    std::fputs("usage: make_seeds wave|picture|recording <directory>\n", stderr);
    return 2;
  }
  const std::filesystem::path directory = argv[2];
  std::error_code error;
  // An existing folder is no error. One that could not be made is not reported here but shows when
  // the first seed fails to open.
  std::filesystem::create_directories(directory, error);
  // The last branch needs no test of its own, since the check above lets only the three names
  // through.
  const Seeds seeds = std::strcmp(argv[1], "wave") == 0      ? waveSeeds()
                      : std::strcmp(argv[1], "picture") == 0 ? pictureSeeds()
                                                             : recordingSeeds();
  for (const auto& [name, bytes] : seeds) {
    // Binary mode keeps newline bytes as they are. Opening also creates the file for the empty
    // seeds, and replaces one left by an earlier run.
    std::ofstream out(directory / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open ends up here too, as writing to it leaves the stream failed. Seeds
    // already written stay in the folder.
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", (directory / name).c_str());
      return 1;
    }
  }
  std::printf("%zu seeds in %s\n", seeds.size(), directory.c_str());
  return 0;
}

/*
 * Builds complete BMP and WAVE files as byte vectors, then writes such a vector to disk. The
 * encoders append fields strictly in file order, so the sizes and offsets in the headers are
 * worked out before the data they describe.
 */
#include "file_writers.h"

#include <cstdio>

#include "platform/little_endian.h"

namespace assets {

namespace {

using littleendian::append16;
using littleendian::append32;

// The array reference accepts only four-letter literals; their terminating zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(tag[i]));
  }
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Canvas& picture, const Palette& palette) {
  constexpr std::uint32_t kFileHeader = 14;
  constexpr std::uint32_t kInfoHeader = 40;
  constexpr std::uint32_t kColourTable = 256 * 4;
  constexpr std::uint32_t kPixelOffset = kFileHeader + kInfoHeader + kColourTable;
  const auto width = static_cast<std::uint32_t>(picture.width());
  const auto height = static_cast<std::uint32_t>(picture.height());
  // Rounds up to a multiple of 4: a width of 29 gives 32, so each row ends in three zero bytes.
  const std::uint32_t stride = (width + 3u) / 4u * 4u;
  const std::uint32_t imageSize = stride * height;

  std::vector<std::uint8_t> out;
  out.reserve(kPixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  append32(out, kPixelOffset + imageSize);
  append32(out, 0);  // two reserved words
  append32(out, kPixelOffset);

  append32(out, kInfoHeader);
  append32(out, width);
  append32(out, height);  // positive: the bottom row comes first
  append16(out, 1);       // planes
  append16(out, 8);       // bits per pixel
  append32(out, 0);       // no compression
  append32(out, imageSize);
  append32(out, 2835);  // 72 dots per inch, both ways
  append32(out, 2835);
  append32(out, 256);  // colours used
  append32(out, 256);  // colours important

  // The palette must supply exactly 256 entries, or the pixels would not start at kPixelOffset.
  for (const Colour& c : palette) {
    out.push_back(c.blue);
    out.push_back(c.green);
    out.push_back(c.red);
    out.push_back(0);
  }
  for (int row = picture.height() - 1; row >= 0; --row) {
    for (int column = 0; column < picture.width(); ++column) {
      out.push_back(picture.at(column, row));
    }
    out.insert(out.end(), stride - width, 0);
  }
  return out;
}

std::vector<std::uint8_t> encodeWave(const std::vector<std::uint8_t>& samples, int sampleRate) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size());
  const std::uint32_t pad = dataSize % 2u;
  std::vector<std::uint8_t> out;
  putTag(out, "RIFF");
  // Counts everything after this field: the WAVE tag, the format chunk's header and body, the data
  // chunk's header, the samples and the pad. 14700 samples give 14736.
  append32(out, 4u + 8u + 16u + 8u + dataSize + pad);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  append32(out, 16);
  append16(out, 1);  // PCM
  append16(out, 1);  // mono
  append32(out, static_cast<std::uint32_t>(sampleRate));
  append32(out, static_cast<std::uint32_t>(sampleRate));  // one byte per sample
  append16(out, 1);                                       // block alignment
  append16(out, 8);                                       // bits per sample
  putTag(out, "data");
  // The chunk's own size leaves out the pad byte, though the RIFF size above includes it.
  append32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad != 0) {
    // Chunks must end on an even offset; 128 is the silent middle of unsigned 8-bit sound.
    out.push_back(128);
  }
  return out;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first in the test so that it happens even after a short write. Its result
  // matters because buffered bytes may only reach the disk here. A failure can leave a partial
  // file behind.
  return std::fclose(file) == 0 && written;
}

}  // namespace assets

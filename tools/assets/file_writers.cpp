#include "file_writers.h"

#include <cstdio>

namespace assets {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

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
  const std::uint32_t stride = (width + 3u) / 4u * 4u;
  const std::uint32_t imageSize = stride * height;

  std::vector<std::uint8_t> out;
  out.reserve(kPixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  put32(out, kPixelOffset + imageSize);
  put32(out, 0);  // two reserved words
  put32(out, kPixelOffset);

  put32(out, kInfoHeader);
  put32(out, width);
  put32(out, height);  // positive: the bottom row comes first
  put16(out, 1);       // planes
  put16(out, 8);       // bits per pixel
  put32(out, 0);       // no compression
  put32(out, imageSize);
  put32(out, 2835);  // 72 dots per inch, both ways
  put32(out, 2835);
  put32(out, 256);  // colours used
  put32(out, 256);  // colours important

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
  put32(out, 4u + 8u + 16u + 8u + dataSize + pad);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(sampleRate));
  put32(out, static_cast<std::uint32_t>(sampleRate));  // one byte per sample
  put16(out, 1);                                       // block alignment
  put16(out, 8);                                       // bits per sample
  putTag(out, "data");
  put32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad != 0) {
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
  return std::fclose(file) == 0 && written;
}

}  // namespace assets

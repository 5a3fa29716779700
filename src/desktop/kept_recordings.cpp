/*
 * Turns a folder of recordings into one text and back again. Packing lists the folder, reads the
 * files whose names pass the table's check and adds each as one base64 line; unpacking cuts the
 * text at its newlines, checks name, size and encoding, and writes the good lines out as files.
 * Neither direction stops at a bad item: it is passed over and the rest goes on.
 */
#include "desktop/kept_recordings.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "settings/atomic_file.h"
#include "settings/best_scores.h"
#include "settings/best_scores_store.h"

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters of six bits each. A short last group is filled up with zero
// bits, and the places that carry no data get equals signs: the single byte 0x41 makes the group
// 0x410000, whose first two sixes are both 16, so the text is "QQ==".
std::string encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < count ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      text += i <= count ? kAlphabet[group >> (18 - 6 * i) & 63u] : '=';
    }
  }
  return text;
}

// False for anything but whole groups of base64, padded at the end only.
bool decode(std::string_view text, std::string& bytes) {
  bytes.clear();
  if (text.size() % 4 != 0) {
    return false;
  }
  for (std::size_t at = 0; at < text.size(); at += 4) {
    std::size_t padding = 0;
    // Padding is looked for in the last group only. An equals sign anywhere else is not in the
    // alphabet, so the lookup below refuses the text.
    if (at + 4 == text.size() && text[at + 3] == '=') {
      padding = text[at + 2] == '=' ? 2 : 1;
    }
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t value = i < 4 - padding ? kAlphabet.find(text[at + i]) : 0;
      if (value == std::string_view::npos) {
        return false;
      }
      group = group << 6 | static_cast<std::uint32_t>(value);
    }
    // Each padding character takes one byte off the three: "QQ==" gives back just 0x41.
    for (std::size_t i = 0; i < 3 - padding; ++i) {
      bytes += static_cast<char>(group >> (16 - 8 * i) & 0xFFu);
    }
  }
  return true;
}

// The names come without their suffix, sorted because readdir promises no order. A folder that
// cannot be opened counts as an empty one.
std::vector<std::string> recordingNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* directory = ::opendir(folder.c_str());
  if (directory == nullptr) {
    return names;
  }
  while (const dirent* file = ::readdir(directory)) {
    const std::string_view name = file->d_name;
    if (name.ends_with(settings::kRecordingSuffix) &&
        settings::isRecordingName(
            name.substr(0, name.size() - settings::kRecordingSuffix.size()))) {
      names.emplace_back(name.substr(0, name.size() - settings::kRecordingSuffix.size()));
    }
  }
  ::closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::string packRecordings(const std::string& folder, std::size_t sizeMax) {
  std::string text;
  for (const std::string& name : recordingNames(folder)) {
    std::string bytes;
    const std::string path = folder + "/" + name + std::string(settings::kRecordingSuffix);
    if (settings::readSmallFile(path, settings::kRecordingSizeMax, bytes) !=
        settings::FileRead::Read) {
      continue;
    }
    std::string line = name + " " + encode(bytes) + "\n";
    // A line that does not fit is skipped without ending the loop, so a shorter one after it may
    // still go in.
    if (text.size() + line.size() <= sizeMax) {
      text += line;
    }
  }
  return text;
}

std::int32_t unpackRecordings(std::string_view text, const std::string& folder) {
  std::int32_t written = 0;
  std::string error;
  if (!text.empty() && !settings::makeFolders(folder, error)) {
    return 0;
  }
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The newline goes with its line; a last line without one leaves the text empty, which ends
    // the loop.
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || !settings::isRecordingName(line.substr(0, space))) {
      continue;
    }
    const std::string_view body = line.substr(space + 1);
    std::string bytes;
    // The size is reckoned from the length of the text first, so an oversized line is refused
    // before its bytes are built up.
    if (body.size() / 4 * 3 > settings::kRecordingSizeMax || !decode(body, bytes)) {
      continue;
    }
    const std::string path =
        folder + "/" + std::string(line.substr(0, space)) + std::string(settings::kRecordingSuffix);
    written += settings::writeFileAtomically(path, bytes, error) ? 1 : 0;
  }
  return written;
}

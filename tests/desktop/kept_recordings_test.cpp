#include "desktop/kept_recordings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (fs::exists(folder)) {
    for (const auto& file : fs::directory_iterator(folder)) {
      if (!file.is_regular_file()) {
        continue;
      }
      std::ifstream in(file.path(), std::ios::binary);
      files[file.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}

TEST(KeptRecordings, ThePagesTextBringsBackEveryRecordingByteForByte) {
  testsupport::TempDir dir;
  const fs::path kept = dir.path() / "kept";
  fs::create_directories(kept);
  std::string everyByte;
  for (int b = 0; b < 256; ++b) {
    everyByte += static_cast<char>(b);
  }
  // Lengths of every remainder by three, so that each padding is met.
  const std::map<std::string, std::string> recordings = {
      {"00ab.zvr", everyByte}, {"00ac.zvr", "a"}, {"00ad.zvr", "ab"}, {"00ae.zvr", ""}};
  for (const auto& [name, bytes] : recordings) {
    std::ofstream(kept / name, std::ios::binary) << bytes;
  }
  // Not a recording of the table's: stays out of the text.
  std::ofstream(kept / "00af.zvr.bad") << "kept aside";
  const std::string text = packRecordings(kept.string(), kPackedRecordingsMax);
  EXPECT_EQ(text.find("00af"), std::string::npos);
  EXPECT_EQ(text.find_first_not_of(
                "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/= \n"),
            std::string::npos);
  const fs::path back = dir.path() / "back";
  EXPECT_EQ(unpackRecordings(text, back.string()), 4);
  EXPECT_EQ(filesIn(back), recordings);
  // What does not fit the room is left out, never cut.
  const std::string small = packRecordings(kept.string(), 40);
  EXPECT_LE(small.size(), 40u);
  EXPECT_EQ(unpackRecordings(small, (dir.path() / "small").string()), 3);
}

// The storage is the page's and anyone's to edit: only recordings' names and base64 are taken.
TEST(KeptRecordings, AnEditedTextWritesNothingElse) {
  testsupport::TempDir dir;
  const fs::path back = dir.path() / "sub" / "back";
  const std::string text =
      "../../escape YWJj\n"
      "/etc/x YWJj\n"
      "00ab YWJ\n"
      "00ac YW=j\n"
      "00ad Y*Jj\n"
      "00AE YWJj\n"
      "no-space\n"
      "00af YWJj\n";
  EXPECT_EQ(unpackRecordings(text, back.string()), 1);
  EXPECT_EQ(filesIn(back), (std::map<std::string, std::string>{{"00af.zvr", "abc"}}));
  EXPECT_FALSE(fs::exists(dir.path() / "escape"));
  EXPECT_FALSE(fs::exists(dir.path() / "escape.zvr"));
  EXPECT_EQ(unpackRecordings("", (dir.path() / "none").string()), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "none"));
}

}  // namespace

/*
 * Checks how a data file is found by bare name in the working directory and read through a File.
 * The tests write their files with a TempDir first, and the lookups succeed only if that directory
 * is the working directory.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

using platform::File;
using platform::findDataFile;

TEST(Files, NamesAreMatchedWithoutRegardToCase) {
  testsupport::TempDir dir;
  dir.write("Credits.bmp", "abc");
  EXPECT_EQ(findDataFile("Credits.bmp"), "Credits.bmp");
  EXPECT_EQ(findDataFile("credits.BMP"), "Credits.bmp");
  EXPECT_EQ(findDataFile("Start.bmp"), std::nullopt);
}

TEST(Files, OnlyBareNamesInTheWorkingDirectoryAreOpened) {
  testsupport::TempDir dir;
  dir.write("a.bmp", "abc");
  // The file a.bmp exists, so "./a.bmp" is turned down for its form and not because nothing is
  // there.
  for (const char* name : {"", ".", "..", "./a.bmp", "../a.bmp", "/etc/passwd", "sub\\a.bmp"}) {
    EXPECT_EQ(findDataFile(name), std::nullopt) << name;
    File file;
    EXPECT_FALSE(file.open(name)) << name;
  }
}

TEST(Files, ADirectoryIsNoDataFile) {
  testsupport::TempDir dir;
  dir.makeDirectory("Sprites.bmp");
  EXPECT_EQ(findDataFile("sprites.bmp"), std::nullopt);
}

TEST(Files, ReadReportsShortReadsAsFailure) {
  testsupport::TempDir dir;
  dir.write("x.bin", "12345");
  File file;
  ASSERT_TRUE(file.open("X.BIN"));
  EXPECT_EQ(file.size(), 5u);
  char buffer[8] = {};
  EXPECT_TRUE(file.read(buffer, 2));
  EXPECT_EQ(std::string(buffer, 2), "12");
  EXPECT_EQ(file.position(), 2u);
  EXPECT_TRUE(file.read(buffer, 0));
  // Three bytes are left and four are asked for: the read fails, yet it uses up those three, so
  // the position ends at 5.
  EXPECT_FALSE(file.read(buffer, 4));
  EXPECT_EQ(file.position(), 5u);
  ASSERT_TRUE(file.seek(1));
  EXPECT_EQ(file.readSome(buffer, 8), 4u);
  file.close();
  EXPECT_FALSE(file.read(buffer, 1));
}

}  // namespace

/*
 * Writes small RIFF files into a temporary folder and walks them with RiffReader. A walk opens the
 * file, descends to the form, then descends to a chunk searched for inside that form, and ascends
 * to go on behind a chunk. The ChunkInfo passed in carries the type or id wanted and comes back
 * with offset and size, which later calls use as the parent.
 */
#include "platform/riff.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace {

using namespace wavebuilder;
using platform::ChunkInfo;
using platform::fourCC;
using platform::RiffReader;

TEST(Riff, DescendsPastOddChunksAndTheirPadBytes) {
  testsupport::TempDir dir;
  dir.write("a.riff",
            riff("TEST", chunk("odd1", "abc") + chunk("odd2", "defgh") + chunk("want", "xy")));
  RiffReader file;
  // The file was written as a.riff, so opening it also depends on a match that ignores case.
  ASSERT_TRUE(file.open("A.RIFF"));
  ChunkInfo form;
  form.formType = fourCC("TEST");
  ASSERT_TRUE(file.descendToForm(form));
  // The form's data starts at its type, behind the 4-byte tag and the 4-byte size.
  EXPECT_EQ(form.dataOffset, 8u);

  ChunkInfo odd;
  odd.id = fourCC("odd1");
  ASSERT_TRUE(file.descendToChunk(odd, form));
  // The size leaves out the pad byte. Ascending has to step over that byte as well, or the next
  // header would be read one byte off.
  EXPECT_EQ(odd.size, 3u);
  ASSERT_TRUE(file.ascend(odd));

  ChunkInfo want;
  want.id = fourCC("want");
  ASSERT_TRUE(file.descendToChunk(want, form));
  EXPECT_EQ(want.size, 2u);
  char bytes[2] = {};
  EXPECT_EQ(file.read(bytes, 2), 2u);
  EXPECT_EQ(std::string(bytes, 2), "xy");
  // Both bytes of the chunk are taken, so a further read gives 0.
  EXPECT_EQ(file.read(bytes, 2), 0u);
}

TEST(Riff, FindsTheFormOfItsTypeAfterAnotherForm) {
  testsupport::TempDir dir;
  dir.write("a.riff", riff("AVI ", chunk("want", "no")) + riff("WAVE", chunk("want", "ok")));
  RiffReader file;
  ASSERT_TRUE(file.open("a.riff"));
  ChunkInfo form;
  form.formType = fourCC("WAVE");
  ASSERT_TRUE(file.descendToForm(form));
  ChunkInfo want;
  want.id = fourCC("want");
  ASSERT_TRUE(file.descendToChunk(want, form));
  char bytes[2] = {};
  ASSERT_EQ(file.read(bytes, 2), 2u);
  EXPECT_EQ(std::string(bytes, 2), "ok");
}

TEST(Riff, ASearchStaysInsideItsParent) {
  testsupport::TempDir dir;
  // The form's size covers only its first chunk; the second lies behind it in the file.
  const std::string inside = chunk("one ", "ab");
  // The form's size counts its 4-byte type and the first chunk of 8 + 2 bytes, 14 in all.
  dir.write("a.riff", "RIFF" + le32(static_cast<std::uint32_t>(4 + inside.size())) + "TEST" +
                          inside + chunk("two ", "cd"));
  RiffReader file;
  ASSERT_TRUE(file.open("a.riff"));
  ChunkInfo form;
  form.formType = fourCC("TEST");
  ASSERT_TRUE(file.descendToForm(form));
  ChunkInfo two;
  two.id = fourCC("two ");
  EXPECT_FALSE(file.descendToChunk(two, form));
}

TEST(Riff, SizeFieldsCannotMoveTheSearchBackOrBeyondTheFile) {
  testsupport::TempDir dir;
  // A size that wraps a 32-bit position back to the start, and one that ends past the file.
  dir.write("a.riff", riff("TEST", chunkWithSize("wrap", 0xFFFFFFF8u, "") + chunk("want", "x")));
  RiffReader file;
  ASSERT_TRUE(file.open("a.riff"));
  ChunkInfo form;
  form.formType = fourCC("TEST");
  ASSERT_TRUE(file.descendToForm(form));
  // The wrap chunk's data starts at 20, and 20 + 0xFFFFFFF8 in 32 bits is 12, the chunk's own
  // header. A search that added this way would find the same chunk forever.
  ChunkInfo want;
  want.id = fourCC("want");
  EXPECT_FALSE(file.descendToChunk(want, form));

  ChunkInfo wrap;
  wrap.id = fourCC("wrap");
  // Opening again starts the walk afresh after the failed search.
  ASSERT_TRUE(file.open("a.riff"));
  ASSERT_TRUE(file.descendToForm(form));
  // Descending succeeds in spite of the size; it is leaving the chunk that must fail.
  ASSERT_TRUE(file.descendToChunk(wrap, form));
  EXPECT_FALSE(file.ascend(wrap));
}

TEST(Riff, NothingIsFoundInAFileThatIsNotOpen) {
  testsupport::TempDir dir;
  RiffReader file;
  ChunkInfo form;
  EXPECT_FALSE(file.descendToForm(form));
  EXPECT_FALSE(file.ascend(form));
  EXPECT_FALSE(file.open("missing.riff"));
}

}  // namespace

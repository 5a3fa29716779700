/*
 * Drives a sound bank over a headless output and judges it by the samples that pumping returns.
 * The fixture sets the output, then writes Laser.wav and loads it through the global soundBank as
 * row 0 with four copies. Copies are mixed by adding their distance from the silent 128, so a flat
 * sound of 129 tells how many play, and a ramp tells where in the sound a copy stands. Further
 * tests make files, buffers or the device fail and expect silence.
 */
#include "sound/sound_bank.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <string>

#include "platform/headless/headless_audio.h"
#include "sound/game_sounds.h"
#include "tests/support/game_globals.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave_builder.h"

namespace {

using platform::HeadlessAudio;
using Samples = std::vector<std::uint8_t>;

constexpr std::size_t kLength = 100;
const Samples kSilence(kLength, 128);

// Every sample one step above silence, so the output counts the copies playing.
Samples level() {
  return Samples(kLength, 129);
}

// Samples that tell every position apart.
Samples ramp() {
  // Values run from 129 to 228, so they stay within a byte and none is silence.
  Samples samples(kLength);
  for (std::size_t i = 0; i < kLength; ++i) {
    samples[i] = static_cast<std::uint8_t>(129 + i);
  }
  return samples;
}

Samples slice(const Samples& samples, std::size_t from, std::size_t count) {
  return Samples(samples.begin() + static_cast<std::ptrdiff_t>(from),
                 samples.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The first part is taken by value, so appending leaves the caller's samples as they were.
Samples joined(Samples first, const Samples& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// Shows what the bank keeps in its rows.
class InspectableBank : public PausableSoundBank {
 public:
  platform::SoundBuffer* copy(std::int32_t row, std::int32_t i) const { return copyAt(row, i); }
  std::int32_t copies(std::int32_t row) const { return rowCopies[row]; }
};

// Counts the files opened in a directory from its making on.
class OpenWatch {
 public:
  // Non-blocking, so that reading an empty queue returns an error at once and ends the loop in
  // opensSince instead of hanging the test.
  explicit OpenWatch(const std::filesystem::path& directory) : fd_(::inotify_init1(IN_NONBLOCK)) {
    ::inotify_add_watch(fd_, directory.c_str(), IN_OPEN);
  }
  ~OpenWatch() { ::close(fd_); }
  // The destructor closes the descriptor, so a copy would close it a second time.
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // Reading drains the queue, so each call counts the opens since the call before it.
  int opensSince() {
    int opens = 0;
    // The buffer is read through inotify_event pointers below, so it needs that type's alignment.
    alignas(inotify_event) std::array<char, 4096> events{};
    ssize_t got = 0;
    while ((got = ::read(fd_, events.data(), events.size())) > 0) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
        opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
        // Events vary in length: len bytes of file name follow the fixed part, and the next event
        // starts behind them.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return opens;
  }

 private:
  int fd_;
};

class SoundBankTest : public testsupport::GlobalsTest {
 protected:
  // The output has to be in place before makeBank constructs a bank.
  void SetUp() override { platform::setAudioOutput(&output); }

  // The global soundBank owns the bank. The reference returned lasts until soundBank is reset or
  // replaced.
  InspectableBank& makeBank() {
    auto bank = std::make_unique<InspectableBank>();
    InspectableBank& made = *bank;
    soundBank = std::move(bank);
    return made;
  }
  // The file must exist and the bank must be in soundBank before loadGameSounds, which is given
  // neither.
  InspectableBank& loadLaser(const Samples& samples) {
    dir.write("Laser.wav", wavebuilder::waveFile(std::string(samples.begin(), samples.end())));
    InspectableBank& bank = makeBank();
    loadGameSounds(kLaserSet);
    return bank;
  }

  testsupport::TempDir dir;
  HeadlessAudio output;
};

TEST_F(SoundBankTest, AFifthShotWhileFourPlayIsSilentAndCutsNoneOff) {
  loadLaser(level());
  for (int shot = 0; shot < 4; ++shot) {
    soundBank->play(0, false);
    output.pump(10);
  }
  // All four copies are busy here, so this call has no idle one to take and must not restart a
  // playing one.
  soundBank->play(0, false);
  // The copies started 40, 30, 20 and 10 samples ago end one after the other.
  Samples expected;
  for (int playing : {4, 3, 2, 1, 0}) {
    // The oldest copy has 60 of its 100 samples left, giving 60 samples of 132. The others end ten
    // samples apart, giving ten each of 131, 130 and 129, and the last ten are silent.
    const std::size_t run = playing == 4 ? 60 : 10;
    expected.insert(expected.end(), run, static_cast<std::uint8_t>(128 + playing));
  }
  EXPECT_EQ(output.pump(100), expected);
}

TEST_F(SoundBankTest, AShotAfterOneEndedSoundsAgainFromTheStart) {
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(kLength), sound);
  EXPECT_EQ(output.pump(10), Samples(10, 128));
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(kLength), sound);
}

TEST_F(SoundBankTest, ResumingGoesOnWhereThePauseStoppedAndLeavesIdleCopiesIdle) {
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(30), slice(sound, 0, 30));
  soundBank->pauseAll();
  // Pumping while paused must not move the copy's position, or the next check would miss samples
  // 30 to 49.
  EXPECT_EQ(output.pump(20), Samples(20, 128));
  soundBank->resumeAll();
  EXPECT_EQ(output.pump(70), slice(sound, 30, 70));
  EXPECT_EQ(output.pump(5), Samples(5, 128));
}

// The audio thread takes the last ten samples right after the pause looks at the copy: the copy
// ends before it is stopped, and must not be played whole again on resuming.
TEST_F(SoundBankTest, ACopyEndingWhileThePauseLooksAtItIsNotPlayedAgain) {
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(kLength - 10), slice(sound, 0, kLength - 10));
  platform::AudioFaults audioThread;
  // Mixes ten samples in the middle of the pause, which is what the copy at position 90 has left.
  audioThread.mixAfterCalls = 10;
  platform::setAudioFaults(audioThread);
  soundBank->pauseAll();
  // Cleared before resuming, so that the fault touches the pause alone.
  platform::setAudioFaults({});
  soundBank->resumeAll();
  // Only the ten samples the pause found left, not the whole sound again.
  EXPECT_EQ(output.pump(kLength),
            joined(slice(sound, kLength - 10, 10), Samples(kLength - 10, 128)));
}

// Copies 0 to 2 playing from positions 35, 25 and 5, copy 1 in a loop; copy 3 idle.
void playThreeCopiesOneLooping(InspectableBank& bank, HeadlessAudio& output) {
  // Copy 0 is pumped 10 + 20 + 5 = 35 samples, copy 1 gets 20 + 5 = 25 and copy 2 gets 5. None
  // reaches 100, so each play call takes a new copy.
  bank.play(0, false);
  output.pump(10);
  bank.play(0, true);
  output.pump(20);
  bank.play(0, false);
  output.pump(5);
}

// Three of the four copies playing, one in a loop, each from its own place: every copy comes
// back in its own mode from where it stopped, and the idle one stays idle.
TEST_F(SoundBankTest, ResumingBringsBackEveryCopyInItsOwnModeFromItsOwnPlace) {
  InspectableBank& bank = loadLaser(ramp());
  playThreeCopiesOneLooping(bank, output);
  bank.pauseAll();
  // Half a sound's length passes in the pause; the positions expected below do not include it.
  output.pump(50);
  bank.resumeAll();
  struct Expected {
    std::uint32_t status;
    std::uint32_t position;
  };
  const Expected expected[] = {{platform::kStatusPlaying, 35},
                               {platform::kStatusPlaying | platform::kStatusLooping, 25},
                               {platform::kStatusPlaying, 5},
                               {0, 0}};
  for (std::int32_t i = 0; i < 4; ++i) {
    // 99 is none of the expected values, so an output argument left unwritten shows up as a
    // failure.
    std::uint32_t status = 99;
    std::uint32_t position = 99;
    ASSERT_TRUE(bank.copy(0, i)->getStatus(status));
    ASSERT_TRUE(bank.copy(0, i)->getCurrentPosition(position));
    EXPECT_EQ(status, expected[i].status) << i;
    EXPECT_EQ(position, expected[i].position) << i;
  }
}

// Every copy stops and rewinds, the looping one too.
TEST_F(SoundBankTest, StopAllStopsAndRewindsEveryPlayingCopy) {
  const Samples sound = ramp();
  InspectableBank& bank = loadLaser(sound);
  playThreeCopiesOneLooping(bank, output);
  bank.stopAll();
  for (std::int32_t i = 0; i < 4; ++i) {
    std::uint32_t status = 99;
    std::uint32_t position = 99;
    ASSERT_TRUE(bank.copy(0, i)->getStatus(status));
    ASSERT_TRUE(bank.copy(0, i)->getCurrentPosition(position));
    EXPECT_EQ(status, 0u) << i;
    EXPECT_EQ(position, 0u) << i;
  }
  // Two whole lengths are pumped, so a copy that still looped would be heard.
  EXPECT_EQ(output.pump(kLength * 2), Samples(kLength * 2, 128));
}

TEST_F(SoundBankTest, ALoopingCopyResumesLooping) {
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, true);
  output.pump(90);
  soundBank->pauseAll();
  soundBank->resumeAll();
  // Ten samples are left from position 90, then the loop wraps to the start for the other ten.
  // Without the looping mode the second half would be silent.
  EXPECT_EQ(output.pump(20), joined(slice(sound, 90, 10), slice(sound, 0, 10)));
}

TEST_F(SoundBankTest, ASecondPauseRecordsNothing) {
  loadLaser(ramp());
  soundBank->play(0, false);
  soundBank->play(0, true);
  output.pump(10);
  soundBank->pauseAll();
  // Nothing plays any more at this second pause, so the resume has nothing to bring back. A caller
  // who pauses twice loses what the first pause remembered.
  soundBank->pauseAll();
  soundBank->resumeAll();
  EXPECT_EQ(output.pump(kLength), kSilence);
}

TEST_F(SoundBankTest, StopAllRewindsEveryCopy) {
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, false);
  output.pump(30);
  soundBank->stopAll();
  EXPECT_EQ(output.pump(10), Samples(10, 128));
  // Had the copy only been stopped, this play would go on from sample 30 instead of giving the
  // whole ramp.
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(kLength), sound);
}

TEST_F(SoundBankTest, PlayingARowThatIsNotLoadedDoesNothing) {
  loadLaser(level());
  // The first row not loaded, one below zero, one past the table, and both ends of the integer
  // range.
  for (std::int32_t row : {1, -1, kRowLimit, INT32_MAX, INT32_MIN}) {
    soundBank->play(row, false);
    soundBank->stopRow(row);
    soundBank->pauseRow(row);
    soundBank->resumeRow(row);
  }
  EXPECT_EQ(output.pump(10), Samples(10, 128));
  // No copy of row 0 was taken up.
  for (int shot = 0; shot < 5; ++shot) {
    soundBank->play(0, false);
  }
  // Five shots give 128 + 4 = 132: all four copies were still free, and the fifth shot found none.
  EXPECT_EQ(output.pump(10), Samples(10, 132));
}

TEST_F(SoundBankTest, TheSixtyFifthLoadReadsNoFile) {
  InspectableBank& bank = loadLaser(level());
  // Row 0 is already loaded, so this fills the table up to one row short of the limit.
  for (std::int32_t row = 1; row < kRowLimit - 1; ++row) {
    bank.loadSound("Laser.wav", 1);
  }
  OpenWatch watch(dir.path());
  bank.loadSound("Laser.wav", 1);
  // Proves that the watch notices a load, so that the zero after the next load means something. It
  // also empties the queue for that count.
  EXPECT_GT(watch.opensSince(), 0);
  EXPECT_EQ(bank.getRowCount(), kRowLimit);

  bank.loadSound("Laser.wav", 1);
  EXPECT_EQ(watch.opensSince(), 0);
  EXPECT_EQ(bank.getRowCount(), kRowLimit);
  // The refused load must leave the last row playable.
  bank.play(kRowLimit - 1, false);
  EXPECT_EQ(output.pump(1), Samples{129});
}

TEST_F(SoundBankTest, AMissingLaserLeavesRowZeroCountedAndSilent) {
  InspectableBank& bank = makeBank();
  loadGameSounds(kLaserSet);
  ASSERT_EQ(bank.getRowCount(), 1);
  // The row counts four copies although each pointer is null, so the calls below must check the
  // pointer and not rely on the count.
  EXPECT_EQ(bank.copies(0), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bank.copy(0, i), nullptr);
  }
  bank.play(0, false);
  bank.pauseAll();
  bank.resumeAll();
  bank.pauseRow(0);
  bank.resumeRow(0);
  bank.stopRow(0);
  bank.stopAll();
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

TEST_F(SoundBankTest, TheLaserIsFoundWithoutRegardToCase) {
  // The byte 0x81 is 129, one step above silence.
  dir.write("LASER.WAV", wavebuilder::waveFile(std::string(kLength, '\x81')));
  makeBank();
  loadGameSounds(kLaserSet);
  soundBank->play(0, false);
  EXPECT_EQ(output.pump(1), Samples{129});
}

TEST_F(SoundBankTest, OnlyTheLaserSetLoadsASound) {
  InspectableBank& bank = makeBank();
  loadGameSounds(0);
  loadGameSounds(2);
  // A set that loads nothing takes no row, unlike a missing laser file, which still takes row 0.
  EXPECT_EQ(bank.getRowCount(), 0);
}

TEST_F(SoundBankTest, ABrokenWaveFileLeavesTheRowSilent) {
  // The file has no format chunk, and its data chunk claims 50 bytes that are not there.
  dir.write("Laser.wav", wavebuilder::riff("WAVE", wavebuilder::chunkWithSize("data", 50, "")));
  InspectableBank& bank = makeBank();
  loadGameSounds(kLaserSet);
  EXPECT_EQ(bank.getRowCount(), 1);
  EXPECT_EQ(bank.copy(0, 0), nullptr);
  bank.play(0, false);
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

// The parameter picks the way sound is unavailable: true for an output that fails to start, false
// for no output at all.
class UnavailableDevice : public testing::TestWithParam<bool> {};

TEST_P(UnavailableDevice, MakesEveryOperationANoOp) {
  testsupport::TempDir dir;
  dir.write("Laser.wav", wavebuilder::waveFile(std::string(kLength, '\x81')));
  HeadlessAudio failing(false);
  const bool hasOutput = GetParam();
  platform::setAudioOutput(hasOutput ? &failing : nullptr);
  PausableSoundBank bank;
  EXPECT_FALSE(bank.isAvailable());
  // Made after the file is written, so that writing it is not counted as an open.
  OpenWatch watch(dir.path());
  bank.loadSound("Laser.wav", 4);
  // Without a device the load stops before it looks for the file and takes no row.
  EXPECT_EQ(watch.opensSince(), 0);
  EXPECT_EQ(bank.getRowCount(), 0);
  bank.play(0, false);
  bank.pauseAll();
  bank.resumeAll();
  bank.stopAll();
  // The output is a local of this test, so the global pointer to it is cleared before it goes.
  platform::setAudioOutput(nullptr);
}

INSTANTIATE_TEST_SUITE_P(SoundBank, UnavailableDevice, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "OutputFailsToStart" : "NoOutput");
                         });

TEST_F(SoundBankTest, AFailedBufferCreationLeavesEveryCopyEmpty) {
  platform::setAudioFaults(
      {.failCreation = 1, .failDuplication = 0, .failLock = 0, .loseAtLock = 0});
  InspectableBank& bank = loadLaser(level());
  EXPECT_EQ(bank.getRowCount(), 1);
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(bank.copy(0, i), nullptr);
  }
  bank.play(0, false);
  bank.pauseAll();
  bank.resumeAll();
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

TEST_F(SoundBankTest, AFailedDuplicationLeavesTheLaterCopiesEmpty) {
  platform::setAudioFaults(
      {.failCreation = 0, .failDuplication = 2, .failLock = 0, .loseAtLock = 0});
  InspectableBank& bank = loadLaser(level());
  // Copy 0 is the buffer first created and copy 1 its first duplicate. The second duplication
  // fails, which leaves copies 2 and 3 empty.
  EXPECT_NE(bank.copy(0, 0), nullptr);
  EXPECT_NE(bank.copy(0, 1), nullptr);
  EXPECT_EQ(bank.copy(0, 2), nullptr);
  EXPECT_EQ(bank.copy(0, 3), nullptr);
  for (int shot = 0; shot < 4; ++shot) {
    bank.play(0, false);
  }
  // Four shots find only two copies, so the level is 128 + 2 = 130.
  EXPECT_EQ(output.pump(1), Samples{130});
}

TEST_F(SoundBankTest, MemoryLostAtLoadingIsRestoredAndFilled) {
  platform::setAudioFaults(
      {.failCreation = 0, .failDuplication = 0, .failLock = 0, .loseAtLock = 1});
  const Samples sound = ramp();
  loadLaser(sound);
  soundBank->play(0, false);
  // The whole ramp is heard, so the samples were written again after the memory was restored.
  EXPECT_EQ(output.pump(kLength), sound);
}

TEST_F(SoundBankTest, AFillThatCannotLockKeepsTheBufferAndItsCopies) {
  platform::setAudioFaults(
      {.failCreation = 0, .failDuplication = 0, .failLock = 2, .loseAtLock = 1});
  // The first lock loses the memory and the second one fails, so the samples never get in. The
  // buffers stay and play as silence.
  InspectableBank& bank = loadLaser(ramp());
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_NE(bank.copy(0, i), nullptr);
  }
  bank.play(0, false);
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

TEST_F(SoundBankTest, DestroyingTheBankStopsTheMixerAndFreesEverything) {
  loadLaser(level());
  // A looping copy would play on without end, so the silence after the reset cannot come from the
  // sound running out.
  soundBank->play(0, true);
  soundBank->pauseAll();
  soundBank->resumeAll();
  EXPECT_EQ(output.pump(1), Samples{129});
  soundBank.reset();
  EXPECT_FALSE(output.isRunning());
  EXPECT_EQ(output.pump(10), Samples(10, 128));
}

}  // namespace

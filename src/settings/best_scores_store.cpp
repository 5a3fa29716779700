/*
 * Keeps the table and its recordings on the disk in step while several runs of the game may change
 * them. A change takes the lock, reads the table afresh, merges into a copy, saves that and only
 * then replaces scores_, the copy in memory. A recording is written before the table that names
 * it, and recordings are removed only after a table was read whole. With no table path, everything
 * stays in memory. The private methods expect the caller to hold the lock and must not take it
 * again, as a second flock through a new descriptor would wait for the first forever.
 */
#include "settings/best_scores_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <utility>

#include "settings/atomic_file.h"
#include "settings/best_score.h"

namespace settings {
namespace {

constexpr const char* kLockSuffix = ".lock";
constexpr mode_t kLockMode = 0644;
// What the old best score tells of the game it came from: a classic game is one level of fifty
// raiders at 3 points, so never more than 150; an extended level is worth 160 with its bonus.
constexpr std::int32_t kClassicScoreMax = 150;
constexpr std::int32_t kExtendedLevelScore = 160;
// A fresh recording's name that is taken is drawn again, this many times at most.
constexpr std::int32_t kRecordingNameTries = 8;

// The table's lock for as long as it lives. Without a lock file (a folder not ours to write) the
// change goes on unlocked: its write fails there anyway and says why.
class TableLock {
 public:
  explicit TableLock(const std::string& table) {
    std::string error;
    const std::size_t slash = table.rfind('/');
    // A bare file name or a file directly under the root needs no folder made. A failure is not
    // reported here, since opening the lock file then fails too.
    if (slash != std::string::npos && slash > 0) {
      makeFolders(table.substr(0, slash), error);
    }
    // O_NOFOLLOW refuses a symbolic link at the lock's name. O_CLOEXEC keeps a started program
    // from inheriting the descriptor, which would hold the lock beyond this object's life.
    descriptor_ =
        ::open((table + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kLockMode);
    // Waits for another holder to let go. A signal that interrupts the wait starts it again; any
    // other error ends the loop without the lock.
    while (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  // Closing the descriptor releases the lock. The lock file stays: if it were removed, two runs
  // could each lock a different file of the same name.
  ~TableLock() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  // A copy would close the same descriptor a second time.
  TableLock(const TableLock&) = delete;
  TableLock& operator=(const TableLock&) = delete;

 private:
  int descriptor_ = -1;
};

std::string recordingFileName(std::string_view name) {
  return std::string(name) + std::string(kRecordingSuffix);
}

// The name of a recording's file without its suffix, when it is one.
bool recordingNameOf(std::string_view file, std::string_view& name) {
  if (!file.ends_with(kRecordingSuffix)) {
    return false;
  }
  name = file.substr(0, file.size() - kRecordingSuffix.size());
  return isRecordingName(name);
}

std::string freshRecordingName() {
  static std::random_device entropy;
  // Two draws of 32 bits make one value of 64, padded with zeros to exactly 16 digits: 255 becomes
  // 00000000000000ff. The extra character in the array is for the terminator.
  const std::uint64_t value = (static_cast<std::uint64_t>(entropy()) << 32) | entropy();
  std::array<char, kRecordingNameLengthMax + 1> text{};
  std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(value));
  return std::string(text.data(), kRecordingNameLengthMax);
}

bool namesRecording(const BestScores& scores, std::string_view name) {
  for (std::int32_t rules = 0; rules < kRulesCount; ++rules) {
    for (const ScoreEntry& entry : scores.table(static_cast<Rules>(rules))) {
      if (entry.recording == name) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

BestScoresStore::BestScoresStore(Files files) : files_(std::move(files)) {
  // Without a table nothing would name the recordings, so none are kept either.
  if (files_.table.empty()) {
    files_.recordings.clear();
  }
}

TableRead BestScoresStore::readUnderLock(BestScores& scores, std::vector<std::string>& report) {
  std::string fault;
  const TableRead read = loadBestScores(files_.table, scores, fault);
  if (read != TableRead::Damaged) {
    return read;
  }
  std::string keptAs;
  std::string error;
  // Moving the damaged file away keeps the next save from replacing it. Whether or not that
  // succeeds, the caller goes on with empty scores.
  if (keepAside(files_.table, keptAs, error)) {
    report.push_back(files_.table + ": " + fault +
                     "; the best scores start afresh, the file kept as " + keptAs);
  } else {
    report.push_back(files_.table + ": " + fault + "; the best scores start afresh: " + error);
  }
  return read;
}

void BestScoresStore::open(const std::string& name, std::time_t now,
                           std::vector<std::string>& report) {
  if (files_.table.empty()) {
    return;
  }
  const TableLock lock(files_.table);
  removeStaleTemporaries(files_.table);
  const TableRead read = readUnderLock(scores_, report);
  // Comes after the read, because the old score is merged into scores_.
  if (!files_.oldBestScore.empty()) {
    moveOldBestScore(name, now, report);
  }
  // After a missing or damaged table scores_ does not name the recordings already there, and a
  // cleanup would delete them all.
  if (read == TableRead::Read) {
    removeUnnamedRecordings(scores_);
  }
}

void BestScoresStore::moveOldBestScore(const std::string& name, std::time_t now,
                                       std::vector<std::string>& report) {
  std::string problem;
  const std::int32_t old = loadBestScore(files_.oldBestScore, problem);
  if (!problem.empty()) {
    // Looked at once: a damaged file is kept aside rather than read again at every start.
    std::string keptAs;
    std::string error;
    if (keepAside(files_.oldBestScore, keptAs, error)) {
      report.push_back(problem + "; the file kept as " + keptAs);
    } else {
      report.push_back(problem + "; " + error);
    }
    return;
  }
  struct stat status {};
  // loadBestScore gives 0 for a missing file and for a stored 0 alike. A missing file ends here; a
  // stored 0 goes on to be removed without entering the table.
  if (::stat(files_.oldBestScore.c_str(), &status) != 0) {
    return;
  }
  if (old > 0) {
    const bool extended = old > kClassicScoreMax;
    // The level is estimated from the score: 150 is a classic game at level 1, while 500 is an
    // extended one at 500 / 160 + 1 = 4.
    ScoreEntry entry{old,
                     extended ? old / kExtendedLevelScore + 1 : 1,
                     dayOf(status.st_mtime > 0 ? status.st_mtime : now),
                     name,
                     {}};
    // Merged into a copy, so that a failed save leaves scores_ as it was.
    BestScores merged = scores_;
    merged.enter(extended ? Rules::Extended : Rules::Classic, entry);
    std::string error;
    if (!saveBestScores(files_.table, merged, error)) {
      // The old file stays until the table holds its score on the disk.
      report.push_back("the best scores are not kept: " + error);
      return;
    }
    scores_ = std::move(merged);
  }
  std::remove(files_.oldBestScore.c_str());
}

void BestScoresStore::refresh() {
  if (files_.table.empty()) {
    return;
  }
  BestScores read;
  std::string fault;
  // A missing or damaged file leaves the last known table in place; setting it aside is left to
  // the methods that hold the lock.
  if (loadBestScores(files_.table, read, fault) == TableRead::Read) {
    scores_ = std::move(read);
  }
}

std::int32_t BestScoresStore::enter(Rules rules, ScoreEntry entry, std::string_view recording,
                                    std::vector<std::string>& report) {
  // A name passed in by the caller is dropped; only a recording written below may be named.
  entry.recording.clear();
  if (files_.table.empty()) {
    return scores_.enter(rules, entry);
  }
  const TableLock lock(files_.table);
  BestScores merged;
  const TableRead read = readUnderLock(merged, report);
  // Asked before anything is written, so a game that does not enter leaves no recording behind.
  // scores_ still takes over what other runs have entered.
  if (merged.placeFor(rules, keepable(entry).score) == 0) {
    scores_ = std::move(merged);
    return 0;
  }
  // Written before the table, so that a saved table does not name a file still to come. The lock
  // keeps another run's cleanup from deleting the recording while no table names it yet.
  if (!recording.empty() && !files_.recordings.empty()) {
    entry.recording = writeRecording(recording, report);
  }
  const std::int32_t place = merged.enter(rules, entry);
  std::string error;
  if (!saveBestScores(files_.table, merged, error)) {
    report.push_back("the best scores are not kept: " + error);
    // The game still stands in this run's table, without the recording the disk does not name.
    if (!entry.recording.empty()) {
      ::unlink((files_.recordings + "/" + recordingFileName(entry.recording)).c_str());
    }
    entry.recording.clear();
    // Entered into scores_, not merged, so the place is the one in this run's table and may differ
    // from the place on the disk's.
    const std::int32_t placeHere = scores_.enter(rules, entry);
    return placeHere;
  }
  scores_ = std::move(merged);
  // A table read whole names every recording of its games; a damaged one kept aside may name
  // some still, which stay with it.
  if (read != TableRead::Damaged) {
    // This also deletes the recording of a game just pushed off the end, as the table no longer
    // names it.
    removeUnnamedRecordings(scores_);
  }
  return place;
}

std::string BestScoresStore::writeRecording(std::string_view recording,
                                            std::vector<std::string>& report) {
  std::string error;
  if (!makeFolders(files_.recordings, error)) {
    report.push_back("the game's recording is not kept: " + error);
    return {};
  }
  for (std::int32_t attempt = 0; attempt < kRecordingNameTries; ++attempt) {
    const std::string name = freshRecordingName();
    bool taken = false;
    if (writeNewFileAtomically(files_.recordings + "/" + recordingFileName(name), recording, taken,
                               error)) {
      return name;
    }
    // Only a name in use is worth another draw; any other failure, such as a full disk, would meet
    // the next name too. The empty result lets the game enter without a recording.
    if (!taken) {
      break;
    }
  }
  report.push_back("the game's recording is not kept: " + error);
  return {};
}

// Call this under the lock and with the table as the disk holds it: a recording that kept does not
// name is deleted, even one another run has just written.
void BestScoresStore::removeUnnamedRecordings(const BestScores& kept) {
  if (files_.recordings.empty()) {
    return;
  }
  removeStaleTemporaries(files_.recordings, [](std::string_view stem) {
    std::string_view name;
    return recordingNameOf(stem, name);
  });
  DIR* folder = ::opendir(files_.recordings.c_str());
  if (folder == nullptr) {
    return;
  }
  // The paths are gathered first and deleted after the folder is closed, so the listing is not
  // changed while it is being read.
  std::vector<std::string> unnamed;
  while (const dirent* file = ::readdir(folder)) {
    std::string_view name;
    if (recordingNameOf(file->d_name, name) && !namesRecording(kept, name)) {
      unnamed.push_back(files_.recordings + "/" + file->d_name);
    }
  }
  ::closedir(folder);
  for (const std::string& path : unnamed) {
    ::unlink(path.c_str());
  }
}

std::string BestScoresStore::recordingPath(const ScoreEntry& entry) const {
  // An entry without a recording has an empty name, which isRecordingName refuses.
  if (files_.recordings.empty() || !isRecordingName(entry.recording)) {
    return {};
  }
  return files_.recordings + "/" + recordingFileName(entry.recording);
}

bool BestScoresStore::readRecording(const ScoreEntry& entry, std::string& bytes,
                                    std::string& report) const {
  const std::string path = recordingPath(entry);
  if (path.empty()) {
    report = "this game has no recording";
    return false;
  }
  const FileRead read = readSmallFile(path, kRecordingSizeMax, bytes);
  if (read != FileRead::Read) {
    report = path + ": " + describe(read);
    return false;
  }
  return true;
}

void BestScoresStore::keepRecordingAside(const ScoreEntry& entry,
                                         std::vector<std::string>& report) {
  const std::string path = recordingPath(entry);
  if (path.empty()) {
    return;
  }
  // The lock keeps another run's cleanup away during the move. The table's path is not empty here,
  // since the constructor clears the recordings' folder when it is.
  const TableLock lock(files_.table);
  std::string keptAs;
  std::string error;
  if (!keepAside(path, keptAs, error)) {
    report.push_back(error);
  } else if (!keptAs.empty()) {
    // An empty keptAs means that nothing was at the path, so there is nothing to report.
    report.push_back(path + ": kept as " + keptAs);
  }
}

}  // namespace settings

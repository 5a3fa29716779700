/*
 * Carries out the recording options around a running game. After prepare() has loaded the games
 * and opened the file of hashes, attach() lays its displays over the real one, sets the hooks and
 * starts the first replay; each replay's end starts the next, and after the last the window is
 * asked to close. Frames on their way to the screen drive both the hashes and the start of the
 * timer. finish() works out the figures and undoes the display; the destructor calls it too.
 */
#include "desktop/recording_options.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <span>
#include <utility>

#include "platform/clock.h"
#include "platform/program_name.h"
#include "screens/application_shell.h"
#include "screens/game_recorder.h"
#include "settings/atomic_file.h"
#include "world/object_table.h"

namespace {

// A timed replay shows the window no oftener than the display refreshes: it times the game,
// not the display's vertical sync.
constexpr std::uint32_t kShownEveryMs = 16;

// Passes on the first frame and then only those at least 16 ms after the last one passed on: of
// frames at 100, 105 and 117 ms, the first and third are shown. The unsigned difference stays
// right when the clock wraps round.
class ThinnedDisplay : public platform::DisplayBackend {
 public:
  explicit ThinnedDisplay(platform::DisplayBackend* shownOn) : shownOn_(shownOn) {}
  void present(const std::uint8_t* pixels, std::int32_t pitch,
               const platform::Palette& palette) override {
    const std::uint32_t now = platform::deviceTime();
    if (shownOn_ != nullptr && (!shown_ || now - lastShown_ >= kShownEveryMs)) {
      shown_ = true;
      lastShown_ = now;
      shownOn_->present(pixels, pitch, palette);
    }
  }

 private:
  platform::DisplayBackend* shownOn_;
  bool shown_ = false;
  std::uint32_t lastShown_ = 0;
};

// The window is closed as a player closes it: the shell quits as from the start menu.
void closeWindow() {
  if (mainWindow != nullptr) {
    mainWindow->postMessage(platform::Message{platform::MessageClose, 0, 0});
  }
}

}  // namespace

std::string timedemoLine(std::uint32_t frames, std::uint32_t milliseconds) {
  const double seconds = milliseconds / 1000.0;
  // No time elapsed gives a rate of 0.0 instead of a division by zero. 1234 frames in 2500 ms make
  // 493.6.
  const double rate = milliseconds > 0 ? frames / seconds : 0.0;
  char line[96];
  std::snprintf(line, sizeof line, "%" PRIu32 " frames in %.2f s, %.1f frames per second", frames,
                seconds, rate);
  return line;
}

RecordingOptions::RecordingOptions(const CommandLine& commandLine)
    : recordTo_(commandLine.recordTo.value_or("")),
      playFrom_(commandLine.playFrom.value_or("")),
      hashesTo_(commandLine.frameHashesTo.value_or("")),
      timedemo_(commandLine.playFrom.has_value() && commandLine.timedemo) {}

RecordingOptions::~RecordingOptions() {
  finish();
}

bool RecordingOptions::prepare(std::string& error) {
  if (!playFrom_.empty()) {
    std::string text;
    const settings::FileRead read =
        settings::readSmallFile(playFrom_, settings::kLargestRecordingFile, text);
    std::string refusal;
    if (read == settings::FileRead::TooLarge) {
      refusal = settings::refusalReason(settings::RecordingRead::Oversized);
    } else if (read != settings::FileRead::Read) {
      refusal = settings::describe(read);
    } else {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
      readReplayable(std::span(bytes, text.size()), games_, refusal);
    }
    // The list of games decides, not the refusal: as long as one game was read, the replay goes
    // ahead.
    if (games_.empty()) {
      error = "cannot replay " + playFrom_ + ": it " + refusal;
      return false;
    }
  }
  // Opening for writing empties the file, so it comes after the replay has proved readable; a
  // refused replay leaves earlier hashes as they were.
  if (!hashesTo_.empty()) {
    hashes_ = std::fopen(hashesTo_.c_str(), "w");
    if (hashes_ == nullptr) {
      error = "cannot write the frame hashes to " + hashesTo_ + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void RecordingOptions::attach(platform::DisplayBackend* shownOn) {
  if (!recordTo_.empty()) {
    addGameEndedHook([this](const std::vector<std::uint8_t>& game) { keepGame(game); });
  }
  // The thinning display goes on first and the hashing one over it. Thus every frame reaches the
  // hashing and the timer, and only what lies beneath is thinned; the other way round, dropped
  // frames would have no hash.
  if (timedemo_) {
    thinning_ = std::make_unique<ThinnedDisplay>(shownOn);
    shownOn = thinning_.get();
  }
  if (hashes_ != nullptr || timedemo_) {
    hashing_ = std::make_unique<platform::HashingDisplay>(shownOn);
    hashing_->setHashing(hashes_ != nullptr);
    hashing_->setFrameListener(
        [](std::uint64_t hash, void* self) {
          static_cast<RecordingOptions*>(self)->hashFrame(hash);
        },
        this);
    shownOn = hashing_.get();
  }
  platform::setDisplayBackend(shownOn);
  if (hashes_ != nullptr) {
    addGameEndedHook([this](const std::vector<std::uint8_t>&) {
      std::fprintf(hashes_, "end score %d frames %" PRId64 "\n", playerRecord.getScore(),
                   frameInGame_);
      frameInGame_ = 0;
    });
  }
  if (!games_.empty()) {
    addReplayEndedHook([this] {
      // The score and frame count are written out before replayNext() sets off another game, and
      // the count returns to 0 so that each game's frames are numbered from the start.
      if (hashes_ != nullptr) {
        std::fprintf(hashes_, "end score %d frames %" PRId64 "\n", playerRecord.getScore(),
                     frameInGame_);
        frameInGame_ = 0;
      }
      replayNext();
    });
    timing_ = timedemo_;
    replayNext();
  }
}

void RecordingOptions::replayNext() {
  if (nextGame_ >= games_.size()) {
    // The end is noted here, before the window closes, so that shutting down is not timed.
    endedAt_ = platform::deviceTime();
    framesAtEnd_ = playFramesCounted();
    closeWindow();
    return;
  }
  const std::vector<std::uint8_t> bytes = settings::recordingBytes(games_[nextGame_++]);
  std::string refusal;
  // A refused game ends the whole run. The end time stays unset, so finish() then reports no
  // figures.
  if (!replayGame(bytes, StartMenu, !timedemo_, refusal)) {
    closeWindow();
  }
}

// The file is written whole after each game, with all games since the start: games of 300 and 500
// bytes leave 300 and then 800. After a failed write the games stay in memory, and the next game's
// write tries them again.
void RecordingOptions::keepGame(const std::vector<std::uint8_t>& game) {
  kept_.insert(kept_.end(), game.begin(), game.end());
  std::string error;
  if (!settings::writeFileAtomically(recordTo_, std::string(kept_.begin(), kept_.end()), error)) {
    platform::printNotice("the game is not kept in " + recordTo_ + ": " + error);
  }
}

void RecordingOptions::hashFrame(std::uint64_t hash) {
  // The clock starts at the first frame shown during a replay, which leaves loading and start-up
  // out of the figures.
  if (timing_ && !timerStarted_ && replayRunning()) {
    timerStarted_ = true;
    startedAt_ = platform::deviceTime();
    framesAtStart_ = playFramesCounted();
  }
  if (hashes_ != nullptr && gameInProgress()) {
    std::fprintf(hashes_, "%" PRId64 " %016" PRIx64 "\n", frameInGame_++, hash);
  }
}

std::string RecordingOptions::finish() {
  std::string line;
  if (timing_ && timerStarted_ && endedAt_ != 0) {
    line = timedemoLine(framesAtEnd_ - framesAtStart_, endedAt_ - startedAt_);
  }
  timing_ = false;
  // The backend is cleared only if it is still this object's own, which must not stay in force
  // once hashing_ is destroyed; one set by others since then is left alone.
  if (hashing_ && platform::displayBackend() == hashing_.get()) {
    platform::setDisplayBackend(nullptr);
  }
  if (hashes_ != nullptr) {
    std::fclose(hashes_);
    hashes_ = nullptr;
  }
  return line;
}

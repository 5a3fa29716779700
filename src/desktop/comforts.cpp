#include "desktop/comforts.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "desktop/note_painter.h"
#include "desktop/screenshot.h"
#include "platform/clock.h"
#include "platform/display_backend.h"
#include "platform/program_name.h"
#include "screens/attract_loop.h"
#include "screens/game_recorder.h"
#include "screens/screen_flow.h"

Comforts::Comforts(settings::Settings& settings, platform::VolumeOutput& volume,
                   platform::ShellDisplay& display, Folders folders)
    : settings_(settings),
      volume_(volume),
      display_(display),
      folders_(std::move(folders)),
      scores_({folders_.bestScores, folders_.recordings, folders_.oldBestScore},
              folders_.loginName),
      music_(settings) {
  scoreBoard = &scores_;
  scores_.setRecordings(
      [] {
        const std::vector<std::uint8_t>& bytes = lastGameRecording();
        return std::string(bytes.begin(), bytes.end());
      },
      [](const std::string& bytes, std::string& problem) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        // At the recording's end, or at the player's first key, the table is back.
        return replayGame({data, bytes.size()}, BestScoresScreen, true, problem);
      });
  // The attract loop shows the table between the title and the demo.
  setAttractScoresScreen(BestScoresScreen);
  // The attract loop's demo: the best game of the rules played that kept its recording.
  setDemoSource([this] {
    const auto rules = static_cast<settings::Rules>(playRules);
    for (const settings::ScoreEntry& entry : scores_.scores().table(rules)) {
      std::string bytes;
      std::string report;
      if (!scores_.store().recordingPath(entry).empty() &&
          scores_.store().readRecording(entry, bytes, report)) {
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
      }
    }
    return std::vector<std::uint8_t>{};
  });
  if (!folders_.pictures.empty()) {
    removeStaleScreenshots(folders_.pictures);
  }
  applyVolume();
}

Comforts::~Comforts() {
  setDemoSource(nullptr);
  setAttractScoresScreen(std::nullopt);
  if (scoreBoard == &scores_) {
    scoreBoard = nullptr;
  }
}

void Comforts::shellKey(platform::ShellKey key) {
  switch (key) {
    case platform::ShellKey::VolumeDown:
      changeVolume(-kVolumeStep);
      break;
    case platform::ShellKey::VolumeUp:
      changeVolume(kVolumeStep);
      break;
    case platform::ShellKey::Mute:
      switchMute();
      break;
    case platform::ShellKey::Screenshot:
      takeScreenshot();
      break;
  }
}

void Comforts::onLookForInput() {
  keepIfDue();
  if (const auto end = scores_.watch()) {
    showGameEnd(*end);
  } else if (scoreNoteShown_ && currentScreen != StartMenu) {
    // The score belongs to the start menu; a new game or the help takes it away.
    display_.showNote({}, 0);
    scoreNoteShown_ = false;
  }
  followFocus();
  music_.follow();
}

// A game that enters the table goes to the name entry and the best-scores screen; one that does
// not says how it ended over the start menu.
void Comforts::showGameEnd(const GameEnd& end) {
  showNote(scoreNote(end), kScoreNoteMs);
  scoreNoteShown_ = true;
}

void Comforts::followFocus() {
  // Play waits while the window has no focus, and the frame stands as it was: the note says so.
  const bool waiting = currentScreen == Playing && appActive == 0;
  if (waiting && !pauseNoteShown_) {
    platform::NotePicture note = paintNote("PAUSED");
    note.top = (platform::kScreenHeight - note.height) / 2;
    showPicture(std::move(note), kPauseNoteMs);
    pauseNoteShown_ = true;
  } else if (!waiting && pauseNoteShown_) {
    display_.showNote({}, 0);
    pauseNoteShown_ = false;
  }
}

void Comforts::changeVolume(std::int32_t step) {
  const std::int32_t volumeBefore = settings_.volume;
  const bool mutedBefore = settings_.muted;
  // While muted, a volume key brings the sound back at the volume it had.
  if (!settings_.muted) {
    const std::int32_t current = settings_.volume;
    // Steps land on whole tens, also from a volume between them.
    const std::int32_t next = step > 0 ? (current / kVolumeStep + 1) * kVolumeStep
                              : current % kVolumeStep != 0 ? current / kVolumeStep * kVolumeStep
                                                           : current - kVolumeStep;
    settings_.volume = std::clamp(next, 0, settings::kVolumeMax);
  }
  settings_.muted = false;
  applyVolume();
  showNote("VOLUME " + std::to_string(settings_.volume), kVolumeNoteMs);
  if (settings_.volume != volumeBefore || settings_.muted != mutedBefore) {
    keepLater();
  }
}

void Comforts::switchMute() {
  settings_.muted = !settings_.muted;
  applyVolume();
  showNote(settings_.muted ? "MUTED" : "VOLUME " + std::to_string(settings_.volume), kVolumeNoteMs);
  keepLater();
}

void Comforts::keepLater() {
  keepPending_ = true;
  keepIfDue();
}

void Comforts::keepIfDue() {
  const std::uint32_t now = platform::deviceTime();
  if (!keepPending_ || (lastKeptAt_ && platform::wrappedDifference(now, *lastKeptAt_) <
                                           static_cast<std::int32_t>(kSettingsKeptGapMs))) {
    return;
  }
  keepPending_ = false;
  lastKeptAt_ = now;
  if (changed_) {
    changed_();
  }
}

void Comforts::takeScreenshot() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string path;
  std::string error;
  if (saveScreenshot(display_.lastFrame(), folders_.pictures, local, path, error)) {
    showNote("SAVED", kScreenshotNoteMs);
  } else {
    platform::printNotice("the screenshot is not saved: " + error);
    showNote("NOT SAVED", kScreenshotNoteMs);
  }
}

void Comforts::applyVolume() {
  volume_.setVolume(settings_.muted ? 0 : settings_.volume);
}

void Comforts::showNote(const std::string& text, std::uint32_t durationMs) {
  platform::NotePicture note = paintNote(text);
  if (currentScreen == StartMenu) {
    note.top = kStartMenuNoteTop;
  }
  showPicture(std::move(note), durationMs);
}

void Comforts::showPicture(platform::NotePicture note, std::uint32_t durationMs) {
  // A note takes the place of the one before it.
  scoreNoteShown_ = false;
  pauseNoteShown_ = false;
  display_.showNote(std::move(note), durationMs);
}

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "desktop/music_player.h"
#include "desktop/score_keeper.h"
#include "platform/shell_hooks.h"
#include "platform/volume_control.h"
#include "settings/settings.h"

// The shell's comforts around the game: the volume and mute keys with their note, screenshots
// with theirs, the table of best scores and the score note after a game that does not enter
// it, the pause note while play has lost the focus, and the music. Everything is drawn at
// presentation by the display; nothing here reaches into the game's surfaces or changes its
// flow.
class Comforts : public platform::ShellHooks {
 public:
  struct Folders {
    std::string pictures;      // where screenshots go; empty: none can be saved
    std::string bestScores;    // the table's file; empty: kept for this run only
    std::string oldBestScore;  // the best score kept before the table, moved into it once
    std::string loginName;     // the name the name entry offers first
    std::string recordings;    // the recordings of the table's games; empty: none kept
  };

  // The settings' volume and mute are put into force at once; not owned.
  // The table of best scores is the screens' score board while the comforts live.
  Comforts(settings::Settings& settings, platform::VolumeOutput& volume,
           platform::ShellDisplay& display, Folders folders);
  ~Comforts() override;
  Comforts(const Comforts&) = delete;
  Comforts& operator=(const Comforts&) = delete;

  ScoreKeeper& scoreKeeper() { return scores_; }

  void shellKey(platform::ShellKey key) override;
  void onLookForInput() override;

  // Called when a change of volume or mute is to be kept in the settings file: at once for the
  // first, then at most once every kSettingsKeptGapMs while changes go on, the last one at the
  // first look for input after the gap (and by the session at the end). A key that changes
  // nothing asks for nothing.
  void setSettingsChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  // Puts the settings' volume and mute into force, after the options screen changed them.
  void applyVolume();

 private:
  void changeVolume(std::int32_t step);
  void switchMute();
  void takeScreenshot();
  void keepLater();
  void keepIfDue();
  void showNote(const std::string& text, std::uint32_t durationMs);
  void showPicture(platform::NotePicture note, std::uint32_t durationMs);
  void showGameEnd(const GameEnd& end);
  void followFocus();

  settings::Settings& settings_;
  platform::VolumeOutput& volume_;
  platform::ShellDisplay& display_;
  Folders folders_;
  ScoreKeeper scores_;
  MusicPlayer music_;
  std::function<void()> changed_;
  bool keepPending_ = false;
  std::optional<std::uint32_t> lastKeptAt_;
  bool scoreNoteShown_ = false;
  bool pauseNoteShown_ = false;
};

// How long each note stands.
inline constexpr std::uint32_t kVolumeNoteMs = 1000;
inline constexpr std::uint32_t kScreenshotNoteMs = 1000;
inline constexpr std::uint32_t kScoreNoteMs = 3000;
// The pause note stands until the focus comes back, which takes it away.
inline constexpr std::uint32_t kPauseNoteMs = 24u * 60 * 60 * 1000;
// On the start menu notes stand in the band of the two ships, between the menu and the line of
// text below them, where they hide no text.
inline constexpr std::int32_t kStartMenuNoteTop = 318;
inline constexpr std::int32_t kVolumeStep = 10;
// A held volume key repeats some thirty times a second, and each write of the settings flushes
// the disk twice on the game's thread: changes are kept at most this often.
inline constexpr std::uint32_t kSettingsKeptGapMs = 1000;

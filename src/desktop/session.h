#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/comforts.h"
#include "desktop/command_line.h"
#include "platform/audio_output.h"
#include "platform/shell_hooks.h"
#include "platform/volume_control.h"
#include "platform/window_options.h"
#include "screens/options_screen.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

// What a backend lends the session for the time the game runs: the output the volume scales,
// the window that hears the shell's keys and knows its size, and the display that shows notes.
struct ShellBackend {
  platform::AudioOutput& audio;
  platform::ShellWindow& window;
  platform::ShellDisplay& display;
};

// A player's run of the game: the kept settings read at the start with the command line over
// them, put into the game and the backend; the shell's comforts hooked into the window; the
// settings written back whenever they change and at the end. Any backend that lends the
// session its parts gets all of it.
class PlayerSession : public OptionsHost {
 public:
  // Reads the settings file (an empty path keeps nothing) and puts what is in force into the
  // game's globals.
  PlayerSession(const CommandLine& commandLine, std::string settingsFile);
  ~PlayerSession() override;
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  // The options the backend opens its window with.
  const platform::WindowOptions& backendOptions() const { return options_; }
  const settings::Settings& settings() const { return settings_; }

  // Hooks the comforts into the window that runs the game and registers the volume-scaled
  // audio output; the backend outlives the session's use of it.
  void attach(ShellBackend backend, Comforts::Folders folders);
  // Writes the settings as they stand (the game's, the window's and the volume) when they differ
  // from what the file holds.
  void save();
  // Saves and takes the hooks away again.
  void finish();

  // The options screen's: the settings in force, and a change put into force and kept.
  settings::Settings currentSettings() override;
  void changeSettings(const settings::Settings& changed) override;

 private:
  void takeFromGame();

  std::optional<settings::SettingsFile> file_;
  settings::Settings settings_;
  platform::WindowOptions options_;
  platform::ShellWindow* window_ = nullptr;
  std::unique_ptr<platform::VolumeOutput> volume_;
  std::unique_ptr<Comforts> comforts_;
};

// The command line over the kept settings.
settings::Settings withCommandLine(settings::Settings kept, const CommandLine& commandLine);
// The backend's options for the settings in force.
platform::WindowOptions backendOptionsFor(const settings::Settings& settings);

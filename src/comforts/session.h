#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comforts/comforts.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_options.h"
#include "platform/volume_control.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace platform {
class SdlWindow;
}

// A player's run of the game on SDL: the kept settings read at the start with the command line
// over them, put into the game and the backend; the shell's comforts hooked into the window;
// the settings written back whenever they change and at the end.
class PlayerSession {
 public:
  // Reads the settings file (an empty path keeps nothing) and puts what is in force into the
  // game's globals.
  PlayerSession(const platform::SdlOptions& commandLine, std::string settingsFile);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  // The options the backend starts with.
  const platform::SdlOptions& backendOptions() const { return options_; }
  const settings::Settings& settings() const { return settings_; }

  // Hooks the comforts into the window that runs the game and registers the volume-scaled
  // audio output; the backend outlives the session's use of it.
  void attach(platform::SdlBackend& backend, platform::SdlWindow& window,
              Comforts::Folders folders);
  // Writes the settings as they stand (the game's, the window's and the volume) when they differ
  // from what the file holds.
  void save();
  // Saves and takes the hooks away again.
  void finish();

 private:
  void takeFromGame();

  std::optional<settings::SettingsFile> file_;
  settings::Settings settings_;
  platform::SdlOptions options_;
  platform::SdlWindow* window_ = nullptr;
  std::unique_ptr<platform::VolumeOutput> volume_;
  std::unique_ptr<Comforts> comforts_;
};

// The command line over the kept settings.
settings::Settings withCommandLine(settings::Settings kept, const platform::SdlOptions& options);
// The backend's options for the settings in force.
platform::SdlOptions backendOptionsFor(const settings::Settings& settings,
                                       const platform::SdlOptions& commandLine);

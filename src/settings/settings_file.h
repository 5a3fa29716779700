#pragma once

#include <optional>
#include <string>

#include "settings/settings.h"

namespace settings {

// The player's settings file from the start of a run to its end. It is written only when what it
// would hold changes, so that a file the game could not read stays as the player left it; the
// first write over such a file keeps it beside the new one as <name>.bad. Writes go through a
// symbolic link to the file it names.
class SettingsFile {
 public:
  enum class Saved : std::int32_t { Unchanged, Written, Failed };

  explicit SettingsFile(std::string path) : path_(std::move(path)) {}

  // Removes the temporaries a killed run left, then reads the file (see loadSettings).
  Settings load(std::string& report);
  // Writes the settings unless the file holds them already. Failed gives the reason in error;
  // note is a line for the player when an unreadable file was kept aside, else empty.
  Saved save(const Settings& settings, std::string& error, std::string& note);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  // The text of what the file holds, as formatSettings writes it; nothing when there is no file.
  std::optional<std::string> held_;
  bool keepAsideFirst_ = false;
};

}  // namespace settings

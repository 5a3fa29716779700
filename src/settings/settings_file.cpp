/*
 * Loads the settings and later writes them back, using the text that load left behind to tell
 * whether save has anything to write.
 */
#include "settings/settings_file.h"

#include "settings/atomic_file.h"

namespace settings {

Settings SettingsFile::load(std::string& report) {
  removeStaleTemporaries(path_);
  FileState state = FileState::Missing;
  const Settings read = loadSettings(path_, report, &state);
  // An empty held_ equals no text, so with no file the first save writes even unchanged settings.
  held_.reset();
  if (state != FileState::Missing) {
    held_ = formatSettings(read);
  }
  keepAsideFirst_ = state == FileState::NotReadWhole;
  return read;
}

SettingsFile::Saved SettingsFile::save(const Settings& settings, std::string& error,
                                       std::string& note) {
  note.clear();
  std::string text = formatSettings(settings);
  if (held_ == text) {
    return Saved::Unchanged;
  }
  if (keepAsideFirst_) {
    std::string keptAs;
    if (!keepAside(writeTarget(path_), keptAs, error)) {
      return Saved::Failed;
    }
    // Cleared only once keepAside has succeeded; after a failure the next save tries again before
    // overwriting anything.
    keepAsideFirst_ = false;
    if (!keptAs.empty()) {
      note = path_ + " could not be read whole; it is kept as " + keptAs;
    }
  }
  if (!writeFileAtomically(path_, text, error)) {
    return Saved::Failed;
  }
  held_ = std::move(text);
  return Saved::Written;
}

}  // namespace settings

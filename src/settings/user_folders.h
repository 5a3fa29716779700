#pragma once

#include <string>

namespace settings {

// The game's own folder inside the user's folders, after the XDG base directory rules: the
// variable's value when it is an absolute path, else the fallback under $HOME. Empty when
// neither can be found.
std::string configFolder();    // $XDG_CONFIG_HOME/zandor-velmarch, ~/.config/...
std::string dataFolder();      // $XDG_DATA_HOME/zandor-velmarch, ~/.local/share/...
std::string cacheFolder();     // $XDG_CACHE_HOME/zandor-velmarch, ~/.cache/...
std::string picturesFolder();  // the pictures folder (below)/zandor-velmarch

// The user's pictures folder: XDG_PICTURES_DIR from the environment, else from user-dirs.dirs
// in the config folder, else ~/Pictures.
std::string userPicturesFolder();

// The XDG_PICTURES_DIR line of a user-dirs.dirs text, with $HOME put in; empty when the text
// has none that is a quoted absolute path or a path under "$HOME/".
std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home);

// The name the user logged in with: the session's login name, else the account's; empty when
// neither is known.
std::string loginName();

std::string settingsFile();    // configFolder()/settings.ini
std::string bestScoresFile();  // dataFolder()/best-scores, the table of the best games
std::string bestScoreFile();   // dataFolder()/best-score, the one best score kept before it
std::string recordingsFolder();  // dataFolder()/recordings, the recordings of the table's games

}  // namespace settings

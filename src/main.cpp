// The entry point for players: reads the command line over the kept settings, starts the
// backend it is linked with (SDL's) with the shell's comforts hooked in and runs the game's shell
// in its window.
#include <cstdio>
#include <memory>
#include <string>

#include "desktop/command_line.h"
#include "desktop/recording_options.h"
#include "desktop/session.h"
#include "graphics/window_icon.h"
#include "platform/audio_output.h"
#include "platform/backend.h"
#include "platform/display_backend.h"
#include "platform/files.h"
#include "platform/program_name.h"
#include "screens/application_shell.h"
#include "screens/controller_buttons.h"
#include "settings/user_folders.h"

namespace {
constexpr int kExitUsage = 2;
}

int main(int argc, char** argv) {
  platform::answerForBackendIfAsked();
  CommandLine commandLine;
  std::string error;
  if (!parseCommandLine(argc, argv, commandLine, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitUsage;
  }
  if (commandLine.help) {
    std::fputs(helpText().c_str(), stdout);
    return kExitQuit;
  }
  if (commandLine.version) {
    std::printf("%s %s\n", platform::kProgramName, ZANDOR_VERSION);
    return kExitQuit;
  }
  RecordingOptions recordings(commandLine);
  if (!recordings.prepare(error)) {
    platform::printNotice(error);
    return kExitStartupFailed;
  }
  platform::setDataFolders(platform::standardDataFolders(ZANDOR_DATA_FROM_EXECUTABLE));
  PlayerSession session(commandLine, settings::settingsFile());
  platform::WindowOptions options = session.backendOptions();
  if (const std::string cache = settings::cacheFolder(); !cache.empty()) {
    options.rendererNote = cache + "/renderer";
  }
  options.probeInChild = true;
  std::unique_ptr<platform::Backend> backend = platform::startBackend(options, error);
  if (!backend) {
    platform::printNotice(error);
    return kExitStartupFailed;
  }
  backend->setButtonMeanings(kControllerButtons);
  platform::setDisplayBackend(&backend->display());
  if (const auto icon = readWindowIcon()) {
    backend->setIcon(*icon);
  }
  session.attach({backend->audio(), backend->shellWindow(), backend->shellDisplay()},
                 {settings::picturesFolder(), settings::bestScoresFile(), settings::bestScoreFile(),
                  settings::loginName(), settings::recordingsFolder()});
  if (recordings.silent()) {
    platform::setAudioOutput(nullptr);
  }
  recordings.attach(&backend->display());
  // A lost X server ends the program on the spot; the settings are kept first.
  backend->setDisplayLostHandler([&session] { session.save(); });
  const int exitCode = WinMain(backend->window());
  if (const std::string figures = recordings.finish(); !figures.empty()) {
    std::printf("%s\n", figures.c_str());
  }
  // The session's hooks go before the backend that they hang on.
  backend->setDisplayLostHandler(nullptr);
  session.finish();
  backend->ended(exitCode);
  return exitCode;
}

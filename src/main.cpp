// The entry point for players: reads the command line, starts the SDL backend and runs the
// game's shell in its window.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/files.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_options.h"
#include "screens/application_shell.h"

namespace {
constexpr int kExitUsage = 2;
}

int main(int argc, char** argv) {
  platform::SdlOptions options;
  std::string error;
  if (!platform::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(platform::helpText().c_str(), stdout);
    return kExitQuit;
  }
  if (options.version) {
    std::fputs("zandor-velmarch " ZANDOR_VERSION "\n", stdout);
    return kExitQuit;
  }
  platform::setDataFolders(platform::standardDataFolders(ZANDOR_DATA_FROM_EXECUTABLE));
  std::unique_ptr<platform::SdlBackend> backend = platform::startSdlBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "zandor: %s\n", error.c_str());
    return kExitStartupFailed;
  }
  platform::setDisplayBackend(&backend->display());
  platform::setAudioOutput(&backend->audio());
  return WinMain(backend->window());
}

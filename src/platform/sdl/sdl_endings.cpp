#include "platform/sdl/sdl_endings.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/program_name.h"

namespace platform {
namespace {

constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy"};
constexpr int kExitDisplayLost = 1;

// SIGTERM's handler as SDL set it, which SIGHUP is handed to.
void (*terminateHandler)(int) = nullptr;

extern "C" void handOnHangUp(int) {
  if (terminateHandler != nullptr) {
    terminateHandler(SIGTERM);
  }
}

std::function<void()>& lastWordsKept() {
  static std::function<void()> words;
  return words;
}

// Xlib's own types, kept opaque: the handler is all the game sets.
struct XDisplay;
using XIOErrorHandler = int (*)(XDisplay*);
using SetXIOErrorHandler = XIOErrorHandler (*)(XIOErrorHandler);

extern "C" int sayLastWords(XDisplay*) {
  printNotice("the display went away");
  if (lastWordsKept()) {
    lastWordsKept()();
  }
  // Xlib would end the program on return; nothing of SDL's may run on a connection that is gone.
  std::_Exit(kExitDisplayLost);
}

bool named(std::string_view list, std::string_view driver) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (list.substr(0, comma) == driver) {
      return true;
    }
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  return false;
}

}  // namespace

bool startedUnseen() {
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr) {
    return true;
  }
  for (const char* unseen : kUnseenDrivers) {
    if (std::strcmp(current, unseen) == 0) {
      // SDL 2 reads the first name, SDL 3 (under sdl2-compat) the second.
      for (const char* variable : {"SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"}) {
        const char* asked = std::getenv(variable);
        if (asked != nullptr && named(asked, unseen)) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

std::string noDisplayText() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "cannot open a display: DISPLAY is not set";
  }
  return std::string("cannot open a display: ") +
         (display != nullptr && *display != '\0' ? std::string("DISPLAY=") + display
                                                 : std::string("WAYLAND_DISPLAY=") + wayland) +
         " does not answer";
}

void hearHangUpAsTerminate() {
  struct sigaction terminate {};
  struct sigaction hangUp {};
  if (::sigaction(SIGTERM, nullptr, &terminate) != 0 || (terminate.sa_flags & SA_SIGINFO) != 0 ||
      terminate.sa_handler == SIG_DFL || terminate.sa_handler == SIG_IGN ||
      ::sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_DFL) {
    return;
  }
  terminateHandler = terminate.sa_handler;
  struct sigaction handOn {};
  handOn.sa_handler = handOnHangUp;
  sigemptyset(&handOn.sa_mask);
  ::sigaction(SIGHUP, &handOn, nullptr);
}

void stopHearingHangUp() {
  struct sigaction hangUp {};
  if (terminateHandler == nullptr || ::sigaction(SIGHUP, nullptr, &hangUp) != 0 ||
      hangUp.sa_handler != handOnHangUp) {
    return;
  }
  hangUp.sa_handler = SIG_DFL;
  ::sigaction(SIGHUP, &hangUp, nullptr);
  terminateHandler = nullptr;
}

void setDisplayLostHandler(std::function<void()> lastWords) {
  lastWordsKept() = std::move(lastWords);
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr || std::strcmp(current, "x11") != 0) {
    return;
  }
  // SDL loads Xlib itself; the game only finds the handler's setter in the copy already loaded.
  void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) {
    return;
  }
  if (auto* setHandler =
          reinterpret_cast<SetXIOErrorHandler>(::dlsym(xlib, "XSetIOErrorHandler"))) {
    setHandler(sayLastWords);
  }
  ::dlclose(xlib);
}

}  // namespace platform

#include "platform/sdl/sdl_endings.h"

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/clock.h"
#include "platform/program_name.h"

namespace platform {
namespace {

constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy"};
constexpr int kExitDisplayLost = 1;

// SIGTERM's handler as SDL set it: it turns SIGTERM and SIGINT into the close request.
void (*terminateHandler)(int) = nullptr;
// The signals that ask the game to end, heard through onEndingSignal.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// How long the game has to end by its own path, after the system asked, before it is ended.
constexpr unsigned int kSecondsToEnd = 1;
constexpr int kExitTerminated = 128 + SIGTERM;

extern "C" void endNow(int) {
  ::_exit(kExitTerminated);
}

void hearWith(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// Every sleep ends so that the close request is read at once; should the game not have ended a
// second later (a wait that does not wake), it ends there.
extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  endSleeps();
  hearWith(SIGALRM, endNow);
  ::alarm(kSecondsToEnd);
  // SDL's handler puts itself back for the signal it heard.
  terminateHandler(SIGTERM);
  hearWith(SIGTERM, onEndingSignal);
  hearWith(signal, onEndingSignal);
  errno = savedErrno;
}

bool heardBy(int signal, void (*handler)(int)) {
  struct sigaction now {};
  return ::sigaction(signal, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) == 0 &&
         now.sa_handler == handler;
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

void hearEndingSignals() {
  struct sigaction terminate {};
  if (terminateHandler != nullptr || ::sigaction(SIGTERM, nullptr, &terminate) != 0 ||
      (terminate.sa_flags & SA_SIGINFO) != 0 || terminate.sa_handler == SIG_DFL ||
      terminate.sa_handler == SIG_IGN) {
    return;
  }
  terminateHandler = terminate.sa_handler;
  hearWith(SIGTERM, onEndingSignal);
  // SIGINT as SDL took it (not where the shell ignores it); SIGHUP where it is at its default.
  if (heardBy(SIGINT, terminateHandler)) {
    hearWith(SIGINT, onEndingSignal);
  }
  if (heardBy(SIGHUP, SIG_DFL)) {
    hearWith(SIGHUP, onEndingSignal);
  }
}

void stopHearingEndingSignals() {
  if (terminateHandler == nullptr) {
    return;
  }
  // SDL takes its own handlers away as it stops.
  for (const int signal : kEndingSignals) {
    if (heardBy(signal, onEndingSignal)) {
      hearWith(signal, signal == SIGHUP ? SIG_DFL : terminateHandler);
    }
  }
  ::alarm(0);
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

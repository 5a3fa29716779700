// Measures the game's processor use on the SDL backend: user plus system time of the whole
// process (the audio thread included) per second of real time, on the makers' logo, on the
// start menu, while playing and on a help page. The game runs as a player starts it; the harness
// only plays the player's part, pressing keys through SDL's event queue whenever the shell looks
// for input, and counts the frames presented. Run it from the folder of generated pictures, on
// SDL's offscreen driver or on an X server (scripts/idle.sh does both):
//   zandor_idle [--fullscreen] [--server-pid PID] [--renderer-note FILE]
// --fullscreen starts full screen instead of in a window twice the game's size; --server-pid
// also takes the X server's processor time over each stretch, since what the game hands to the
// window system is drawn there; --renderer-note remembers what draws as the game does (without
// it a child is asked at every start, as at a player's first). It also prints the time from main
// to the window shown and to the first picture, and the resident memory and threads in play.
#include <SDL.h>
#include <sys/resource.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/sdl/renderer_probe.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"
#include "screens/application_shell.h"

namespace {

using Clock = std::chrono::steady_clock;

// Of the whole process, or of the calling thread (the game's main loop) alone.
double processorSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User + system time of another process (the X server), from /proc; 0 when it cannot be read.
double processorSecondsOf(pid_t pid) {
  if (pid <= 0) {
    return 0;
  }
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the command's name, which is in parentheses and may hold spaces.
  const std::size_t end = line.rfind(')');
  if (end == std::string::npos) {
    return 0;
  }
  std::istringstream fields(line.substr(end + 2));
  std::string field;
  double ticks = 0;
  // utime and stime are the 14th and 15th fields; the state (3rd) comes first here.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) {
      ticks += std::strtod(field.c_str(), nullptr);
    }
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

pid_t serverPid = 0;
// From the start of main, as the minimal SDL2 program (zandor_minimal_sdl) counts.
Clock::time_point started;
double windowShownAt = 0;
double firstPictureAt = 0;

double sinceStart() {
  return std::chrono::duration<double>(Clock::now() - started).count();
}

// A field of /proc/self/status ("VmRSS", "Threads"), as its text.
std::string statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) {
      const std::size_t value = line.find_first_not_of(" \t", key.size());
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return "?";
}
std::string residentWhilePlaying;
std::string threadsWhilePlaying;

// Passes each frame on to the SDL display and counts it.
class CountingDisplay : public platform::DisplayBackend {
 public:
  explicit CountingDisplay(platform::DisplayBackend& next) : next_(next) {}
  void present(const std::uint8_t* pixels, std::int32_t pitch,
               const platform::Palette& palette) override {
    ++frames_;
    next_.present(pixels, pitch, palette);
    if (frames_ == 1) {
      firstPictureAt = sinceStart();
    }
  }
  std::int64_t frames() const { return frames_; }

 private:
  platform::DisplayBackend& next_;
  std::int64_t frames_ = 0;
};

// One step of the player's part: at a time after start, an SDL event to push, or the start or
// end of a measured stretch.
struct Step {
  double at;
  enum Kind { Focus, Key, MeasureFrom, MeasureTo, Quit } kind;
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  const char* what = "";
};

struct Stretch {
  std::string what;
  double wall = 0;
  double processor = 0;
  double mainThread = 0;
  double server = 0;
  std::int64_t frames = 0;
};

// The makers' logo stays 3 s, so its measure ends before that; a key passes each picture
// screen, N on the start menu starts a game, Esc ends it and H shows the first help page.
const std::vector<Step> kScript = {
    {0.0, Step::Focus},
    {0.5, Step::MeasureFrom, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, "makers' logo"},
    {2.5, Step::MeasureTo},
    {2.6, Step::Key, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {3.0, Step::Key, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {3.4, Step::Key, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {4.0, Step::MeasureFrom, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, "start menu"},
    {9.0, Step::MeasureTo},
    {9.1, Step::Key, SDLK_n, SDL_SCANCODE_N},
    {10.0, Step::MeasureFrom, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, "playing"},
    {15.0, Step::MeasureTo},
    {15.1, Step::Key, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {15.6, Step::Key, SDLK_h, SDL_SCANCODE_H},
    {16.0, Step::MeasureFrom, SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, "help page"},
    {21.0, Step::MeasureTo},
    {21.1, Step::Quit},
};

class PlayerWindow : public platform::SdlWindow {
 public:
  PlayerWindow(SDL_Window* window, platform::SdlDisplay& display, const CountingDisplay& counter)
      : SdlWindow(window, display), counter_(counter), start_(Clock::now()) {}

  const std::vector<Stretch>& stretches() const { return stretches_; }

 protected:
  void pumpEvents(bool wait) override {
    playerPart();
    // Before the focus arrives the shell waits for a message; one of no meaning lets it ask
    // again, so that the script goes on.
    if (wait && next_ < kScript.size() &&
        SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE) {
      SDL_Event nothing{};
      nothing.type = SDL_USEREVENT;
      SDL_PushEvent(&nothing);
    }
    SdlWindow::pumpEvents(wait);
  }

  void onShow() override {
    SdlWindow::onShow();
    windowShownAt = sinceStart();
  }

  // A help page waits for input with a limit; the player's part goes on meanwhile.
  void pumpEventsFor(std::uint32_t timeoutMs) override {
    playerPart();
    SdlWindow::pumpEventsFor(timeoutMs);
  }

 private:
  void playerPart() {
    const double now = std::chrono::duration<double>(Clock::now() - start_).count();
    while (next_ < kScript.size() && kScript[next_].at <= now) {
      act(kScript[next_], now);
      ++next_;
    }
  }

  void act(const Step& step, double now) {
    SDL_Event event{};
    switch (step.kind) {
      case Step::Focus:
        // SDL's offscreen windows get no focus of their own: the player clicks into it.
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&event);
        break;
      case Step::Key:
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = step.key;
        event.key.keysym.scancode = step.scancode;
        SDL_PushEvent(&event);
        break;
      case Step::MeasureFrom:
        stretches_.push_back(Stretch{step.what, now, processorSeconds(),
                                     processorSeconds(RUSAGE_THREAD), processorSecondsOf(serverPid),
                                     counter_.frames()});
        break;
      case Step::MeasureTo:
        stretches_.back().wall = now - stretches_.back().wall;
        stretches_.back().processor = processorSeconds() - stretches_.back().processor;
        stretches_.back().mainThread =
            processorSeconds(RUSAGE_THREAD) - stretches_.back().mainThread;
        stretches_.back().server = processorSecondsOf(serverPid) - stretches_.back().server;
        stretches_.back().frames = counter_.frames() - stretches_.back().frames;
        if (stretches_.back().what == "playing") {
          residentWhilePlaying = statusField("VmRSS");
          threadsWhilePlaying = statusField("Threads");
        }
        break;
      case Step::Quit:
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        break;
    }
  }

  const CountingDisplay& counter_;
  Clock::time_point start_;
  std::size_t next_ = 0;
  std::vector<Stretch> stretches_;
};

}  // namespace

const char* pathName(platform::Presentation presentation) {
  return presentation == platform::Presentation::Surface ? "the window's surface"
                                                         : "a renderer's texture";
}

int main(int argc, char** argv) {
  started = Clock::now();
  // As the game's own entry point: a copy of this program tells what draws.
  platform::probeRendererIfAsked();
  bool fullScreen = false;
  platform::WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fullscreen") == 0) {
      fullScreen = true;
    } else if (std::strcmp(argv[i], "--server-pid") == 0 && i + 1 < argc) {
      serverPid = static_cast<pid_t>(std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--renderer-note") == 0 && i + 1 < argc) {
      options.rendererNote = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: zandor_idle [--fullscreen] [--server-pid PID] [--renderer-note FILE]\n");
      return 2;
    }
  }
  options.fullScreen = fullScreen;
  options.probeInChild = true;
  std::string error;
  std::unique_ptr<platform::SdlBackend> backend = platform::startSdlBackend(options, error);
  if (!backend) {
    std::fprintf(stderr, "zandor_idle: %s\n", error.c_str());
    return 1;
  }
  CountingDisplay counter(backend->display());
  PlayerWindow window(SDL_GetWindowFromID(1), backend->sdlDisplay(), counter);
  platform::setDisplayBackend(&counter);
  platform::setAudioOutput(&backend->audio());
  const std::int32_t exitCode = WinMain(window);
  platform::setDisplayBackend(nullptr);
  platform::setAudioOutput(nullptr);

  platform::SdlDisplay& display = backend->sdlDisplay();
  SDL_RendererInfo renderer{};
  const bool named =
      display.renderer() != nullptr && SDL_GetRendererInfo(display.renderer(), &renderer) == 0;
  const platform::PixelSize output = display.outputSize();
  std::printf("video driver %s, %dx%d, presented through %s%s%s\n", SDL_GetCurrentVideoDriver(),
              output.width, output.height, pathName(display.presentation()),
              named ? ", renderer " : "", named ? renderer.name : "");
  std::printf(
      "window shown %.0f ms, first picture %.0f ms, while playing resident %s, threads %s\n",
      1000 * windowShownAt, 1000 * firstPictureAt, residentWhilePlaying.c_str(),
      threadsWhilePlaying.c_str());
  std::printf("%-14s %8s %12s %10s %14s %10s %10s\n", "screen", "real s", "user+sys s", "process",
              "main thread", "frames/s", "X server");
  for (const Stretch& s : window.stretches()) {
    std::printf("%-14s %8.2f %12.3f %9.2f%% %13.2f%% %10.1f", s.what.c_str(), s.wall, s.processor,
                100.0 * s.processor / s.wall, 100.0 * s.mainThread / s.wall,
                static_cast<double>(s.frames) / s.wall);
    if (serverPid > 0) {
      std::printf(" %9.2f%%", 100.0 * s.server / s.wall);
    }
    std::printf("\n");
  }
  return exitCode == kExitQuit && window.stretches().size() == 4 ? 0 : 1;
}

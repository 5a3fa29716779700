/*
 * Learns what kind of renderer a display gives by running the program a second time as a child,
 * and keeps the answer in a text file. RendererKnowledge reads the file and starts a
 * RendererProbe; in the child, probeRendererIfAsked runs the test and ends the process with the
 * kind as its exit code, which the parent decodes. The program must therefore call
 * probeRendererIfAsked before its own work begins. The file holds one line per display, a key and
 * a kind name.
 */
#include "platform/sdl/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/sdl/renderer_kind.h"

extern char** environ;

namespace platform {
namespace {

// The kinds' exit codes, clear of the codes of a program that failed on its own.
constexpr int kFirstKindExit = 80;
constexpr RendererKind kKinds[] = {RendererKind::Hardware, RendererKind::Software,
                                   RendererKind::None};
// Indexed by the enumerator's value, so the order must follow the enumeration. The names are also
// the file's format: after a rename, lines already saved no longer match.
constexpr const char* kKindNames[] = {"hardware", "software", "none"};

const char* nameOf(RendererKind kind) {
  return kKindNames[static_cast<int>(kind)];
}

// None means no video or no window. A window that gets no accelerated renderer counts as Software.
RendererKind probe() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return RendererKind::None;
  }
  RendererKind kind = RendererKind::None;
  if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      kind = drawsInSoftware(renderer) ? RendererKind::Software : RendererKind::Hardware;
      SDL_DestroyRenderer(renderer);
    } else {
      kind = RendererKind::Software;
    }
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
  return kind;
}

// A file that cannot be opened reads as empty text, the same as nothing remembered.
std::string readWhole(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void probeRendererIfAsked() {
  const char* asked = std::getenv(kProbeVariable);
  if (asked == nullptr || *asked == '\0') {
    return;
  }
  // Not handed on: whatever this process starts is not asked again.
  unsetenv(kProbeVariable);
  // Leaves at once, without running destructors or exit handlers. The parent subtracts nothing but
  // compares with the same sums in kindFromExitStatus.
  std::_Exit(kFirstKindExit + static_cast<int>(probe()));
}

std::optional<RendererKind> kindFromExitStatus(int status) {
  // A child ended by a signal, such as a crash in a driver, gives no answer, which is kept apart
  // from the answer None.
  if (!WIFEXITED(status)) {
    return std::nullopt;
  }
  for (const RendererKind kind : kKinds) {
    if (WEXITSTATUS(status) == kFirstKindExit + static_cast<int>(kind)) {
      return kind;
    }
  }
  return std::nullopt;
}

// Driver x11 with DISPLAY set to :0 gives "x11@:0". An unset variable leaves nothing after the
// sign.
std::string displayKey(std::string_view videoDriver) {
  const char* variable = videoDriver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY";
  const char* name = std::getenv(variable);
  std::string key(videoDriver);
  key += '@';
  key += name != nullptr ? name : "";
  // One word per field, whatever the name holds.
  for (char& c : key) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      c = '_';
    }
  }
  return key;
}

// The last space divides key from kind, as in "x11@:0 software". A line for this display with an
// unknown kind name is passed over and the search goes on.
std::optional<RendererKind> rememberedKind(std::string_view remembered, std::string_view display) {
  while (!remembered.empty()) {
    const std::size_t end = remembered.find('\n');
    const std::string_view line = remembered.substr(0, end);
    // Takes the line and its newline off the front; a last line without a newline empties the view
    // and ends the loop.
    remembered.remove_prefix(end == std::string_view::npos ? remembered.size() : end + 1);
    const std::size_t space = line.rfind(' ');
    if (space == std::string_view::npos || line.substr(0, space) != display) {
      continue;
    }
    for (const RendererKind kind : kKinds) {
      if (line.substr(space + 1) == nameOf(kind)) {
        return kind;
      }
    }
  }
  return std::nullopt;
}

// Drops blank lines and the display's old entries, keeps the other lines as they stand and puts
// the new one last, so a display does not gather duplicates.
std::string withRemembered(std::string_view remembered, std::string_view display,
                           RendererKind kind) {
  std::string out;
  while (!remembered.empty()) {
    const std::size_t end = remembered.find('\n');
    const std::string_view line = remembered.substr(0, end);
    remembered.remove_prefix(end == std::string_view::npos ? remembered.size() : end + 1);
    const std::size_t space = line.rfind(' ');
    if (line.empty() || (space != std::string_view::npos && line.substr(0, space) == display)) {
      continue;
    }
    out.append(line);
    out += '\n';
  }
  out.append(display);
  out += ' ';
  out += nameOf(kind);
  out += '\n';
  return out;
}

RendererProbe::RendererProbe(const char* program) {
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    variables.emplace_back(*v);
  }
  variables.push_back(std::string(kProbeVariable) + "=1");
  std::vector<char*> environment;
  // Pointers are taken only once the list is complete, because a growing vector moves its strings
  // and would leave earlier pointers dangling.
  for (std::string& v : variables) {
    environment.push_back(v.data());
  }
  environment.push_back(nullptr);
  std::string name(program);
  char* arguments[] = {name.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's own complaints (a driver's) are not the player's.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  // The program is taken as a path, with no search through PATH. Only a successful start sets
  // child_, which the other methods test.
  if (posix_spawn(&child, program, &actions, nullptr, arguments, environment.data()) == 0) {
    child_ = child;
  }
  posix_spawn_file_actions_destroy(&actions);
}

// A child nobody waited for is killed, then reaped so that it does not stay behind as a zombie.
RendererProbe::~RendererProbe() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
}

// Blocks until the child ends, retrying when a signal interrupts the wait. Only one call can get
// the answer.
std::optional<RendererKind> RendererProbe::answer() {
  if (child_ <= 0) {
    return std::nullopt;
  }
  int status = 0;
  pid_t ended = -1;
  do {
    ended = ::waitpid(child_, &status, 0);
  } while (ended < 0 && errno == EINTR);
  // The child is reaped and its number may be reused, so the destructor must not signal it.
  child_ = -1;
  return ended > 0 ? kindFromExitStatus(status) : std::nullopt;
}

std::optional<RendererKind> RendererProbe::answerIfGiven() {
  if (child_ <= 0) {
    return std::nullopt;
  }
  int status = 0;
  // WNOHANG gives 0 while the child still runs; child_ is then kept for a later call or the
  // destructor.
  if (::waitpid(child_, &status, WNOHANG) <= 0) {
    return std::nullopt;
  }
  child_ = -1;
  return kindFromExitStatus(status);
}

RendererKnowledge::RendererKnowledge(std::string file, std::string_view videoDriver,
                                     const char* program)
    : file_(std::move(file)), display_(displayKey(videoDriver)) {
  if (!file_.empty()) {
    remembered_ = readWhole(file_);
  }
  // Started at once, so that it asks while the window is being made.
  if (program != nullptr) {
    probe_.emplace(program);
  }
}

// Saves an answer that has arrived but was not collected, for the next run. A child still at work
// is killed when probe_ is destroyed after this body.
RendererKnowledge::~RendererKnowledge() {
  if (probe_) {
    if (const auto kind = probe_->answerIfGiven()) {
      remember(*kind);
    }
  }
}

// A remembered kind is returned without waiting, even if the probe would now say otherwise; the
// destructor can still save the newer answer. Without one, this waits for the child.
std::optional<RendererKind> RendererKnowledge::kind() {
  if (const auto known = rememberedKind(remembered_, display_)) {
    return known;
  }
  const auto kind = probe_ ? probe_->answer() : std::nullopt;
  if (kind) {
    remember(*kind);
  }
  return kind;
}

void RendererKnowledge::remember(RendererKind kind) {
  // With no file name nothing is kept, and an unchanged answer causes no write.
  if (file_.empty() || rememberedKind(remembered_, display_) == kind) {
    return;
  }
  remembered_ = withRemembered(remembered_, display_, kind);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ignored);
  // The text goes to a neighbouring file first, so a failed write caught below leaves the old file
  // in place. The inner block closes the stream before the rename.
  const std::string partial = file_ + ".new";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << remembered_;
    if (!out) {
      return;
    }
  }
  std::rename(partial.c_str(), file_.c_str());
}

}  // namespace platform

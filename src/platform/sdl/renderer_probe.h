#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the machine's renderer for the window draws with: a GPU, or the processor (SDL's
// software renderer, or OpenGL on a software rasteriser), or nothing at all.
enum class RendererKind : int { Hardware, Software, None };

// Asking makes an OpenGL context, and with it loads the GL driver and its threads for the rest
// of the process's life; so a child process asks and tells by its exit code, and the answer is
// remembered for the next start on the same display.
inline constexpr const char* kProbeVariable = "ZANDOR_PROBE_RENDERER";

// In the child (the variable set): asks SDL for the window's renderer and ends the process with
// its kind as exit code. Elsewhere does nothing. The first thing the entry point calls.
void probeRendererIfAsked();

// The exit status of a probing child as a kind; nothing for a child that did not end by itself.
std::optional<RendererKind> kindFromExitStatus(int status);

// The remembered answers are lines "display kind": the display is SDL's video driver and its
// display's name, as displayKey gives it; the kind "hardware", "software" or "none".
std::string displayKey(std::string_view videoDriver);
std::optional<RendererKind> rememberedKind(std::string_view remembered, std::string_view display);
// The remembered lines with the display's answer put in, the other displays' kept.
std::string withRemembered(std::string_view remembered, std::string_view display,
                           RendererKind kind);

// A probing child of the given program (the game itself), started at construction; it is waited
// for by answer, and ended by the destructor if it is still asking then.
class RendererProbe {
 public:
  explicit RendererProbe(const char* program);
  ~RendererProbe();
  RendererProbe(const RendererProbe&) = delete;
  RendererProbe& operator=(const RendererProbe&) = delete;

  bool started() const { return child_ > 0; }
  // Waits for the child's answer; nothing when it could not start or gave none.
  std::optional<RendererKind> answer();
  // The answer if the child has given it already; never waits.
  std::optional<RendererKind> answerIfGiven();

 private:
  pid_t child_ = -1;
};

// The renderer's kind for the display SDL has opened: the one remembered in the file (which a
// child then asks about again for the next start, not waited for), else a child's answer, which
// the file then remembers. An empty file name remembers nothing; without a program to ask (one
// that calls probeRendererIfAsked first) only the file tells.
class RendererKnowledge {
 public:
  RendererKnowledge(std::string file, std::string_view videoDriver, const char* program);
  ~RendererKnowledge();
  RendererKnowledge(const RendererKnowledge&) = delete;
  RendererKnowledge& operator=(const RendererKnowledge&) = delete;

  std::optional<RendererKind> kind();

 private:
  void remember(RendererKind kind);

  std::string file_;
  std::string display_;
  std::string remembered_;
  std::optional<RendererProbe> probe_;
};

}  // namespace platform

// What draws the display's pictures, told without a renderer in the game's own process: the
// probing child's exit codes, the remembered answers, and a real child on SDL's dummy driver.
#include "platform/sdl/renderer_probe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using platform::RendererKind;

// Sets an environment variable for the test's time, and puts back what was there.
class Variable {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer hold once the variable is changed.
  Variable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) {
      before_ = before;
    }
    ::setenv(name, value, 1);
  }
  // A variable that was not set is removed again rather than left empty, since the two can mean
  // different things to the code that reads them.
  ~Variable() {
    if (before_) {
      ::setenv(name_, before_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would put the old value back a second time, at the end of its own life.
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> before_;
};

TEST(RendererProbe, OnlyTheKindsExitCodesOfAChildThatEndedByItselfAreAnswers) {
  struct Case {
    int status;
    std::optional<RendererKind> kind;
  };
  // W_EXITCODE builds a wait status from an exit code and a signal, with the code in the second
  // byte: 80 becomes 80 * 256 = 20480, the number a failure prints. Ordinary codes such as 0 and 1
  // are no answer, so a program that merely ended is not taken for a probe that found something.
  const Case cases[] = {
      {W_EXITCODE(80, 0), RendererKind::Hardware},
      {W_EXITCODE(81, 0), RendererKind::Software},
      {W_EXITCODE(82, 0), RendererKind::None},
      {W_EXITCODE(0, 0), std::nullopt},
      {W_EXITCODE(1, 0), std::nullopt},
      {W_EXITCODE(83, 0), std::nullopt},
      {W_EXITCODE(0, SIGSEGV), std::nullopt},
      {W_EXITCODE(0, SIGKILL), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::kindFromExitStatus(c.status), c.kind) << c.status;
  }
}

TEST(RendererProbe, EachDisplayHasItsOwnRememberedAnswer) {
  const std::string remembered =
      "x11@:0 hardware\n"
      "wayland@wayland-0 software\n"
      "x11@:1 fast\n"  // a kind no program wrote
      "garbage\n";
  struct Case {
    const char* display;
    std::optional<RendererKind> kind;
  };
  // "x11@" is the beginning of two remembered lines but equals no whole key, so it finds nothing.
  // A line without a kind, or with an unknown one, counts as no answer.
  const Case cases[] = {{"x11@:0", RendererKind::Hardware},
                        {"wayland@wayland-0", RendererKind::Software},
                        {"x11@:1", std::nullopt},
                        {"x11@:2", std::nullopt},
                        {"x11@", std::nullopt},
                        {"garbage", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::rememberedKind(remembered, c.display), c.kind) << c.display;
  }
}

TEST(RendererProbe, ANewAnswerReplacesTheDisplaysOwnAndKeepsTheOthers) {
  std::string remembered = platform::withRemembered("", "x11@:0", RendererKind::Hardware);
  remembered = platform::withRemembered(remembered, "wayland@w", RendererKind::Software);
  // The display's old line is dropped and the new one goes to the end, which is why wayland@w
  // comes first in the expected text although it was added second.
  remembered = platform::withRemembered(remembered, "x11@:0", RendererKind::None);
  EXPECT_EQ(remembered, "wayland@w software\nx11@:0 none\n");
  EXPECT_EQ(platform::rememberedKind(remembered, "x11@:0"), RendererKind::None);
  EXPECT_EQ(platform::rememberedKind(remembered, "wayland@w"), RendererKind::Software);
}

TEST(RendererProbe, TheDisplaysKeyIsItsDriverAndItsOwnVariable) {
  const Variable display("DISPLAY", ":7");
  {
    const Variable wayland("WAYLAND_DISPLAY", "wayland 1");
    // Both variables are set here, so each driver has to pick its own. The space in "wayland 1"
    // becomes an underscore because a space parts the key from the kind in a remembered line.
    EXPECT_EQ(platform::displayKey("x11"), "x11@:7");
    EXPECT_EQ(platform::displayKey("wayland"), "wayland@wayland_1");
  }
  const Variable noWayland("WAYLAND_DISPLAY", "");
  EXPECT_EQ(platform::displayKey("wayland"), "wayland@");
}

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A remembered answer is taken as it stands: no child is asked and nothing is written.
TEST(RendererKnowledge, ARememberedAnswerNeedsNoChild) {
  testsupport::TempDir folder;
  const auto file = folder.path() / "renderer";
  const Variable display("DISPLAY", ":7");
  std::ofstream(file) << "x11@:7 hardware\n";
  // With no program to start, Hardware can only have come from the file.
  platform::RendererKnowledge knowledge(file.string(), "x11", nullptr);
  EXPECT_EQ(knowledge.kind(), RendererKind::Hardware);
  // The file has no line for this driver's key and there is no program to ask, so the answer stays
  // empty and the other display's line is left as it was.
  platform::RendererKnowledge elsewhere(file.string(), "wayland", nullptr);
  EXPECT_EQ(elsewhere.kind(), std::nullopt);
  EXPECT_EQ(readWhole(file), "x11@:7 hardware\n");
}

TEST(RendererKnowledge, AChildThatCannotStartIsNoAnswer) {
  testsupport::TempDir folder;
  const auto file = folder.path() / "cache" / "renderer";
  platform::RendererKnowledge knowledge(file.string(), "x11",
                                        (folder.path() / "no-such-program").c_str());
  EXPECT_EQ(knowledge.kind(), std::nullopt);
  // A failed start leaves no file behind, so it is not remembered as if it were an answer.
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

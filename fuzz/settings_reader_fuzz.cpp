// Feeds any bytes to the game as settings.ini: every setting read lies in its range, the
// written form reads back to the same settings with no line refused, the keys of play stay
// bindable, each held once, and the report of a bad file is lines the terminal shows as they are.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_workspace.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

constexpr const char* kFileName = "settings.ini";

void checkInRange(const settings::Settings& read) {
  if (read.volume < 0 || read.volume > settings::kVolumeMax) {
    fuzzing::fail("a volume outside 0 to 100");
  }
  const bool noSize = read.windowWidth == 0 && read.windowHeight == 0;
  const auto side = [](std::int32_t value) {
    return value >= settings::kWindowSideMin && value <= settings::kWindowSideMax;
  };
  if (!noSize && !(side(read.windowWidth) && side(read.windowHeight))) {
    fuzzing::fail("a window size that is not two sides in range");
  }
  if (read.scale != settings::ScaleChoice::Integer && read.scale != settings::ScaleChoice::Fill) {
    fuzzing::fail("a scale that is neither choice");
  }
  for (const auto device : {settings::BindingDevice::Keyboard, settings::BindingDevice::Pad}) {
    const settings::KeyBindings& table = settings::bindingsOf(read, device);
    for (std::size_t i = 0; i < settings::kBoundActionCount; ++i) {
      const auto action = static_cast<settings::BoundAction>(i);
      if (!settings::refusalInTable(table, action, table[action], device).empty()) {
        fuzzing::fail("a key of play that is held twice or cannot be bound");
      }
    }
  }
}

// Lines the terminal shows as they are: a refused key binding has a line of its own.
void checkReport(const std::string& report) {
  if (!report.empty() && (report.front() == '\n' || report.back() == '\n')) {
    fuzzing::fail("an empty line in the report");
  }
  for (const char c : report) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7f) {
      fuzzing::fail("a control character in the report");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<settings::BadLine> bad;
  const settings::Settings read = settings::parseSettings(text, bad);
  checkInRange(read);
  std::int32_t lastLine = 0;
  for (const settings::BadLine& line : bad) {
    if (line.number <= lastLine || line.reason.empty()) {
      fuzzing::fail("bad lines out of order or without a reason");
    }
    lastLine = line.number;
  }

  const std::string written = settings::formatSettings(read);
  std::vector<settings::BadLine> rereadBad;
  const settings::Settings reread = settings::parseSettings(written, rereadBad);
  if (!rereadBad.empty() || settings::formatSettings(reread) != written) {
    fuzzing::fail("the written form does not read back the same");
  }

  // The file as the game reads it (the inputs are far below its size limit) gives the same, with a
  // report exactly when a line was refused.
  fuzzing::workspace().write(kFileName, data, size);
  settings::SettingsFile file(fuzzing::workspace().path(kFileName));
  std::string report;
  const settings::Settings loaded = file.load(report);
  if (settings::formatSettings(loaded) != written) {
    fuzzing::fail("the file reads otherwise than its text");
  }
  if (report.empty() != bad.empty()) {
    fuzzing::fail("a report without a bad line, or a bad line without one");
  }
  checkReport(report);
  // Nothing changed: nothing is written, and the player's bytes stay.
  std::string error;
  std::string note;
  if (file.save(loaded, error, note) != settings::SettingsFile::Saved::Unchanged) {
    fuzzing::fail("an unchanged save wrote the file");
  }
  return 0;
}

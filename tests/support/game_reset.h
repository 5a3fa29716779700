#pragma once

#include <cstdint>

// The globals' own headers, which the cases that reset them read too.
#include "graphics/bitmap_font.h"
#include "graphics/display_device.h"
#include "platform/audio.h"
#include "platform/audio_output.h"
#include "platform/display_backend.h"
#include "platform/surface.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/program_reset.h"
#include "screens/screen_flow.h"
#include "sound/sound_bank.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"
#include "world/world_reset.h"

// The game's globals set back to how the program starts them, by the program's own reset
// (screens/program_reset.h). GlobalsTest (game_globals.h) resets them all around every case, so
// that a test binary passes whole and in any order; the benchmarks restart a scene with the
// world's part.
namespace testsupport {

// A known seed in place of the start-up's platform time; cases that count on draws seed their own.
inline constexpr std::uint32_t kResetSeed = 1;

inline void resetWorldGlobals() {
  resetWorldForProgram(kResetSeed);
}

inline void resetGameGlobals() {
  resetProgramGlobals(kResetSeed);
}

}  // namespace testsupport

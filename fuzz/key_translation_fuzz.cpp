// Feeds any key-down to the SDL and the browser translations into the game's key codes: a key
// with Alt (or, in the browser, Control or the system key) never reaches the game, the shell's
// own keys never reach it on SDL either, every code given is one byte (in the browser, past it
// only the page's touch buttons' own keys, for their "Touch" codes), and keys other than Alt do
// not change what a key is, except NumLock on the keypad.
#include <SDL.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_workspace.h"
#include "platform/sdl/key_mapping.h"
#include "platform/virtual_key.h"
#include "platform/web/dom_keys.h"

namespace {

constexpr platform::VirtualKey kCodeMax = 255;
constexpr std::uint16_t kAltMask = KMOD_ALT | KMOD_MODE;

void checkSdl(FuzzedDataProvider& input) {
  SDL_Keysym keysym{};
  keysym.sym = input.ConsumeBool() ? input.ConsumeIntegral<SDL_Keycode>()
                                   : input.ConsumeIntegralInRange<SDL_Keycode>(0, 0x7f);
  keysym.scancode =
      static_cast<SDL_Scancode>(input.ConsumeIntegralInRange<int>(0, SDL_NUM_SCANCODES - 1));
  keysym.mod = input.ConsumeIntegral<std::uint16_t>();
  const std::optional<platform::VirtualKey> routed = platform::routedKey(keysym);
  const bool system = platform::isSystemKey(keysym);
  if (routed.has_value() == system) {
    fuzzing::fail("a system key reached the game, or another key did not");
  }
  if (routed && (*routed == 0 || *routed > kCodeMax)) {
    fuzzing::fail("a key code outside one byte");
  }
  if (platform::isFullScreenSwitch(keysym) && !system) {
    fuzzing::fail("the full-screen switch not kept from the game");
  }
  if ((keysym.mod & kAltMask) != 0 && platform::shellKeyFor(keysym)) {
    fuzzing::fail("a shell key with Alt taken from the system");
  }
  // Shift, Control, the system keys and Caps Lock leave the key as it is.
  SDL_Keysym plain = keysym;
  plain.mod = static_cast<std::uint16_t>(keysym.mod & (kAltMask | KMOD_NUM));
  if (platform::routedKey(plain) != routed ||
      platform::shellKeyFor(plain).has_value() != platform::shellKeyFor(keysym).has_value()) {
    fuzzing::fail("a modifier other than Alt or NumLock changed the key");
  }
  const platform::VirtualKey bare = platform::virtualKeyFor(keysym.sym, keysym.scancode);
  if (bare == 0 || bare > kCodeMax) {
    fuzzing::fail("a key code outside one byte");
  }
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z &&
      bare != static_cast<platform::VirtualKey>('A' + (keysym.sym - SDLK_a))) {
    fuzzing::fail("a letter that is not its capital");
  }
}

void checkDom(FuzzedDataProvider& input) {
  const std::string code = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  platform::DomKey pressed{code, key, input.ConsumeBool(), input.ConsumeBool(),
                           input.ConsumeBool()};
  const std::optional<platform::VirtualKey> routed = platform::routedDomKey(pressed);
  if ((pressed.alt || pressed.control || pressed.meta) && routed) {
    fuzzing::fail("a browser or system shortcut reached the game");
  }
  const platform::VirtualKey bare = platform::virtualKeyForDom(pressed);
  const bool touchButton = platform::isTouchKey(bare) && code.starts_with("Touch");
  if (bare == 0 || (bare > kCodeMax && !touchButton)) {
    fuzzing::fail("a key code outside one byte that is not a touch button's");
  }
  if (routed && *routed != bare) {
    fuzzing::fail("a routed key that is not the key's code");
  }
  for (const char* kept : {"F5", "F11", "F12"}) {
    if (code == kept && routed) {
      fuzzing::fail("a key the browser keeps reached the game");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  while (input.remaining_bytes() > 0) {
    if (input.ConsumeBool()) {
      checkSdl(input);
    } else {
      checkDom(input);
    }
  }
  return 0;
}

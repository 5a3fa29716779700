/*
 * Translates SDL key and controller numbers into the program's own codes through tables and range
 * arithmetic, keeping no state. routedKey and shellKeyFor both turn away system keys first.
 * routedKey then tries the keypad's navigation meanings before virtualKeyFor, which goes from the
 * key's layout meaning to its place on the keyboard.
 */
#include "platform/sdl/key_mapping.h"

#include <utility>

namespace platform {
namespace {

// KMOD_MODE is AltGr, which counts as Alt here but does not trigger the full-screen switch.
constexpr std::uint16_t kAltModifiers = KMOD_ALT | KMOD_MODE;

// Left and right Shift or Control share one code, as do both Enter keys. The keypad entries hold
// the meanings for NumLock on.
constexpr std::pair<SDL_Keycode, VirtualKey> kNamedKeys[] = {
    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_TAB, kKeyTab},
    {SDLK_RETURN, kKeyReturn},
    {SDLK_KP_ENTER, kKeyReturn},
    {SDLK_LSHIFT, kKeyShift},
    {SDLK_RSHIFT, kKeyShift},
    {SDLK_LCTRL, kKeyControl},
    {SDLK_RCTRL, kKeyControl},
    {SDLK_PAUSE, kKeyPause},
    {SDLK_CAPSLOCK, kKeyCapsLock},
    {SDLK_ESCAPE, kKeyEscape},
    {SDLK_SPACE, kKeySpace},
    {SDLK_PAGEUP, kKeyPageUp},
    {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_END, kKeyEnd},
    {SDLK_HOME, kKeyHome},
    {SDLK_LEFT, kKeyLeft},
    {SDLK_UP, kKeyUp},
    {SDLK_RIGHT, kKeyRight},
    {SDLK_DOWN, kKeyDown},
    {SDLK_PRINTSCREEN, kKeyPrintScreen},
    {SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, kKeyDelete},
    {SDLK_LGUI, kKeyLeftSystem},
    {SDLK_RGUI, kKeyRightSystem},
    {SDLK_APPLICATION, kKeyMenu},
    {SDLK_KP_0, kKeyNumpad0},
    {SDLK_KP_1, kKeyNumpad0 + 1},
    {SDLK_KP_2, kKeyNumpad0 + 2},
    {SDLK_KP_3, kKeyNumpad0 + 3},
    {SDLK_KP_4, kKeyNumpad0 + 4},
    {SDLK_KP_5, kKeyNumpad0 + 5},
    {SDLK_KP_6, kKeyNumpad0 + 6},
    {SDLK_KP_7, kKeyNumpad0 + 7},
    {SDLK_KP_8, kKeyNumpad0 + 8},
    {SDLK_KP_9, kKeyNumpad0 + 9},
    {SDLK_KP_MULTIPLY, kKeyMultiply},
    {SDLK_KP_PLUS, kKeyAdd},
    {SDLK_KP_MINUS, kKeySubtract},
    {SDLK_KP_PERIOD, kKeyDecimal},
    {SDLK_KP_DIVIDE, kKeyDivide},
    {SDLK_NUMLOCKCLEAR, kKeyNumLock},
    {SDLK_SCROLLLOCK, kKeyScrollLock},
    {SDLK_SEMICOLON, kKeySemicolon},
    {SDLK_EQUALS, kKeyEquals},
    {SDLK_COMMA, kKeyComma},
    {SDLK_MINUS, kKeyMinus},
    {SDLK_PERIOD, kKeyPeriod},
    {SDLK_SLASH, kKeySlash},
    {SDLK_BACKQUOTE, kKeyBackquote},
    {SDLK_LEFTBRACKET, kKeyLeftBracket},
    {SDLK_BACKSLASH, kKeyBackslash},
    {SDLK_RIGHTBRACKET, kKeyRightBracket},
    {SDLK_QUOTE, kKeyQuote},
};

// The keypad without NumLock: its keys' second meaning.
constexpr std::pair<SDL_Keycode, VirtualKey> kKeypadNavigation[] = {
    {SDLK_KP_0, kKeyInsert},   {SDLK_KP_1, kKeyEnd},         {SDLK_KP_2, kKeyDown},
    {SDLK_KP_3, kKeyPageDown}, {SDLK_KP_4, kKeyLeft},        {SDLK_KP_5, kKeyClear},
    {SDLK_KP_6, kKeyRight},    {SDLK_KP_7, kKeyHome},        {SDLK_KP_8, kKeyUp},
    {SDLK_KP_9, kKeyPageUp},   {SDLK_KP_PERIOD, kKeyDelete},
};

// Layouts differ in whether a key reports equals or plus, so both raise the volume. Minus and
// equals are in kNamedKeys too, so routedKey also gives codes for them; a caller that wants them
// for the shell alone must ask shellKeyFor first.
constexpr std::pair<SDL_Keycode, ShellKey> kShellKeys[] = {
    {SDLK_MINUS, ShellKey::VolumeDown}, {SDLK_KP_MINUS, ShellKey::VolumeDown},
    {SDLK_EQUALS, ShellKey::VolumeUp},  {SDLK_PLUS, ShellKey::VolumeUp},
    {SDLK_KP_PLUS, ShellKey::VolumeUp}, {SDLK_F9, ShellKey::Mute},
    {SDLK_F12, ShellKey::Screenshot},
};

bool isAltKey(SDL_Keycode keycode) {
  return keycode == SDLK_LALT || keycode == SDLK_RALT || keycode == SDLK_MODE;
}

}  // namespace

// The key itself is tested besides the modifiers, because the release of Alt can arrive with its
// modifier already cleared.
bool isSystemKey(const SDL_Keysym& keysym) {
  return isAltKey(keysym.sym) || (keysym.mod & kAltModifiers) != 0;
}

bool isFullScreenSwitch(const SDL_Keysym& keysym) {
  return (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER) && (keysym.mod & KMOD_ALT) != 0;
}

VirtualKey virtualKeyFor(SDL_Keycode keycode, SDL_Scancode scancode) {
  // SDL's letter keycodes are the lower-case ASCII letters in order, so SDLK_c is 2 past SDLK_a
  // and gives 'C'.
  if (keycode >= SDLK_a && keycode <= SDLK_z) {
    return static_cast<VirtualKey>('A' + (keycode - SDLK_a));
  }
  if (keycode >= SDLK_0 && keycode <= SDLK_9) {
    return static_cast<VirtualKey>('0' + (keycode - SDLK_0));
  }
  // functionKey counts from 1, so SDLK_F5 passes 5. F13 and above match nothing below and end as
  // kKeyOther.
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
    return functionKey(static_cast<int>(keycode - SDLK_F1) + 1);
  }
  // This comes before the lookup by place, so a digit-row key that types a minus sign on some
  // layout gives kKeyMinus and not a digit.
  for (const auto& [sdlKey, code] : kNamedKeys) {
    if (keycode == sdlKey) {
      return code;
    }
  }
  // A layout whose letters are not Latin, or whose digit row types other signs: the key's place
  // on the keyboard names the letter or digit.
  if ((keycode & SDLK_SCANCODE_MASK) == 0) {
    // Keycodes with the mask bit stand for keys without a character and are kept out. A Cyrillic
    // letter on the A key gives 'A', and an ampersand on the 1 key gives '1'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
      return static_cast<VirtualKey>('A' + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
      return static_cast<VirtualKey>('1' + (scancode - SDL_SCANCODE_1));
    }
    // SDL numbers the scancode of 0 after that of 9, so it falls outside the range above.
    if (scancode == SDL_SCANCODE_0) {
      return '0';
    }
  }
  return kKeyOther;
}

std::optional<ShellKey> shellKeyFor(const SDL_Keysym& keysym) {
  if (isSystemKey(keysym)) {
    return std::nullopt;
  }
  for (const auto& [sdlKey, shellKey] : kShellKeys) {
    if (keysym.sym == sdlKey) {
      return shellKey;
    }
  }
  return std::nullopt;
}

std::optional<VirtualKey> routedKey(const SDL_Keysym& keysym) {
  if (isSystemKey(keysym)) {
    return std::nullopt;
  }
  // This must precede virtualKeyFor, whose table would answer with keypad digits: SDLK_KP_4 is
  // kKeyLeft with NumLock off and kKeyNumpad0 + 4 with it on. Keypad operators and Enter are not
  // in this table and keep one meaning.
  if ((keysym.mod & KMOD_NUM) == 0) {
    for (const auto& [sdlKey, code] : kKeypadNavigation) {
      if (keysym.sym == sdlKey) {
        return code;
      }
    }
  }
  return virtualKeyFor(keysym.sym, keysym.scancode);
}

std::optional<PadButton> padButtonFor(Uint8 button) {
  for (const auto& [sdlButton, padButton] : kSdlPadButtons) {
    if (button == sdlButton) {
      return padButton;
    }
  }
  // The argument is unsigned, so the upper bound is enough; SDL's invalid button, -1, arrives as
  // 255 and gives nothing.
  return button < SDL_CONTROLLER_BUTTON_MAX ? std::optional(PadButton::Other) : std::nullopt;
}

PadAxis padAxisFor(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    // The right stick and the triggers end here.
    default:
      return PadAxis::Other;
  }
}

}  // namespace platform

/*
 * Tables of cases fix how SDL's keysyms, controller buttons and axes turn into the platform's own
 * codes. virtualKeyFor is given only a keycode and a scancode, while routedKey, shellKeyFor and
 * isFullScreenSwitch take a whole keysym, so the modifiers held count there too. An empty optional
 * stands for "not ours to handle", which is a different answer from a code without a meaning. The
 * tests call the functions directly with values made here, so none of them starts SDL or opens a
 * window, and they share no state.
 */
#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/pad_layout_check.h"

namespace {

using platform::VirtualKey;

// The braces zero the field that is not set here. Leaving out mod means that no modifier is on,
// NumLock included, which the keypad cases rely on.
SDL_Keysym keysym(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.sym = keycode;
  k.scancode = scancode;
  k.mod = mod;
  return k;
}

TEST(KeyMapping, KeysTheGameUsesHaveTheirVirtualKeyCodes) {
  struct Case {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    VirtualKey code;
  };
  // The expected codes are plain numbers and characters rather than the platform's constants, so a
  // constant changed by mistake cannot carry the expectation along with it. The function keys run
  // on from F1: F10 is 112 + 9 = 121 and F12 is 112 + 11 = 123.
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27}, {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},     {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},   {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_a, SDL_SCANCODE_A, 'A'},          {SDLK_d, SDL_SCANCODE_D, 68},
      {SDLK_h, SDL_SCANCODE_H, 72},           {SDLK_k, SDL_SCANCODE_K, 75},
      {SDLK_m, SDL_SCANCODE_M, 77},           {SDLK_n, SDL_SCANCODE_N, 78},
      {SDLK_q, SDL_SCANCODE_Q, 81},           {SDLK_z, SDL_SCANCODE_Z, 'Z'},
      {SDLK_0, SDL_SCANCODE_0, '0'},          {SDLK_9, SDL_SCANCODE_9, '9'},
      {SDLK_F1, SDL_SCANCODE_F1, 112},        {SDLK_F10, SDL_SCANCODE_F10, 121},
      {SDLK_F12, SDL_SCANCODE_F12, 123},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::virtualKeyFor(c.keycode, c.scancode), c.code) << SDL_GetKeyName(c.keycode);
  }
}

// The keycode decides where it is a Latin letter, whatever the scancode says; only a keycode that
// gives no letter or digit of its own hands the choice to the scancode. So 'a' on Q's place is
// 'A', while 0x0430 on F's place is 'F'.
TEST(KeyMapping, LettersFollowTheLayoutAndFallBackOnTheKeysPlace) {
  // AZERTY: the key in the place of Q types 'a'.
  EXPECT_EQ(platform::virtualKeyFor(SDLK_a, SDL_SCANCODE_Q), VirtualKey{'A'});
  // A Cyrillic letter on the key in the place of F.
  EXPECT_EQ(platform::virtualKeyFor(0x0430, SDL_SCANCODE_F), VirtualKey{'F'});
  // AZERTY's digit row types '&' without Shift.
  EXPECT_EQ(platform::virtualKeyFor(SDLK_AMPERSAND, SDL_SCANCODE_1), VirtualKey{'1'});
}

TEST(KeyMapping, OtherKeysGetCodesWithoutAMeaningInTheGame) {
  struct Case {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    VirtualKey code;
  };
  // The last row limits the fall back on the key's place: 0x00E4 sits on the same scancode as the
  // quote key two rows up from the audio key's neighbours, yet it becomes kKeyOther and not
  // kKeyQuote.
  const Case cases[] = {
      {SDLK_RETURN, SDL_SCANCODE_RETURN, platform::kKeyReturn},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, platform::kKeyReturn},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, platform::kKeyShift},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, platform::kKeyControl},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, platform::kKeyNumpad0 + 8},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, platform::kKeyQuote},
      {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, platform::kKeyOther},
      {SDLK_F13, SDL_SCANCODE_F13, platform::kKeyOther},
      {0x00E4, SDL_SCANCODE_APOSTROPHE, platform::kKeyOther},
  };
  for (const Case& c : cases) {
    const VirtualKey code = platform::virtualKeyFor(c.keycode, c.scancode);
    EXPECT_EQ(code, c.code) << SDL_GetKeyName(c.keycode);
    // The table compares with named constants, so it would still pass if one of them were given
    // Escape's code or one between F1 and F12. These two checks look at the values themselves.
    EXPECT_NE(code, platform::kKeyEscape);
    EXPECT_FALSE(code >= platform::kKeyF1 && code <= platform::kKeyF12);
  }
}

TEST(KeyMapping, AltAndEveryCombinationWithAltAreTheSystemsKeys) {
  struct Case {
    SDL_Keysym keysym;
    std::optional<VirtualKey> routed;
  };
  // The second row has no modifier set, so right Alt must be known by the key itself and not by
  // its flag. Shift beside Alt does not bring the key back, while Shift, Caps Lock or Ctrl without
  // Alt neither hold a key back nor change its code.
  const Case cases[] = {
      {keysym(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT), std::nullopt},
      {keysym(SDLK_RALT, SDL_SCANCODE_RALT), std::nullopt},
      {keysym(SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT), std::nullopt},
      {keysym(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RALT), std::nullopt},
      {keysym(SDLK_n, SDL_SCANCODE_N, KMOD_LALT | KMOD_LSHIFT), std::nullopt},
      {keysym(SDLK_n, SDL_SCANCODE_N, KMOD_LSHIFT), VirtualKey{'N'}},
      {keysym(SDLK_n, SDL_SCANCODE_N, KMOD_CAPS), VirtualKey{'N'}},
      {keysym(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LCTRL), VirtualKey{32}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::routedKey(c.keysym), c.routed) << SDL_GetKeyName(c.keysym.sym);
  }
}

// Both halves are needed, Enter and Alt, but either Enter key and either Alt key will do.
TEST(KeyMapping, AltEnterIsTheFullScreenSwitch) {
  EXPECT_TRUE(platform::isFullScreenSwitch(keysym(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)));
  EXPECT_TRUE(
      platform::isFullScreenSwitch(keysym(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT)));
  EXPECT_FALSE(platform::isFullScreenSwitch(keysym(SDLK_RETURN, SDL_SCANCODE_RETURN)));
  EXPECT_FALSE(platform::isFullScreenSwitch(keysym(SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_LALT)));
}

TEST(KeyMapping, TheShellsKeysAreTakenOutOfTheGamesWay) {
  struct Case {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    Uint16 mod;
    std::optional<platform::ShellKey> shellKey;
  };
  using platform::ShellKey;
  // SDLK_EQUALS and SDLK_PLUS both appear on the one scancode, so the volume goes up whichever of
  // the two keycodes the layout reports. With Alt held F12 is no screenshot, in line with Alt
  // combinations being the system's. A key can have a shell meaning and a virtual key code at
  // once: virtualKeyFor still gives 123 for F12.
  const Case cases[] = {
      {SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, ShellKey::VolumeDown},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, ShellKey::VolumeDown},
      {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, ShellKey::VolumeUp},
      {SDLK_PLUS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT, ShellKey::VolumeUp},
      {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, ShellKey::VolumeUp},
      {SDLK_F9, SDL_SCANCODE_F9, KMOD_NONE, ShellKey::Mute},
      {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, ShellKey::Screenshot},
      {SDLK_F12, SDL_SCANCODE_F12, KMOD_LALT, std::nullopt},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, std::nullopt},
      {SDLK_8, SDL_SCANCODE_8, KMOD_NONE, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::shellKeyFor(keysym(c.keycode, c.scancode, c.mod)), c.shellKey)
        << SDL_GetKeyName(c.keycode);
  }
}

TEST(KeyMapping, TheKeypadSteersWithNumLockOffAndTypesDigitsWithItOn) {
  struct Case {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    VirtualKey withoutNumLock;
  };
  const Case cases[] = {
      {SDLK_KP_8, SDL_SCANCODE_KP_8, platform::kKeyUp},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, platform::kKeyLeft},
      {SDLK_KP_6, SDL_SCANCODE_KP_6, platform::kKeyRight},
      {SDLK_KP_2, SDL_SCANCODE_KP_2, platform::kKeyDown},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, platform::kKeyClear},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, platform::kKeyInsert},
      {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, platform::kKeyDelete},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::routedKey(keysym(c.keycode, c.scancode)), c.withoutNumLock)
        << SDL_GetKeyName(c.keycode);
    // With NumLock on, routedKey must agree with virtualKeyFor, which sees no modifiers and gives
    // the keypad's digit codes.
    EXPECT_EQ(platform::routedKey(keysym(c.keycode, c.scancode, KMOD_NUM)),
              platform::virtualKeyFor(c.keycode, c.scancode))
        << SDL_GetKeyName(c.keycode);
  }
  // The loop only compares two functions with each other, so they could be wrong alike; this fixes
  // one result outright.
  EXPECT_EQ(platform::routedKey(keysym(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM)),
            platform::kKeyNumpad0 + 8);
}

TEST(PadLayout, SdlsControllerButtonsAreNamedByTheirPlace) {
  using platform::PadButton;
  struct Case {
    Uint8 button;
    // Empty means that the number is no button, which is kept apart from PadButton::Other, a real
    // button without a named place. The border lies at SDL_CONTROLLER_BUTTON_MAX: one below it is
    // Other, the value itself is empty.
    std::optional<PadButton> place;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      // Beyond the usual layout: a button all the same.
      {SDL_CONTROLLER_BUTTON_MISC1, PadButton::Other},
      {SDL_CONTROLLER_BUTTON_MAX - 1, PadButton::Other},
      // No button at all.
      {SDL_CONTROLLER_BUTTON_MAX, std::nullopt},
      {255, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::padButtonFor(c.button), c.place) << int{c.button};
  }
  // The table holds only samples, so each button number below SDL_CONTROLLER_BUTTON_MAX is mapped
  // here and the whole list is checked together. A named place given to two buttons would slip
  // past the table.
  std::vector<PadButton> mapped;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    mapped.push_back(platform::padButtonFor(static_cast<Uint8>(button)).value_or(PadButton::Other));
  }
  EXPECT_TRUE(testsupport::reachesEveryNamedButtonOnce(mapped));
}

// An axis that does not steer still gets an answer, Other, so the right stick and the trigger are
// told apart from the left stick without an empty result.
TEST(PadLayout, OnlyTheLeftSticksAxesSteer) {
  EXPECT_EQ(platform::padAxisFor(SDL_CONTROLLER_AXIS_LEFTX), platform::PadAxis::LeftX);
  EXPECT_EQ(platform::padAxisFor(SDL_CONTROLLER_AXIS_LEFTY), platform::PadAxis::LeftY);
  EXPECT_EQ(platform::padAxisFor(SDL_CONTROLLER_AXIS_RIGHTX), platform::PadAxis::Other);
  EXPECT_EQ(platform::padAxisFor(SDL_CONTROLLER_AXIS_TRIGGERLEFT), platform::PadAxis::Other);
}

}  // namespace

/*
 * Pins down how a browser's key event, given as a physical code and a typed key, becomes one of
 * the program's keys. One function translates an event to a virtual key, a second decides whether
 * the game gets it or the page keeps it, and a third picks out the shell's own keys. The table
 * rows are independent, and a failure names the row's code.
 */
#include "platform/web/dom_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::DomKey;
using platform::VirtualKey;

// The letter rows mix "h" and "N" because either case has to give the capital's code, here 72 and
// 78. Both Enter keys give 13, while the keypad's 7 gives 96 + 7 = 103 and not '7'.
TEST(DomKeys, KeysTheGameUsesHaveTheCodesTheSdlBackendGives) {
  struct Case {
    const char* code;
    const char* key;
    VirtualKey expected;
  };
  const Case cases[] = {
      {"Escape", "Escape", 27},
      {"Space", " ", 32},
      {"ArrowLeft", "ArrowLeft", 37},
      {"ArrowUp", "ArrowUp", 38},
      {"ArrowRight", "ArrowRight", 39},
      {"ArrowDown", "ArrowDown", 40},
      {"KeyH", "h", 72},
      {"KeyN", "N", 78},
      {"KeyQ", "q", 81},
      {"KeyD", "d", 68},
      {"KeyK", "k", 75},
      {"KeyM", "m", 77},
      {"F1", "F1", 112},
      {"F10", "F10", 121},
      {"Digit0", "0", '0'},
      {"Digit9", "9", '9'},
      {"Enter", "Enter", 13},
      {"NumpadEnter", "Enter", 13},
      {"Numpad7", "7", 96 + 7},
      {"ShiftLeft", "Shift", 16},
      {"Tab", "Tab", 9},
      {"Minus", "-", 189},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::virtualKeyForDom(DomKey{c.code, c.key}), c.expected) << c.code;
  }
}

// A typed Latin letter wins over the key's place. Otherwise the letter or digit in the code
// decides, and a code with neither gives kKeyOther.
TEST(DomKeys, LettersFollowTheLayoutAndFallBackOnTheKeysPlace) {
  struct Case {
    const char* code;
    const char* key;
    VirtualKey expected;
  };
  const Case cases[] = {
      // AZERTY: the key in the place of Q types 'a'.
      {"KeyQ", "a", 'A'},
      // A Cyrillic letter on the key in the place of F.
      {"KeyF", "\xD0\xB0", 'F'},
      // AZERTY's digit row types '&' without Shift.
      {"Digit1", "&", '1'},
      // A key the game knows nothing of.
      {"IntlBackslash", "<", platform::kKeyOther},
      {"AudioVolumeUp", "AudioVolumeUp", platform::kKeyOther},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::virtualKeyForDom(DomKey{c.code, c.key}), c.expected) << c.code;
  }
}

TEST(DomKeys, TheBrowsersOwnKeysAndShortcutsStayWithThePage) {
  EXPECT_EQ(platform::routedDomKey(DomKey{"F5", "F5"}), std::nullopt);
  EXPECT_EQ(platform::routedDomKey(DomKey{"F11", "F11"}), std::nullopt);
  EXPECT_EQ(platform::routedDomKey(DomKey{"F12", "F12"}), std::nullopt);
  // Tab moves the focus on out of the game, as on any page.
  EXPECT_EQ(platform::routedDomKey(DomKey{"Tab", "Tab"}), std::nullopt);
  // Each of these three sets a different flag alone, and that is enough to leave the key with the
  // page.
  EXPECT_EQ(platform::routedDomKey(DomKey{"KeyR", "r", false, true, false}), std::nullopt);
  EXPECT_EQ(platform::routedDomKey(DomKey{"KeyW", "w", false, false, true}), std::nullopt);
  EXPECT_EQ(platform::routedDomKey(DomKey{"Enter", "Enter", true, false, false}), std::nullopt);
  // These two must get through, or a function that refused everything would pass.
  EXPECT_EQ(platform::routedDomKey(DomKey{"F1", "F1"}), std::optional<VirtualKey>{112});
  EXPECT_EQ(platform::routedDomKey(DomKey{"Space", " "}), std::optional<VirtualKey>{32});
}

// F12 is Screenshot here although routedDomKey leaves it with the page: the two functions answer
// independently. With a flag set, F12 and Minus are no longer shell keys.
TEST(DomKeys, TheShellsKeysAreTheDesktopsOnTheMainKeyboardAndTheKeypad) {
  using platform::ShellKey;
  const struct {
    DomKey key;
    std::optional<ShellKey> shellKey;
  } cases[] = {
      {{"Minus", "-"}, ShellKey::VolumeDown},
      {{"NumpadSubtract", "-"}, ShellKey::VolumeDown},
      {{"Equal", "+"}, ShellKey::VolumeUp},
      {{"NumpadAdd", "+"}, ShellKey::VolumeUp},
      {{"F9", "F9"}, ShellKey::Mute},
      {{"F12", "F12"}, ShellKey::Screenshot},
      {{"F12", "F12", false, true}, std::nullopt},
      {{"Minus", "-", true}, std::nullopt},
      {{"Space", " "}, std::nullopt},
      {{"F1", "F1"}, std::nullopt},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(platform::shellKeyForDom(row.key), row.shellKey) << row.key.code;
  }
}

}  // namespace

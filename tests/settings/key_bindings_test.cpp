// The keys of play in settings.ini: read and written through the settings' table, each a key's
// name; bindings that clash or take a shell key are refused with a line each, and the action
// keeps its default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_names.h"
#include "settings/key_bindings.h"
#include "settings/settings.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::VirtualKey;
using settings::BadLine;
using settings::BoundAction;
using settings::KeyBindings;
using settings::Settings;

settings::Settings parsed(const std::string& text, std::vector<BadLine>& bad) {
  return settings::parseSettings(text, bad);
}

TEST(KeyNames, EveryNamedKeyReadsBackFromItsNameInEitherCaseAndDrawsInTheFont) {
  std::int32_t named = 0;
  for (VirtualKey key = 0; key < 400; ++key) {
    const std::string_view name = platform::keyName(key);
    if (name.empty()) {
      EXPECT_FALSE(platform::keyNamed("")) << key;
      continue;
    }
    ++named;
    EXPECT_EQ(platform::keyNamed(name), key) << name;
    std::string lower(name);
    for (char& c : lower) {
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    EXPECT_EQ(platform::keyNamed(lower), key) << lower;
    for (const char c : name) {
      EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                  (c >= '0' && c <= '9'))
          << name;
    }
  }
  // Letters, digits, the keypad's digits and the function keys at least.
  EXPECT_GT(named, 26 + 10 + 10 + 12);
  EXPECT_EQ(platform::keyNamed("Keypad 8"), platform::kKeyNumpad0 + 8);
  EXPECT_EQ(platform::keyNamed("x"), VirtualKey{'X'});
  EXPECT_FALSE(platform::keyNamed("Hyper"));
}

TEST(KeyBindings, ReboundKeysAreWrittenByNameAndReadBackWhole) {
  Settings chosen;
  chosen.keys[BoundAction::Fire] = 'X';
  chosen.keys[BoundAction::Up] = platform::kKeyNumpad0 + 8;
  chosen.keys[BoundAction::Bomb] = platform::kKeyReturn;
  chosen.pad[BoundAction::Fire] = platform::kKeyPadX;
  const std::string text = settings::formatSettings(chosen);
  EXPECT_NE(text.find("\nkey_fire = X\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nkey_up = Keypad 8\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\npad_fire = Pad X\n"), std::string::npos) << text;
  std::vector<BadLine> bad;
  EXPECT_EQ(parsed(text, bad), chosen) << text;
  EXPECT_TRUE(bad.empty());
  EXPECT_EQ(parsed("key_fire = keypad 8\n", bad).keys[BoundAction::Fire],
            platform::kKeyNumpad0 + 8);
}

// Each case: the lines of a file, the keyboard's table it gives, and the lines refused with a
// part of each reason.
TEST(KeyBindings, AKeyAnotherActionHoldsOrAShellKeyIsRefusedAndTheDefaultStands) {
  struct Refused {
    std::int32_t line;
    const char* reasonPart;
  };
  struct Case {
    const char* text;
    std::vector<std::pair<BoundAction, VirtualKey>> changed;
    std::vector<Refused> refused;
  };
  const Case cases[] = {
      // Two actions swap their keys: neither holds the other's in the end.
      {"key_up = Space\nkey_fire = Up\n",
       {{BoundAction::Up, platform::kKeySpace}, {BoundAction::Fire, platform::kKeyUp}},
       {}},
      // A key that an action keeps by default.
      {"key_up = Space\n", {}, {{1, "Space is the key of fire; steer up stays on Up"}}},
      // Two lines give one key: the later gives way.
      {"key_fire = X\nkey_bomb = X\n",
       {{BoundAction::Fire, 'X'}},
       {{2, "X is the key of fire; bomb stays on B"}}},
      // The refused action's default takes back the key that another line gave away.
      {"key_up = X\nkey_fire = X\nkey_bomb = Space\n",
       {{BoundAction::Up, 'X'}},
       {{2, "X is the key of steer up"}, {3, "Space is the key of fire"}}},
      {"key_fire = F9\n", {}, {{1, "F9 is the shell's key for mute; fire stays on Space"}}},
      {"key_fire = F12\n", {}, {{1, "F12 is the shell's key for screenshot"}}},
      {"key_fire = Minus\n", {}, {{1, "Minus is the shell's key for volume down"}}},
      {"key_fire = Plus\n", {}, {{1, "Plus is the shell's key for volume up"}}},
      {"key_fire = Keypad Plus\n", {}, {{1, "Keypad Plus is the shell's key for volume up"}}},
      {"key_end = Alt+Enter\n", {}, {{1, "Alt+Enter is the shell's key for full screen"}}},
      // A pad's button is no key of the keyboard.
      {"key_fire = Pad A\n", {}, {{1, "Pad A is no key of a keyboard"}}},
      {"pad_fire = Space\n", {}, {{1, "Space is no button of a pad"}}},
  };
  for (const Case& c : cases) {
    std::vector<BadLine> bad;
    const Settings read = parsed(c.text, bad);
    KeyBindings expected = settings::kDefaultKeys;
    for (const auto& [action, key] : c.changed) {
      expected[action] = key;
    }
    EXPECT_EQ(read.keys, expected) << c.text;
    ASSERT_EQ(bad.size(), c.refused.size()) << c.text;
    for (std::size_t i = 0; i < bad.size(); ++i) {
      EXPECT_EQ(bad[i].number, c.refused[i].line) << c.text;
      EXPECT_TRUE(bad[i].refusedBinding) << c.text;
      EXPECT_NE(bad[i].reason.find(c.refused[i].reasonPart), std::string::npos)
          << c.text << bad[i].reason;
    }
  }
}

TEST(KeyBindings, AnUnknownNameIsABadLineAndTheDefaultStands) {
  std::vector<BadLine> bad;
  const Settings read = parsed("key_fire = Hyper\nkey_up = \n", bad);
  EXPECT_EQ(read.keys, settings::kDefaultKeys);
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0].number, 1);
  EXPECT_NE(bad[0].reason.find("no key is called 'Hyper'"), std::string::npos) << bad[0].reason;
  EXPECT_FALSE(bad[0].refusedBinding);
}

// The report gives each refusal a line of its own after the one line for lines ignored.
TEST(KeyBindings, TheReportGivesEachRefusalALineOfItsOwn) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "settings.ini").string();
  dir.write("settings.ini", "volume = loud\nkey_fire = F9\nkey_bomb = Space\nkey_up = W\n");
  std::string report;
  const Settings read = settings::loadSettings(path, report);
  EXPECT_EQ(read.keys[BoundAction::Up], VirtualKey{'W'});
  EXPECT_EQ(report, path + ":1: ignored, volume is 0 to 100\n" + path +
                        ":2: fire is not bound there: F9 is the shell's key for mute; fire "
                        "stays on Space\n" +
                        path +
                        ":3: bomb is not bound there: Space is the key of fire; bomb stays on B");
}

}  // namespace

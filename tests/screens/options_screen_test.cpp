// The options screen on the fake clock: reached from the start menu and the setup screen, every
// row worked by keys and by the mouse, the pad and the page's touch buttons through actions,
// each change handed at once to the host that keeps it, and the rows drawn as they stand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/virtual_key.h"
#include "screens/actions.h"
#include "screens/options_screen.h"
#include "tests/screens/flow_rig.h"

namespace {

using platform::packPosition;
using platform::VirtualKey;
using settings::BoundAction;

constexpr std::int32_t kGlyphWidth = 19;
constexpr std::int32_t kGlyphHeight = 30;

// A host that keeps what it is handed, as the player's session keeps settings.ini.
struct RecordingHost : OptionsHost {
  settings::Settings kept;
  std::int32_t changes = 0;
  settings::Settings currentSettings() override { return kept; }
  void changeSettings(const settings::Settings& changed) override {
    kept = changed;
    ++changes;
  }
};

struct OptionsScreen : flowtest::FlowRig {
  RecordingHost host;

  void SetUp() override {
    FlowRig::SetUp();
    setOptionsHost(&host);
  }

  void enterFromTheMenu() {
    reachStartMenu();
    menuController.routeKey('O', false);
    tickScreen();
    ASSERT_EQ(currentScreen, Options);
  }

  static void key(VirtualKey code) { menuController.routeKey(code, false); }

  static void choose(OptionRow row) {
    while (selectedOption() != row) {
      key(platform::kKeyDown);
    }
  }

  static void clickAt(std::int32_t x, std::int32_t y) {
    menuController.routeMouseDown(packPosition(x, y));
    menuController.routeMouseUp(packPosition(x, y));
  }

  static void click(OptionRow row) {
    const platform::Rect box = optionRowBox(row);
    clickAt(box.left + 8, (box.top + box.bottom) / 2);
  }

  // The glyphs shown in a row of cells from the pen, read back: the test font fills glyph g
  // with 128 + g, letters then digits; anything else is a space.
  std::string textAt(std::int32_t penX, std::int32_t baseline, std::int32_t cells) const {
    std::string text;
    for (std::int32_t cell = 0; cell < cells; ++cell) {
      const std::int32_t glyph =
          shownAt(penX + cell * kGlyphWidth + kGlyphWidth / 2, baseline - kGlyphHeight / 2) -
          testsupport::kGlyphBase;
      text += glyph >= 0 && glyph < 26    ? static_cast<char>('A' + glyph)
              : glyph >= 26 && glyph < 36 ? static_cast<char>('0' + glyph - 26)
                                          : ' ';
    }
    while (!text.empty() && text.back() == ' ') {
      text.pop_back();
    }
    return text;
  }

  // A row's value as drawn at its right edge.
  std::string valueShown(OptionRow row, std::int32_t cells) const {
    const platform::Rect box = optionRowBox(row);
    return textAt(box.right - 4 - cells * kGlyphWidth, box.bottom - 2, cells);
  }
};

TEST_F(OptionsScreen, TheMenusThirdButtonAndOReachItAndEscGoesBackWhereItCameFrom) {
  enterFromTheMenu();
  key(platform::kKeyEscape);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
  // The lamp button below HELP.
  clickAt(150, 250);
  tickScreen();
  ASSERT_EQ(currentScreen, Options);
  key(platform::kKeyEscape);
  tickScreen();
  ASSERT_EQ(currentScreen, StartMenu);
  // From the setup screen, and back to it; done there still starts the game.
  key('S');
  tickScreen();
  key('O');
  tickScreen();
  ASSERT_EQ(currentScreen, Options);
  key(platform::kKeyEscape);
  tickScreen();
  ASSERT_EQ(currentScreen, ::Setup);
  key('D');
  tickScreen();
  EXPECT_EQ(currentScreen, Playing);
}

// Every row by keys: the row chosen with Down, then Enter or the arrows; what the host was
// handed after, and the note.
TEST_F(OptionsScreen, EveryRowByKeys) {
  struct Case {
    OptionRow row;
    std::vector<VirtualKey> keys;
    std::function<bool(const settings::Settings&)> kept;
    const char* note;
  };
  const Case cases[] = {
      {OptionRow::KeyFire,
       {platform::kKeyReturn, 'X'},
       [](const auto& s) { return s.keys[BoundAction::Fire] == 'X'; },
       "FIRE IS NOW X"},
      {OptionRow::KeyUp,
       {platform::kKeyReturn, platform::kKeyNumpad0 + 8},
       [](const auto& s) { return s.keys[BoundAction::Up] == platform::kKeyNumpad0 + 8; },
       "STEER UP IS NOW KEYPAD 8"},
      {OptionRow::KeyBomb,
       {platform::kKeyReturn, platform::kKeySpace},
       [](const auto& s) { return s.keys[BoundAction::Bomb] == 'B'; },
       "SPACE IS TAKEN BY FIRE"},
      {OptionRow::KeyFire,
       {platform::kKeyReturn, platform::functionKey(9)},
       [](const auto& s) { return s.keys[BoundAction::Fire] == platform::kKeySpace; },
       "F9 IS TAKEN BY THE SHELL FOR MUTE"},
      {OptionRow::KeyFire,
       {platform::kKeyReturn, platform::kKeyEscape},
       [](const auto& s) { return s.keys[BoundAction::Fire] == platform::kKeySpace; },
       ""},
      {OptionRow::KeyEnd,
       {platform::kKeyReturn, 'Q'},
       [](const auto& s) { return s.keys[BoundAction::End] == 'Q'; },
       "END THE GAME IS NOW Q"},
      {OptionRow::Volume,
       {platform::kKeyLeft, platform::kKeyLeft},
       [](const auto& s) { return s.volume == 80; },
       ""},
      {OptionRow::Volume, {platform::kKeyReturn}, [](const auto& s) { return s.volume == 10; }, ""},
      {OptionRow::Mute, {platform::kKeyReturn}, [](const auto& s) { return s.muted; }, ""},
      {OptionRow::Music,
       {platform::kKeyRight},
       [](const auto& s) { return s.music == std::optional<bool>(true); },
       ""},
      {OptionRow::Screen, {platform::kKeyReturn}, [](const auto& s) { return !s.fullScreen; }, ""},
      {OptionRow::Picture,
       {platform::kKeyReturn},
       [](const auto& s) { return s.scale == settings::ScaleChoice::Fill; },
       ""},
      {OptionRow::Attract, {platform::kKeyReturn}, [](const auto& s) { return !s.attract; }, ""},
      {OptionRow::Steady, {platform::kKeyReturn}, [](const auto& s) { return s.steadyShip; }, ""},
  };
  reachStartMenu();
  for (const Case& c : cases) {
    host.kept = settings::Settings{};
    bindings = BindingTable{};
    key('O');
    tickScreen();
    ASSERT_EQ(currentScreen, Options);
    choose(c.row);
    for (const VirtualKey code : c.keys) {
      key(code);
    }
    EXPECT_TRUE(c.kept(host.kept)) << optionRowText(c.row);
    EXPECT_EQ(optionsNote(), c.note) << optionRowText(c.row);
    EXPECT_FALSE(optionsWaitForKey());
    key(platform::kKeyEscape);
    tickScreen();
    ASSERT_EQ(currentScreen, StartMenu);
  }
  // The volume's steps stop at the ends.
  host.kept.volume = 100;
  key('O');
  tickScreen();
  choose(OptionRow::Volume);
  key(platform::kKeyRight);
  EXPECT_EQ(host.kept.volume, 100);
}

TEST_F(OptionsScreen, ABoundKeyPlaysAtOnceAndDefaultsGivesBackTheOldKeys) {
  enterFromTheMenu();
  choose(OptionRow::KeyFire);
  key(platform::kKeyReturn);
  EXPECT_TRUE(optionsWaitForKey());
  EXPECT_EQ(valueShown(OptionRow::KeyFire, 11), "PRESS A KEY");
  key('X');
  EXPECT_EQ(playActionOf(bindings, 'X'), Action::Fire);
  EXPECT_EQ(playActionOf(bindings, platform::kKeySpace), Action::None);
  EXPECT_EQ(valueShown(OptionRow::KeyFire, 1), "X");
  choose(OptionRow::Defaults);
  key(platform::kKeyReturn);
  EXPECT_EQ(bindings, BindingTable{});
  EXPECT_EQ(host.kept.keys, settings::kDefaultKeys);
  EXPECT_EQ(valueShown(OptionRow::KeyFire, 5), "SPACE");
  // R does the same from any row.
  choose(OptionRow::KeyDown);
  key(platform::kKeyReturn);
  key('S');
  key('R');
  EXPECT_EQ(host.kept.keys, settings::kDefaultKeys);
}

// Every row by the mouse: a click chooses the row and changes it; on the bar the volume follows
// the point.
TEST_F(OptionsScreen, EveryRowByTheMouse) {
  enterFromTheMenu();
  click(OptionRow::KeyLeft);
  EXPECT_EQ(selectedOption(), OptionRow::KeyLeft);
  EXPECT_TRUE(optionsWaitForKey());
  key('A');
  EXPECT_EQ(host.kept.keys[BoundAction::Left], VirtualKey{'A'});
  click(OptionRow::Defaults);
  EXPECT_EQ(host.kept.keys, settings::kDefaultKeys);
  const platform::Rect bar = volumeBarBox();
  clickAt(bar.left + 1, (bar.top + bar.bottom) / 2);
  EXPECT_EQ(host.kept.volume, 0);
  clickAt((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
  EXPECT_EQ(host.kept.volume, 50);
  clickAt(bar.right - 1, (bar.top + bar.bottom) / 2);
  EXPECT_EQ(host.kept.volume, 100);
  const std::int32_t before = host.changes;
  for (const OptionRow row : {OptionRow::Mute, OptionRow::Music, OptionRow::Screen,
                              OptionRow::Picture, OptionRow::Attract, OptionRow::Steady}) {
    click(row);
  }
  EXPECT_EQ(host.changes, before + 6);
  EXPECT_TRUE(host.kept.muted);
  EXPECT_TRUE(host.kept.music.value_or(false));
  EXPECT_FALSE(host.kept.fullScreen);
  EXPECT_EQ(host.kept.scale, settings::ScaleChoice::Fill);
  EXPECT_FALSE(host.kept.attract);
  EXPECT_TRUE(host.kept.steadyShip);
  EXPECT_EQ(steadyShip, 1);
  EXPECT_EQ(valueShown(OptionRow::Steady, 2), "ON");
  EXPECT_EQ(valueShown(OptionRow::Screen, 6), "WINDOW");
  click(OptionRow::Back);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
}

// The pad's D-pad and A, and the page's touch buttons, work it as the keyboard does; a pad's
// button is no new key for the keyboard's table.
TEST_F(OptionsScreen, PadAndTouchButtonsWorkItThroughActions) {
  enterFromTheMenu();
  key(platform::kKeyPadDown);
  key(platform::kKeyTouchDown);
  EXPECT_EQ(selectedOption(), OptionRow::KeyLeft);
  key(platform::kKeyPadUp);
  key(platform::kKeyPadA);
  ASSERT_TRUE(optionsWaitForKey());
  key(platform::kKeyPadB);
  EXPECT_TRUE(optionsWaitForKey());
  EXPECT_EQ(optionsNote(), "PRESS A KEY OF THE KEYBOARD");
  key(platform::kKeyPadBack);
  EXPECT_FALSE(optionsWaitForKey());
  EXPECT_EQ(host.kept.keys, settings::kDefaultKeys);
  choose(OptionRow::Steady);
  key(platform::kKeyTouchFire);
  EXPECT_TRUE(host.kept.steadyShip);
  key(platform::kKeyTouchEnd);
  tickScreen();
  EXPECT_EQ(currentScreen, StartMenu);
}

// Without a host the screen keeps its choices for the run, and the game's own take effect.
TEST_F(OptionsScreen, WithoutAHostTheGamesOwnPartsStillTakeEffect) {
  setOptionsHost(nullptr);
  enterFromTheMenu();
  choose(OptionRow::KeyPause);
  key(platform::kKeyReturn);
  key('P');
  EXPECT_EQ(playActionOf(bindings, 'P'), Action::Pause);
  key(platform::kKeyEscape);
  tickScreen();
  key('O');
  tickScreen();
  EXPECT_EQ(valueShown(OptionRow::KeyPause, 1), "P");
}

}  // namespace

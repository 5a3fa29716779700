/*
 * Checks how platform::parseOptions turns a command line into an SdlOptions value, and what
 * platform::helpText tells the player. Cases pass their arguments through a small helper that
 * supplies the program's name, so they list just what would be typed after it. An accepted line is
 * judged by the fields it leaves in the options, a rejected one by the text it leaves in error.
 */
#include "platform/sdl/sdl_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::SdlOptions;

// Takes the vector by value so that the name can be put in front without touching the caller's
// list; {"--window"} arrives as a count of 2. No null pointer follows the last argument, as one
// would in main, so the parser has to stop by the count.
bool parse(std::vector<const char*> arguments, SdlOptions& options, std::string& error) {
  arguments.insert(arguments.begin(), "zandor");
  return platform::parseOptions(static_cast<int>(arguments.size()), arguments.data(), options,
                                error);
}

TEST(SdlOptions, FullScreenWithoutOptionsAndAWindowOnRequest) {
  SdlOptions options;
  std::string error;
  ASSERT_TRUE(parse({}, options, error));
  EXPECT_FALSE(options.windowed);
  EXPECT_FALSE(options.help);
  ASSERT_TRUE(parse({"--window"}, options, error));
  EXPECT_TRUE(options.windowed);
  // Asking for help does not end the reading: the option after it still takes effect.
  ASSERT_TRUE(parse({"--help", "--window"}, options, error));
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(options.windowed);
  ASSERT_TRUE(parse({"-h"}, options, error));
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(error.empty());
}

TEST(SdlOptions, VersionIsAskedForOnItsOwnAndListedInTheHelp) {
  SdlOptions options;
  std::string error;
  ASSERT_TRUE(parse({}, options, error));
  EXPECT_FALSE(options.version);
  ASSERT_TRUE(parse({"--version"}, options, error));
  EXPECT_TRUE(options.version);
  EXPECT_FALSE(options.help);
  EXPECT_FALSE(options.windowed);
  EXPECT_NE(platform::helpText().find("--version"), std::string::npos);
}

TEST(SdlOptions, AnUnknownOptionIsAnErrorOfOneLineNamingIt) {
  // A misspelt long option, a bare word, an unknown short one, a known option with a letter too
  // many, and an empty argument. "--scales" would pass if a matching start were enough.
  for (const char* wrong : {"--full-screen", "window", "-w", "--scales", ""}) {
    SdlOptions options;
    std::string error;
    EXPECT_FALSE(parse({"--window", wrong}, options, error)) << wrong;
    // The quotes keep even the empty argument visible: for it the message has to contain ''.
    EXPECT_NE(error.find(std::string("'") + wrong + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A player sees the name the program is installed under, the one the shell finds it by.
TEST(SdlOptions, MessagesAndTheUsageNameTheInstalledProgram) {
  SdlOptions options;
  std::string error;
  // The helper passes "zandor" as the program's name, so the longer name expected here cannot have
  // been copied from the arguments.
  EXPECT_FALSE(parse({"--fast"}, options, error));
  EXPECT_EQ(error, "zandor-velmarch: unknown option '--fast' (try 'zandor-velmarch --help')");
  EXPECT_FALSE(parse({"--scale", "big"}, options, error));
  EXPECT_EQ(error, "zandor-velmarch: --scale takes integer or fill (try 'zandor-velmarch --help')");
  const std::string help = platform::helpText();
  // The inner find gives the end of the first line, the outer one the end of the second, and the
  // last + 1 turns that index into a length that includes the line end. What is compared is
  // exactly the first two lines.
  EXPECT_EQ(help.substr(0, help.find('\n', help.find('\n') + 1) + 1),
            "Usage: zandor-velmarch [--window | --fullscreen] [--scale integer|fill]\n"
            "                       [--classic | --extended] [--help] [--version]\n");
}

TEST(SdlOptions, TheHelpSaysHowToStartSwitchAndQuit) {
  const std::string help = platform::helpText();
  // A phrase of several words is found only if the help keeps it on one line, so wrapping the text
  // anew can fail this test.
  for (const char* part : {"--window", "--help", "full screen", "twice the game's size", "resized",
                           "Alt+Enter", "Closing the window quits"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(SdlOptions, TheSettingsOptionsAreReadAndTheLastOfAPairWins) {
  SdlOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--window", "--fullscreen"}, options, error));
  EXPECT_TRUE(options.fullScreen);
  EXPECT_FALSE(options.windowed);
  ASSERT_TRUE(parse({"--fullscreen", "--window"}, options, error));
  EXPECT_FALSE(options.fullScreen);
  EXPECT_TRUE(options.windowed);
  ASSERT_TRUE(parse({}, options, error));
  // An option that was not given stays distinct from each value it could have: the scale holds
  // nothing and the rules are Unset.
  EXPECT_FALSE(options.scale.has_value());
  EXPECT_EQ(options.rules, platform::RulesOption::Unset);
  ASSERT_TRUE(parse({"--scale", "fill", "--extended"}, options, error));
  EXPECT_EQ(options.scale, platform::ScaleMode::Fill);
  EXPECT_EQ(options.rules, platform::RulesOption::Extended);
  // The value may also follow an equals sign. Of the two rules the later one, --classic, holds.
  ASSERT_TRUE(parse({"--scale=integer", "--extended", "--classic"}, options, error));
  EXPECT_EQ(options.scale, platform::ScaleMode::Integer);
  EXPECT_EQ(options.rules, platform::RulesOption::Classic);
}

TEST(SdlOptions, AScaleWithoutAKnownValueIsAnError) {
  // No value at all, an unknown one, and an empty one after the equals sign. The first element
  // spells out its type because the list's type is deduced from it; the bare braces after it give
  // none.
  for (const std::vector<const char*>& wrong :
       {std::vector<const char*>{"--scale"}, {"--scale", "stretch"}, {"--scale="}}) {
    SdlOptions options;
    std::string error;
    EXPECT_FALSE(parse(wrong, options, error));
    EXPECT_NE(error.find("integer or fill"), std::string::npos) << error;
  }
}

TEST(SdlOptions, TheHelpNamesBothRulesAndTheKeptFolders) {
  const std::string help = platform::helpText();
  for (const char* part : {"--fullscreen", "--scale fill", "--classic", "--extended",
                           "returns to the start menu", "with a bonus", "explosions",
                           "settings.ini", "XDG_PICTURES_DIR", "F12", "F9", "controller"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace

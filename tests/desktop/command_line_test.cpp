/*
 * These tests run the game's command line parser and its help text on short argument lists, with
 * no window or game behind them. Each list goes through parse, which adds the program name in
 * front, and the test then looks at the CommandLine it filled in or at the error it gave. The
 * settings options are optionals, so an option not given stays apart from one that was turned off.
 * The help is checked as plain text, and one test walks the option table itself, so an option
 * added there must also parse and appear in the help.
 */
#include "desktop/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settings::ScaleChoice;

// The list is taken by value, so putting the program name in front leaves the caller's list as it
// was. No null follows the last argument, so the parser has to stop at the count it is given.
bool parse(std::vector<const char*> arguments, CommandLine& options, std::string& error) {
  arguments.insert(arguments.begin(), "zandor");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(CommandLine, FullScreenWithoutOptionsAndAWindowOnRequest) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(parse({}, options, error));
  EXPECT_EQ(options.fullScreen, std::nullopt);  // the kept settings', full screen at first
  EXPECT_FALSE(options.help);
  ASSERT_TRUE(parse({"--window"}, options, error));
  EXPECT_EQ(options.fullScreen, false);
  ASSERT_TRUE(parse({"--help", "--window"}, options, error));
  EXPECT_TRUE(options.help);
  EXPECT_EQ(options.fullScreen, false);
  ASSERT_TRUE(parse({"-h"}, options, error));
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(error.empty());
}

TEST(CommandLine, VersionIsAskedForOnItsOwnAndListedInTheHelp) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(parse({}, options, error));
  EXPECT_FALSE(options.version);
  ASSERT_TRUE(parse({"--version"}, options, error));
  EXPECT_TRUE(options.version);
  EXPECT_FALSE(options.help);
  EXPECT_EQ(options.fullScreen, std::nullopt);
  EXPECT_NE(helpText().find("--version"), std::string::npos);
}

TEST(CommandLine, AnUnknownOptionIsAnErrorOfOneLineNamingIt) {
  // Near misses of several kinds: a real option with a dash or a letter too many, a word without
  // its dashes, and a short form that is not taken. "--scales" would pass a parser that matched
  // only the beginning of a name.
  for (const char* wrong : {"--full-screen", "window", "-w", "--scales", ""}) {
    CommandLine options;
    std::string error;
    // The good "--window" in front shows that one valid option does not save a list with a wrong
    // one after it.
    EXPECT_FALSE(parse({"--window", wrong}, options, error)) << wrong;
    EXPECT_NE(error.find(std::string("'") + wrong + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("--help"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A player sees the name the program is installed under, the one the shell finds it by.
TEST(CommandLine, MessagesAndTheUsageNameTheInstalledProgram) {
  CommandLine options;
  std::string error;
  // The parse helper passes "zandor" as the program name, yet the message must say
  // "zandor-velmarch", so the name cannot come from the arguments.
  EXPECT_FALSE(parse({"--fast"}, options, error));
  EXPECT_EQ(error, "zandor-velmarch: unknown option '--fast' (try 'zandor-velmarch --help')");
  EXPECT_FALSE(parse({"--scale", "big"}, options, error));
  EXPECT_EQ(error, "zandor-velmarch: --scale takes integer or fill (try 'zandor-velmarch --help')");
  const std::string help = helpText();
  // The usage ends at the first blank line. The + 1 keeps the newline of its last line and drops
  // the empty line after it.
  EXPECT_EQ(help.substr(0, help.find("\n\n") + 1),
            "Usage: zandor-velmarch [--window | --fullscreen] [--scale integer|fill]\n"
            "                       [--classic | --extended] [--difficulty easy|normal|hard]\n"
            "                       [--music | --no-music] [--record FILE] [--play FILE]\n"
            "                       [--timedemo FILE] [--frame-hashes FILE] [--no-attract]\n"
            "                       [--help] [--version]\n");
}

TEST(CommandLine, TheHelpSaysHowToStartSwitchAndQuit) {
  const std::string help = helpText();
  for (const char* part : {"full screen", "twice the game's size", "Alt+Enter",
                           "Closing the window quits", "setup screen"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

// Every option of the table is read alone, and --help shows it in the usage and on a line of
// its own with its help, within a terminal's width.
TEST(CommandLine, EveryOptionOfTheTableIsReadAndShownWithItsHelp) {
  const std::string help = helpText();
  const std::string usage = help.substr(0, help.find("\n\n"));
  for (const CommandLineOption& option : commandLineOptions()) {
    const std::string name(option.name);
    // Takes the first of the values on offer: "integer|fill" is cut at position 7 to "integer". An
    // argument without a bar, such as "FILE", is kept whole, because substr takes npos as the rest
    // of the text.
    std::string argument(option.argument.substr(0, option.argument.find('|')));
    // The words point into name and argument, so both strings must stay alive and unchanged until
    // parse is done.
    std::vector<const char*> words = {name.c_str()};
    if (!argument.empty()) {
      words.push_back(argument.c_str());
    }
    CommandLine options;
    std::string error;
    EXPECT_TRUE(parse(words, options, error)) << name << ": " << error;
    // An option that is accepted but stored nowhere would leave the defaults standing, and is
    // caught here.
    EXPECT_FALSE(options == CommandLine{}) << name << " changes nothing";

    std::string shown = name;
    if (!option.argument.empty()) {
      shown += ' ';
      shown += option.argument;
    }
    // In the usage an option either opens a bracket or follows a bar, as in "[--window |
    // --fullscreen]".
    EXPECT_TRUE(usage.find("[" + shown) != std::string::npos ||
                usage.find("| " + shown) != std::string::npos)
        << name << " in " << usage;
    // The newline and two spaces tie the match to the start of an option's own line, away from any
    // mention in running text. The cut below starts after that newline and stops before the next
    // one.
    const std::size_t line = help.find("\n  " + shown);
    ASSERT_NE(line, std::string::npos) << name;
    const std::string text = help.substr(line + 1, help.find('\n', line + 1) - line - 1);
    EXPECT_NE(text.find(option.help), std::string::npos) << text;
  }
  std::size_t start = 0;
  while (start < help.size()) {
    // The walk counts on the help ending with a newline, since each line is measured up to the
    // next one.
    const std::size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

TEST(CommandLine, TheSettingsOptionsAreReadAndTheLastOfAPairWins) {
  CommandLine options;
  std::string error;
  // Both orders of a pair are tried, so a parser that simply preferred one of the two would fail.
  ASSERT_TRUE(parse({"--window", "--fullscreen"}, options, error));
  EXPECT_EQ(options.fullScreen, true);
  ASSERT_TRUE(parse({"--fullscreen", "--window"}, options, error));
  EXPECT_EQ(options.fullScreen, false);
  ASSERT_TRUE(parse({}, options, error));
  EXPECT_FALSE(options.scale.has_value());
  EXPECT_FALSE(options.extended.has_value());
  ASSERT_TRUE(parse({"--scale", "fill", "--extended"}, options, error));
  EXPECT_EQ(options.scale, ScaleChoice::Fill);
  EXPECT_EQ(options.extended, true);
  // A value may be joined by an equals sign here or follow as a word of its own, as above.
  ASSERT_TRUE(parse({"--scale=integer", "--extended", "--classic"}, options, error));
  EXPECT_EQ(options.scale, ScaleChoice::Integer);
  EXPECT_EQ(options.extended, false);
  EXPECT_FALSE(options.music.has_value());
  ASSERT_TRUE(parse({"--no-music", "--music"}, options, error));
  EXPECT_EQ(options.music, true);
  ASSERT_TRUE(parse({"--music", "--no-music"}, options, error));
  EXPECT_EQ(options.music, false);
}

TEST(CommandLine, AScaleWithoutAKnownValueIsAnError) {
  // Nothing after the option, an unknown word, and an equals sign with nothing behind it. Only the
  // first list spells out its type, and the others take theirs from it.
  for (const std::vector<const char*>& wrong :
       {std::vector<const char*>{"--scale"}, {"--scale", "stretch"}, {"--scale="}}) {
    CommandLine options;
    std::string error;
    EXPECT_FALSE(parse(wrong, options, error));
    EXPECT_NE(error.find("integer or fill"), std::string::npos) << error;
  }
}

TEST(CommandLine, TheHelpNamesBothRulesAndTheKeptFolders) {
  const std::string help = helpText();
  for (const char* part : {"--fullscreen", "--scale integer|fill", "--classic", "--extended",
                           "the classic rules", "with a bonus", "explosions", "settings.ini",
                           "XDG_PICTURES_DIR", "F12", "F9", "controller", "best-scores"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace

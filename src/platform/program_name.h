#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

// The name the program is installed under (the build's ZANDOR_INSTALL_NAME), which its messages
// begin with and its usage line shows.
inline constexpr const char kProgramName[] = ZANDOR_PROGRAM_NAME;

// One line on standard error, "<program>: <line>".
inline void printNotice(std::string_view line) {
  std::fprintf(stderr, "%s: %.*s\n", kProgramName, static_cast<int>(line.size()), line.data());
}

}  // namespace platform

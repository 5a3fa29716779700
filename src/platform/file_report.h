#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Tells the player, once per file, why a picture or sound could not be read: one line on
// standard error, "zandor-velmarch: cannot read <name>: <reason>". Later failures of the same file
// say nothing more, so a picture the flow asks for again and again is named once.
void reportUnreadableFile(std::string_view bareName, std::string_view reason);

// Whether a line has been given for the file.
bool fileReported(std::string_view bareName);
// How many files have had their line, so that a caller can tell whether a step gave one.
std::size_t reportedFileCount();

// Forgets every file reported, so that the next failure of each is reported again.
void forgetReportedFiles();

}  // namespace platform

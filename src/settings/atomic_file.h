#pragma once

#include <cstddef>
#include <string>

namespace settings {

enum class FileRead {
  Read,
  Missing,     // no such file: the defaults, and nothing to report
  Unreadable,  // there, but it cannot be opened or read
  TooLarge,    // larger than any file of ours
};

// Reads a whole file of at most sizeMax bytes.
FileRead readSmallFile(const std::string& path, std::size_t sizeMax, std::string& text);
// A few words for a failed read.
std::string describe(FileRead read);

// Makes the folder and the folders above it that are missing, private to the user.
bool makeFolders(const std::string& folder, std::string& error);

// Writes a temporary file beside path, flushes it to the disk and renames it over path, so that
// a crash or a full disk leaves either the old file or the new one, never half of one. Makes
// the folder when it is missing. False with the reason in error; the old file is then intact.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error);

}  // namespace settings

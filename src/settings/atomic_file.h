#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace settings {

enum class FileRead {
  Read,
  Missing,     // no such file: the defaults, and nothing to report
  Unreadable,  // there, but it cannot be opened or read
  TooLarge,    // larger than any file of ours
};

// Reads a whole file of at most sizeMax bytes. Only a regular file is read: a FIFO, a folder or a
// device (also at the end of a symbolic link) is Unreadable, found so without waiting for a
// writer and without taking a terminal.
FileRead readSmallFile(const std::string& path, std::size_t sizeMax, std::string& text);
// A few words for a failed read.
std::string describe(FileRead read);

// Makes the folder and the folders above it that are missing, private to the user.
bool makeFolders(const std::string& folder, std::string& error);

// The path that a write to path goes to. A symbolic link (or a chain of them) is followed to the
// file it names when that is a regular file, or a file still to be made in a folder that is
// there, so that a link the player keeps stays a link; otherwise path itself.
std::string writeTarget(const std::string& path);

// Writes a temporary file beside writeTarget(path), flushes it to the disk and renames it over
// that, so that a crash or a full disk leaves either the old file or the new one, never half of
// one. Makes the folder of path when it is missing. False with the reason in error; the old file
// is then intact.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string& error);

// The same for a file that must not replace one already there: false with taken set when the
// name is in use, and nothing written.
bool writeNewFileAtomically(const std::string& path, const std::string_view contents, bool& taken,
                            std::string& error);

// Moves what is at path to path + ".bad", or to path + ".bad.2", ".bad.3" and so on when that is
// taken, never over a file kept before; the new name in keptAs (empty when nothing was there),
// or false with the reason in error (also when 99 are kept already).
bool keepAside(const std::string& path, std::string& keptAs, std::string& error);
// The name of the number-th file kept aside from path: path.bad, path.bad.2, ...
std::string keptAsideName(const std::string& path, std::int32_t number);

// Removes what the writes above leave behind when the program is killed in the middle of one:
// regular files of ours in folder named <stem>.tmp-XXXXXX (six letters or digits) whose stem ours()
// accepts, and that no running write holds. The number removed.
std::int32_t removeStaleTemporaries(const std::string& folder,
                                    const std::function<bool(std::string_view stem)>& ours);
// The temporaries of the file at path, in its folder and in the folder of its write target.
std::int32_t removeStaleTemporaries(const std::string& path);

}  // namespace settings

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The page keeps its files in its storage as text: the recordings beside the table go there as
// one text of lines "<name> <base64 of the file>", and come back from it at the next visit.

// The recordings of folder as that text, in the order of their names, leaving out those that
// would take it past sizeMax (the storage's room is small and shared).
std::string packRecordings(const std::string& folder, std::size_t sizeMax);
// Writes the recordings of a packed text back into folder. The text is the page's storage, so it
// is read as untrusted: only a recording's name as the table keeps it is written, only base64
// is decoded, and no file grows past the recordings' size limit; a line that is none of these
// is left out. The number of files written.
std::int32_t unpackRecordings(std::string_view text, const std::string& folder);

// The page's room for the recordings: the storage of an origin holds some five million
// characters, and the settings and the table need little.
inline constexpr std::size_t kPackedRecordingsMax = 2 * 1024 * 1024;

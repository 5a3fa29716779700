#pragma once

#include <filesystem>

namespace assets {

// Writes every data file of the list (data_files.txt) into the folder, which must exist.
// True when every file was written.
bool writeAssetSet(const std::filesystem::path& folder);

}  // namespace assets

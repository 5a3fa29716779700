#pragma once

#include <filesystem>

namespace assets {

// Writes every picture, both sounds and both pieces of music of the game into the folder, which
// must exist. True when every file was written.
bool writeAssetSet(const std::filesystem::path& folder);

}  // namespace assets

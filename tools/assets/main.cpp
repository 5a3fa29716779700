// Makes the game's pictures and sound: zandor_assets <output folder>
#include <cstdio>
#include <filesystem>

#include "asset_set.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!assets::writeAssetSet(folder)) {
    std::fprintf(stderr, "could not write the game's files into %s\n", argv[1]);
    return 1;
  }
  return 0;
}

#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The file name of a screenshot taken at the given local time: zandor-YYYY-MM-DD-HHMMSS.png.
std::string screenshotName(const std::tm& localTime);

// Saves the 640x480 ARGB frame as a PNG in folder (made when missing) under the time's name,
// with -2, -3 ... added when a picture of that second is already there. The picture is written
// whole under a temporary name and flushed to the disk before it takes its own. The path
// written, or false with the reason in error.
bool saveScreenshot(const std::vector<std::uint32_t>& frame, const std::string& folder,
                    const std::tm& localTime, std::string& path, std::string& error);

// Removes the temporaries of screenshots that a killed run left in folder; the number removed.
std::int32_t removeStaleScreenshots(const std::string& folder);

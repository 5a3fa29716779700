#pragma once

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "platform/gamepad_keys.h"

namespace testsupport {

// A backend's map from its device's buttons to the usual layout reaches every named button of
// the layout exactly once; any number of the device's buttons may be Other.
inline testing::AssertionResult reachesEveryNamedButtonOnce(
    std::span<const platform::PadButton> mapped) {
  constexpr auto kNamed = static_cast<std::size_t>(platform::PadButton::Other);
  std::array<int, kNamed> reached{};
  for (const platform::PadButton button : mapped) {
    const auto index = static_cast<std::size_t>(button);
    if (index < kNamed) {
      ++reached[index];
    }
  }
  for (std::size_t index = 0; index < kNamed; ++index) {
    if (reached[index] != 1) {
      return testing::AssertionFailure()
             << "button " << index << " is reached " << reached[index] << " times";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace testsupport

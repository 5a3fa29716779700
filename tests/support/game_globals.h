#pragma once

#include <gtest/gtest.h>

#include "tests/support/game_reset.h"

namespace testsupport {

// The base of every fixture whose cases touch the game's globals: each case starts from them as
// the program starts and leaves them so.
class GlobalsTest : public ::testing::Test {
 protected:
  GlobalsTest() { resetGameGlobals(); }
  ~GlobalsTest() override { resetGameGlobals(); }
};

}  // namespace testsupport

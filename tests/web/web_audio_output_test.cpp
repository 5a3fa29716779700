/*
 * Checks that the audio output fills a pulled block from the callback given to start while it
 * runs, and with silence before and after.
 */
#include "platform/web/web_audio_output.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/scripted_page.h"

namespace {

TEST(WebAudioOutput, ThePagesPullsTakeTheMixersSamplesWhileItRuns) {
  webtest::ScriptedPage page;
  platform::WebAudioOutput output(page);
  std::vector<std::uint8_t> block(8, 0);
  output.pull(block.data(), block.size());
  EXPECT_EQ(block, std::vector<std::uint8_t>(8, platform::kSilence));

  ASSERT_TRUE(output.start([](std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<std::uint8_t>(i + 1);
    }
  }));
  // Only four samples are asked for, so the last four keep the 128 of silence that the first pull
  // wrote.
  output.pull(block.data(), 4);
  EXPECT_EQ(block, (std::vector<std::uint8_t>{1, 2, 3, 4, 128, 128, 128, 128}));

  output.stop();
  EXPECT_FALSE(output.running());
  output.pull(block.data(), block.size());
  EXPECT_EQ(block, std::vector<std::uint8_t>(8, platform::kSilence));
}

TEST(WebAudioOutput, WithoutWebAudioItDoesNotStartAndTheGameRunsSilent) {
  webtest::ScriptedPage page;
  page.hasWebAudio = false;
  platform::WebAudioOutput output(page);
  // A failed start is told by its return value and leaves the output not running.
  EXPECT_FALSE(output.start([](std::uint8_t*, std::size_t) {}));
  EXPECT_FALSE(output.running());
}

}  // namespace

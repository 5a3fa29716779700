// The whole game through the web backend's window, display and audio output, with the page a
// test plays: keys as the browser names them, clicks on a stage that holds the picture at twice
// its size, the page's focus, and the audio node's pulls. Built natively and, with emscripten,
// run under Node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/web/web_audio_output.h"
#include "platform/web/web_display.h"
#include "platform/web/web_window.h"
#include "tests/integration/whole_game.h"
#include "tests/support/game_globals.h"
#include "tests/support/scripted_page.h"

namespace {

struct BrowserKey {
  platform::VirtualKey key;
  const char* code;
  const char* typed;
};
constexpr BrowserKey kKeys[] = {
    {'A', "KeyA", "a"},
    {'H', "KeyH", "h"},
    {'N', "KeyN", "n"},
    {platform::kKeySpace, "Space", " "},
    {platform::kKeyEscape, "Escape", "Escape"},
    {platform::kKeyF1, "F1", "F1"},
};

// The stage: 1300 x 1000 CSS pixels, one device pixel each; the picture at twice its size.
constexpr double kStageWidth = 1300;
constexpr double kStageHeight = 1000;

class WebRig : public integration::GameRig {
 public:
  explicit WebRig(integration::Scenario& scenario) {
    picture_ = web_.layout(kStageWidth, kStageHeight, platform::ScaleMode::Integer);
    page_.onPoll = [this, &scenario](bool) { scenario.onIdle(*this); };
    capture.setNext(&display_);
    platform::setDisplayBackend(&capture);
    platform::setAudioOutput(&audio_);
  }
  ~WebRig() override {
    platform::setDisplayBackend(nullptr);
    platform::setAudioOutput(nullptr);
  }

  platform::Window& window() override { return web_; }
  void loseSurfaces() override { platform::reportSurfaceLoss(); }
  bool laserHeard() override {
    const std::string samples = testsupport::laserSamples();
    std::vector<std::uint8_t> pulled(samples.size());
    audio_.pull(pulled.data(), pulled.size());
    return std::string(pulled.begin(), pulled.end()) == samples;
  }
  void advanceTime(std::uint32_t ms) override { clock_.advance(ms); }

  const webtest::ScriptedPage& page() const { return page_; }
  // The canvas's pixel as the page got it, RGBA.
  std::uint32_t canvasAt(std::int32_t x, std::int32_t y) const {
    return display_.frame()[static_cast<std::size_t>(y) * platform::kScreenWidth +
                            static_cast<std::size_t>(x)];
  }

 protected:
  void giveKey(platform::VirtualKey key) override {
    for (const BrowserKey& k : kKeys) {
      if (k.key == key) {
        EXPECT_TRUE(web_.keyDown(platform::DomKey{k.code, k.typed})) << k.code;
        return;
      }
    }
    ADD_FAILURE() << "no browser key for " << key;
  }
  void giveMouseDown(std::int32_t x, std::int32_t y) override {
    web_.mouseButton(true, stageX(x), stageY(y));
  }
  void giveMouseUp(std::int32_t x, std::int32_t y) override {
    web_.mouseButton(false, stageX(x), stageY(y));
  }
  void giveFocus(bool focused) override {
    page_.isActive = focused;
    web_.activeChanged(focused);
  }
  void giveCloseRequest() override { web_.postMessage(platform::Message{platform::MessageClose}); }

 private:
  std::int32_t stageX(std::int32_t x) const { return picture_.x + 2 * x + 1; }
  std::int32_t stageY(std::int32_t y) const { return picture_.y + 2 * y + 1; }

  platform::FakeClock clock_{40000};
  webtest::ScriptedPage page_;
  platform::WebWindow web_{page_};
  platform::WebDisplay display_{page_};
  platform::WebAudioOutput audio_{page_};
  platform::PixelRect picture_;
};

// The game starts from its globals as a program does.
class WholeGameInTheBrowser : public testsupport::GlobalsTest {};

TEST_F(WholeGameInTheBrowser, FromTheLogosToQuittingOnTheStartMenu) {
  testsupport::TempDir dir;
  testsupport::writeGameFiles(dir);
  integration::Scenario scenario;
  WebRig rig(scenario);

  const std::int32_t exitCode = integration::playWholeGame(rig, scenario);

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(scenario.finished());
  integration::expectEverythingReleased(rig);
  // Every frame went to the canvas and gave the browser its paint.
  EXPECT_EQ(rig.page().framesShown, rig.capture.flips());
  EXPECT_EQ(rig.page().frameWaits, rig.capture.flips());
  // The last frame, the start menu, as the canvas holds it: the capture's index through the
  // palette, in the canvas's byte order.
  const platform::PaletteEntry& colour = rig.capture.palette()[rig.capture.indexAt(0, 0)];
  EXPECT_EQ(rig.canvasAt(0, 0), 0xFF000000u | std::uint32_t{colour.blue} << 16 |
                                    std::uint32_t{colour.green} << 8 | colour.red);
}

}  // namespace

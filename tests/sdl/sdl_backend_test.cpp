/*
 * Drives the SDL backend offscreen and checks both of its ends: the messages the game would get
 * for SDL events, and the pixels the window shows for palette frames. The fixture's start() must
 * run before anything is pushed or presented, since it builds the backend and window and empties
 * the queue. Events then go into SDL's own queue and drain() collects what they became. Display
 * tests present a TestFrame, read the window back as ARGB and compare it with colours computed
 * from the same frame. Time comes from a fake clock, so notes and pacing are stepped, not waited
 * for.
 */
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"
#include "screens/application_shell.h"
#include "tests/support/sdl_test_environment.h"

namespace {

using platform::Message;
using platform::MessageKind;

// The backend on the offscreen driver, with a window made by a procedure that records what is
// dispatched and leaves the rest to the default procedure, as the game's shell does.
class SdlBackendTest : public ::testing::Test {
 protected:
  // The presentation path as a player asks for it, in the environment.
  void start(bool windowed,
             platform::PresentationChoice presentation = platform::PresentationChoice::Texture) {
    // Set before the backend starts, and on each start, so that a value left in the environment by
    // an earlier test cannot choose the path for this one.
    setenv(platform::kPresentationVariable,
           presentation == platform::PresentationChoice::Surface ? "surface" : "texture", 1);
    std::string error;
    backend = platform::startSdlBackend(platform::startOptions(windowed), error);
    ASSERT_TRUE(backend) << error;
    ASSERT_TRUE(window().create(kWindowTitle,
                                [this](platform::Window& w, MessageKind kind, std::uint32_t first,
                                       std::uint32_t second) -> std::int32_t {
                                  // The kind is recorded before the default procedure runs.
                                  // Handling a close destroys the window, which dispatches a
                                  // destroy message from inside that call, so recording afterwards
                                  // would put the two in the wrong order.
                                  dispatched.push_back(kind);
                                  return w.defaultProcedure(kind, first, second);
                                }));
    window().show();
    drain();  // what showing the window brought
    // Tests compare the whole list of dispatched kinds, so whatever creating and showing the
    // window dispatched must not stay in it.
    dispatched.clear();
  }

  // Both shorthands go through the backend pointer, so they can be used only after start() and not
  // after the backend has been reset.
  platform::SdlWindow& window() { return backend->sdlWindow(); }
  SDL_Window* sdlWindow() { return backend->nativeWindow(); }

  // Every message waiting now.
  std::vector<Message> drain() {
    // Peeking decides whether to go on, so getMessage is asked only when something is waiting. The
    // messages are handed back without being dispatched, so a test that wants the window procedure
    // to run must call dispatchMessage itself.
    std::vector<Message> messages;
    Message m;
    while (window().peekMessage(m)) {
      window().getMessage(m);
      messages.push_back(m);
    }
    return messages;
  }

  // The drain lets the window take in its new size and throws away the messages the change caused,
  // so that a test counting messages afterwards sees only those from its own events.
  void resize(int width, int height) {
    SDL_SetWindowSize(sdlWindow(), width, height);
    drain();
  }

  // Puts a key event straight into SDL's queue, with the modifiers carried in the event itself, so
  // Alt+Q needs no Alt press before it. A repeat of 1 marks the auto-repeat of a held key. SDL
  // copies the event when it is pushed, so the local one may go out of scope.
  static void pushKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE,
                      Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = keycode;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }

  // The position is in window pixels, not game pixels; turning one into the other is what the
  // tests using this check.
  static void pushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }

  // The state field is derived from the event type, so a press and a release cannot disagree with
  // themselves.
  static void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  // As in the other push helpers, the window id stays zero from the initialisation, and the tests
  // count on the backend acting on such an event.
  static void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
  }

  // For events that say all they have to say by their type, such as a quit or a render reset.
  static void pushPlain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }

  // Members are destroyed in reverse order, so the environment and the clock declared above the
  // backend outlive it. Moving them below it would end them while the backend still exists.
  sdltest::SdlTestEnvironment environment;
  platform::FakeClock clock;  // presentation's pacing sleeps on it
  std::unique_ptr<platform::SdlBackend> backend;
  std::vector<MessageKind> dispatched;
};

// The presentation tests run on both paths: a renderer's texture, and the window's surface.
class SdlPresentationTest : public SdlBackendTest,
                            public ::testing::WithParamInterface<platform::PresentationChoice> {
 protected:
  // Hides the base start() so that every test of this fixture runs on the path of its parameter.
  // The path in use is checked as well, because a backend that fell back to the other one would
  // otherwise pass these tests without exercising the path they name.
  void start(bool windowed) {
    SdlBackendTest::start(windowed, GetParam());
    ASSERT_EQ(backend->sdlDisplay().presentation(),
              GetParam() == platform::PresentationChoice::Surface
                  ? platform::Presentation::Surface
                  : platform::Presentation::Texture);
  }
};

// Each TEST_P below is run twice, once for each value listed here.
INSTANTIATE_TEST_SUITE_P(BothPaths, SdlPresentationTest,
                         ::testing::Values(platform::PresentationChoice::Texture,
                                           platform::PresentationChoice::Surface),
                         [](const ::testing::TestParamInfo<platform::PresentationChoice>& param) {
                           // The returned word becomes the end of the test's name, where
                           // GoogleTest accepts only letters, digits and underscores.
                           return param.param == platform::PresentationChoice::Surface ? "Surface"
                                                                                       : "Texture";
                         });

TEST_F(SdlBackendTest, TheWindowIsTitledAndFullScreenOnTheDesktopByDefault) {
  start(false);
  EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow()), "Zandor: Velmarch");
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow());
  // The desktop full-screen value is made of more than one bit and includes the plain full-screen
  // bit, so the masked flags are compared with the whole value. A test for non-zero would also
  // accept exclusive full screen.
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  EXPECT_NE(flags & SDL_WINDOW_SHOWN, 0u);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlBackendTest, TheWindowOptionGivesAResizableWindowFittingTheScreen) {
  start(true);
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow());
  // Desktop full screen contains this bit too, so a zero here rules out both kinds of full screen.
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN, 0u);
  EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  // The expected size is computed from the usable bounds, which leave out areas the desktop
  // reserves, so the test holds whatever size the offscreen display has.
  const platform::PixelSize expected = platform::windowedSize({usable.w, usable.h});
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdlWindow(), &width, &height);
  EXPECT_EQ(width, expected.width);
  EXPECT_EQ(height, expected.height);
}

TEST_F(SdlBackendTest, EveryKeyButTheSystemsArrivesAsItsVirtualKeyCodeRepeatsMarked) {
  start(false);
  pushKey(SDLK_n, SDL_SCANCODE_N);
  pushKey(SDLK_n, SDL_SCANCODE_N, KMOD_NONE, 1);  // auto-repeat
  pushKey(SDLK_n, SDL_SCANCODE_N, KMOD_NONE, 0, SDL_KEYUP);
  pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  // Alt alone, Alt+Q and Alt+F4 are the system's keys and must give no message. Eleven events are
  // pushed and these three vanish, which leaves the eight expected below.
  pushKey(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  pushKey(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT);
  pushKey(SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT);
  pushKey(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 1);
  pushKey(SDLK_F1, SDL_SCANCODE_F1);
  // Shift changes nothing: the message carries the code 'Q', the same as for the unshifted key,
  // while the n key above arrives as 'N'.
  pushKey(SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT);
  // A key with no virtual key code of its own still arrives, as kKeyOther, so that the game can
  // notice that some key was pressed.
  pushKey(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY);
  const std::vector<Message> messages = drain();
  constexpr std::uint32_t kRepeat = platform::kKeyRepeatBit;
  const std::vector<Message> expected{
      {platform::MessageKeyDown, 'N', 0},      {platform::MessageKeyDown, 'N', kRepeat},
      {platform::MessageKeyUp, 'N', 0},        {platform::MessageKeyDown, 27, 0},
      {platform::MessageKeyDown, 38, kRepeat}, {platform::MessageKeyDown, 112, 0},
      {platform::MessageKeyDown, 'Q', 0},      {platform::MessageKeyDown, platform::kKeyOther, 0}};
  // Stops here when the counts differ, since the loop below indexes both lists by the expected
  // length.
  ASSERT_EQ(messages.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(messages[i].kind, expected[i].kind) << i;
    EXPECT_EQ(messages[i].firstParam, expected[i].firstParam) << i;
    EXPECT_EQ(messages[i].secondParam, expected[i].secondParam) << i;
  }
}

TEST_F(SdlBackendTest, AltEnterSwitchesBetweenWindowAndFullScreenAndReachesTheGameAsNothing) {
  start(false);
  ASSERT_TRUE(window().fullScreen());
  // The switch itself may move the pointer over the window (SDL 2.32 says so); no key reaches
  // the game.
  const auto noKeyDown = [this] {
    const std::vector<Message> messages = drain();
    return std::none_of(messages.begin(), messages.end(),
                        [](const Message& m) { return m.kind == platform::MessageKeyDown; });
  };
  pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(noKeyDown());
  EXPECT_FALSE(window().fullScreen());
  pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 1);  // held: no flicker
  EXPECT_TRUE(noKeyDown());
  EXPECT_FALSE(window().fullScreen());
  // The keypad's Enter and the right Alt key must work the same way as the main Enter with the
  // left Alt.
  pushKey(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT);
  EXPECT_TRUE(noKeyDown());
  EXPECT_TRUE(window().fullScreen());
}

TEST_F(SdlBackendTest, FullScreenCoversTheDisplayAndTheWindowComesBackAtItsSize) {
  start(true);
  // A size set by hand, so that the return from full screen is shown to restore the size the
  // window last had and not the one it started with.
  resize(1000, 750);
  pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  drain();
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdlWindow(), &width, &height);
  EXPECT_EQ(width, bounds.w);
  EXPECT_EQ(height, bounds.h);
  // The choice is tracked apart from the size: it turns true with the switch to full screen and
  // false again with the switch back.
  EXPECT_TRUE(window().fullScreenChosen());
  pushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  drain();
  SDL_GetWindowSize(sdlWindow(), &width, &height);
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(height, 750);
  EXPECT_EQ(window().windowedSize().width, 1000);
  EXPECT_EQ(window().windowedSize().height, 750);
  EXPECT_FALSE(window().fullScreenChosen());
}

// Counts the shell's keys and how often the window looked for input.
class ShellRecord : public platform::ShellHooks {
 public:
  void shellKey(platform::ShellKey key) override { keys.push_back(key); }
  // Called by the window while it looks for messages, so the count grows as drain() runs.
  void onLookForInput() override { ++looks; }
  std::vector<platform::ShellKey> keys;
  int looks = 0;
};

TEST_F(SdlBackendTest, TheShellsKeysGoToTheShellNotToTheGame) {
  start(true);
  ShellRecord shell;
  // The window keeps a pointer to this local object, so the hooks are taken out again at the end
  // of the test, before the object goes away.
  window().setShellHooks(&shell);
  pushKey(SDLK_MINUS, SDL_SCANCODE_MINUS);
  pushKey(SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, 1);  // the volume keys repeat
  pushKey(SDLK_F12, SDL_SCANCODE_F12);
  pushKey(SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 1);  // a held F12 takes one picture
  pushKey(SDLK_F9, SDL_SCANCODE_F9);
  // Six events are pushed and five keys are expected: the repeated minus counts as a second step,
  // while the repeated F12 is dropped.
  pushKey(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NUM);
  EXPECT_TRUE(drain().empty());
  using platform::ShellKey;
  EXPECT_EQ(shell.keys,
            (std::vector<ShellKey>{ShellKey::VolumeDown, ShellKey::VolumeDown, ShellKey::Screenshot,
                                   ShellKey::Mute, ShellKey::VolumeUp}));
  // Only that it looked at all is checked, as the number of looks depends on how often drain() has
  // to peek.
  EXPECT_GT(shell.looks, 0);
  window().setShellHooks(nullptr);
}

TEST_P(SdlPresentationTest, MousePositionsArriveInGamePixelsClampedOverTheBorders) {
  // At 800x600 the picture is shown at scale 1 with borders of (800 - 640) / 2 = 80 and (600 -
  // 480) / 2 = 60. Window position (790, 300) is therefore 710 across and 240 down, and 710 is
  // clamped to 639. At 1280x960 the scale is 2, so (641, 481) halves to (320, 240).
  start(true);
  struct Case {
    int width;
    int height;
    int x;
    int y;
    std::int32_t gameX;
    std::int32_t gameY;
  };
  const Case cases[] = {
      {1280, 960, 641, 481, 320, 240}, {1280, 960, 1279, 959, 639, 479},
      {800, 600, 10, 10, 0, 0},        {800, 600, 80, 60, 0, 0},
      {800, 600, 790, 300, 639, 240},  {1024, 768, 192 + 5, 144 + 7, 5, 7},
      {1024, 768, 500, 700, 308, 479}, {640, 480, 639, 0, 639, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
    resize(c.width, c.height);
    pushMotion(c.x, c.y);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, c.x, c.y);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, c.x, c.y);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y);
    const std::vector<Message> messages = drain();
    // Five events go in and three messages come out, since the right button gives the game
    // nothing. The count is asserted because the lines below index the list.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].kind, platform::MessageMouseMove);
    EXPECT_EQ(messages[1].kind, platform::MessageLeftButtonDown);
    EXPECT_EQ(messages[2].kind, platform::MessageLeftButtonUp);
    for (const Message& m : messages) {
      EXPECT_EQ(m.secondParam, platform::packPosition(c.gameX, c.gameY));
    }
  }
}

TEST_P(SdlPresentationTest, PuttingTheCursorOnAGamePixelReportsAMoveToThatPixel) {
  start(true);
  resize(800, 600);
  // The argument is a game pixel. In an 800x600 window (639, 240) lies at window position (719,
  // 300), so the message shows the way there and the way back agreeing, at the picture's last
  // column.
  window().setCursorPos(639, 240);
  const std::vector<Message> messages = drain();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, platform::MessageMouseMove);
  EXPECT_EQ(messages[0].secondParam, platform::packPosition(639, 240));
}

TEST_F(SdlBackendTest, TheCursorShowsWhileItsDisplayCountIsZeroOrMore) {
  start(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // The count starts at 0 and each call returns its new value. Two hides take it to -2, so the
  // first show brings only -1 and the cursor stays hidden until the second show reaches 0.
  EXPECT_EQ(window().showCursor(false), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(window().showCursor(false), -2);
  EXPECT_EQ(window().showCursor(true), -1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  EXPECT_EQ(window().showCursor(true), 0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlBackendTest, FocusGainedAndLostArriveAsTheActivationMessage) {
  start(false);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  const std::vector<Message> messages = drain();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, platform::MessageActivateApp);
  // The first parameter tells the two apart: 0 for focus lost, 1 for focus gained.
  EXPECT_EQ(messages[0].firstParam, 0u);
  EXPECT_EQ(messages[1].kind, platform::MessageActivateApp);
  EXPECT_EQ(messages[1].firstParam, 1u);
}

TEST_F(SdlBackendTest, ClosingTheWindowDestroysItThroughTheDefaultProcedure) {
  // Both ways of closing must lead to the same close message. Each round builds a backend of its
  // own, because the window is gone at the end of the round.
  for (bool byWindowManager : {false, true}) {
    SCOPED_TRACE(byWindowManager ? "window close" : "quit event");
    start(false);
    if (byWindowManager) {
      pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    } else {
      pushPlain(SDL_QUIT);
    }
    Message m;
    ASSERT_TRUE(window().getMessage(m));
    EXPECT_EQ(m.kind, platform::MessageClose);
    // The message must be dispatched by hand, since getMessage only fetches it. The default
    // procedure then destroys the window, which sends the destroy message to the same procedure.
    window().dispatchMessage(m);
    EXPECT_FALSE(window().exists());
    EXPECT_EQ(dispatched,
              (std::vector<MessageKind>{platform::MessageClose, platform::MessageDestroy}));
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow()) & SDL_WINDOW_SHOWN, 0u);

    // Input after the destruction reaches no one.
    pushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    pushPlain(SDL_QUIT);
    EXPECT_TRUE(drain().empty());
    // The backend is ended before the next round starts another, and the recorded kinds are
    // cleared so that the next comparison starts from an empty list.
    backend.reset();
    dispatched.clear();
  }
}

TEST_F(SdlBackendTest, RenderResetsAndMinimisingTheFullScreenGameLoseTheSurfaces) {
  int losses = 0;
  // The handler is global and refers to the local counter, so it must be withdrawn before this
  // test returns.
  platform::setSurfaceLossHandler([&losses] { ++losses; });
  start(false);
  pushPlain(SDL_RENDER_TARGETS_RESET);
  drain();
  EXPECT_EQ(losses, 1);
  pushPlain(SDL_RENDER_DEVICE_RESET);
  drain();
  EXPECT_EQ(losses, 2);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  drain();
  EXPECT_EQ(losses, 3);
  // Leaves full screen through SDL itself. Minimising the window after that must not count as a
  // loss, so the total stays at 3.
  SDL_SetWindowFullscreen(sdlWindow(), 0);
  drain();
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  drain();
  EXPECT_EQ(losses, 3);
  platform::setSurfaceLossHandler(nullptr);
}

// A frame of palette indices and a palette in which every index has a colour of its own.
struct TestFrame {
  static constexpr std::int32_t kPitch = 704;  // wider than a row, as surfaces may be
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kPitch * 480, 0);
  platform::Palette palette{};

  TestFrame() {
    // Red alone already differs for every index, so a wrong index cannot show the right colour.
    // Index 36, for example, is red 36, green 219 and blue 19.
    for (std::size_t i = 0; i < palette.size(); ++i) {
      palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                    static_cast<std::uint8_t>(i / 2 + 1), 0};
    }
    // Neighbouring pixels differ by 1 across and by 3 down, so a picture shifted by a pixel or a
    // row shows up as wrong. Pixel (320, 240) gets (320 + 720) % 251 = 36. The bytes past column
    // 640 in each row stay 0 and are not part of the picture.
    for (std::int32_t y = 0; y < 480; ++y) {
      for (std::int32_t x = 0; x < 640; ++x) {
        pixels[static_cast<std::size_t>(y * kPitch + x)] =
            static_cast<std::uint8_t>((x + 3 * y) % 251);
      }
    }
  }
  // Gives the colour as opaque ARGB, the form readBack returns, so the two can be compared
  // directly.
  std::uint32_t colourAt(std::int32_t x, std::int32_t y) const {
    const platform::PaletteEntry& e = palette[pixels[static_cast<std::size_t>(y * kPitch + x)]];
    return 0xFF000000u | std::uint32_t{e.red} << 16 | std::uint32_t{e.green} << 8 | e.blue;
  }
};

// What the window shows, as ARGB rows: read from the renderer, or from the window's surface.
std::vector<std::uint32_t> readBack(const platform::SdlDisplay& display, int width, int height) {
  // The caller must pass the window's present size: reading the renderer with no rectangle copies
  // its whole area into this buffer.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
  if (display.renderer() != nullptr) {
    // The checks here are EXPECT, not ASSERT, because a fatal GoogleTest assertion can be used
    // only in a function that returns nothing.
    EXPECT_EQ(SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                   out.data(), width * 4),
              0)
        << SDL_GetError();
    return out;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(display.nativeWindow());
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  // Converting with a size larger than the surface would read past its pixels, so a mismatch fails
  // the test and returns the zeroed buffer.
  if (surface == nullptr || surface->w != width || surface->h != height) {
    ADD_FAILURE() << "the window's surface is not " << width << "x" << height;
    return out;
  }
  EXPECT_EQ(SDL_ConvertPixels(width, height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_ARGB8888, out.data(), width * 4),
            0)
      << SDL_GetError();
  for (std::uint32_t& pixel : out) {
    pixel |= 0xFF000000u;  // the window's surface keeps no alpha
  }
  return out;
}

TEST_P(SdlPresentationTest, APresentedFrameShowsThroughItsPaletteScaledBetweenBlackBorders) {
  start(true);
  const TestFrame frame;
  struct Case {
    int width;
    int height;
    int left;
    int top;
    int scale;
  };
  // One case has borders at scale 1, one fills the window exactly, and one has both: at 1400x1000
  // the doubled picture is 1280x960, which leaves 60 at each side and 20 above and below.
  for (const Case& c :
       {Case{800, 600, 80, 60, 1}, Case{1280, 960, 0, 0, 2}, Case{1400, 1000, 60, 20, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    resize(c.width, c.height);
    backend->sdlDisplay().present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
    const std::vector<std::uint32_t> shown = readBack(backend->sdlDisplay(), c.width, c.height);
    const auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y * c.width + x)]; };
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 0}, std::pair{17, 33},
                               std::pair{320, 240}, std::pair{639, 479}}) {
      // Every window pixel of the scaled block is checked. At scale 2, game pixel (17, 33) covers
      // the four window pixels from (left + 34, top + 66).
      for (int dy = 0; dy < c.scale; ++dy) {
        for (int dx = 0; dx < c.scale; ++dx) {
          ASSERT_EQ(at(c.left + x * c.scale + dx, c.top + y * c.scale + dy), frame.colourAt(x, y))
              << x << "," << y;
        }
      }
    }
    if (c.left > 0) {
      // The nearest column outside the picture on the left and the last column of the window on
      // the right. The alpha byte is masked off, since only the colour matters here.
      EXPECT_EQ(at(c.left - 1, c.height / 2) & 0xFFFFFFu, 0u);
      EXPECT_EQ(at(c.width - 1, c.height / 2) & 0xFFFFFFu, 0u);
    }
    if (c.top > 0) {
      EXPECT_EQ(at(c.width / 2, c.top - 1) & 0xFFFFFFu, 0u);
      EXPECT_EQ(at(c.width / 2, c.height - 1) & 0xFFFFFFu, 0u);
    }
  }
}

TEST_P(SdlPresentationTest, PresentingNeverRunsFasterThanAboutSixtyFramesASecond) {
  start(false);
  const std::int32_t cap = backend->sdlDisplay().pacer().frameRate();
  EXPECT_LE(cap, platform::kVsyncSafetyFrameRate);
  const TestFrame frame;
  const std::uint32_t begin = clock.now();
  // The bound is inclusive, so cap + 1 frames are presented with cap gaps between them.
  for (int i = 0; i <= cap; ++i) {
    backend->sdlDisplay().present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  }
  EXPECT_GE(clock.now() - begin, 999u);  // cap periods, each at least 1000 / cap ms
}

TEST_F(SdlBackendTest, TheBackendWithdrawsItsRegistrationsWhenItEnds) {
  start(false);
  // Both are registered by hand so that there is something to withdraw; ending the backend must
  // leave no pointer to its display or audio behind.
  platform::setDisplayBackend(&backend->display());
  platform::setAudioOutput(&backend->audio());
  backend.reset();
  EXPECT_EQ(platform::displayBackend(), nullptr);
  EXPECT_EQ(platform::audioOutput(), nullptr);
}

TEST_P(SdlPresentationTest, ANoteStandsOverThePictureForItsTimeOnly) {
  start(true);
  resize(1280, 960);
  const TestFrame frame;
  platform::SdlDisplay& display = backend->sdlDisplay();
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  platform::NotePicture note;
  note.width = 20;
  note.height = 10;
  // One colour for each of the 20 * 10 pixels.
  note.pixels.assign(200, 0xFF00FF00u);
  display.showNote(note, 1000);
  // Centred near the bottom, scaled as the picture is: game pixel (320, 450) is under it.
  EXPECT_EQ(readBack(display, 1280, 960)[static_cast<std::size_t>(900 * 1280 + 640)], 0xFF00FF00u);
  // The clock has not moved since the note was shown, so its whole time is left.
  EXPECT_EQ(display.noteEndsIn(clock.now()), 1000u);
  // The frame kept for screenshots has no note on it.
  EXPECT_EQ(display.lastFrame()[static_cast<std::size_t>(450 * 640 + 320)],
            frame.colourAt(320, 450));
  // One millisecond before the end the note must still stand. The drain matters, as it is while
  // looking for input that the window notices the time has passed.
  clock.advance(999);
  drain();
  EXPECT_TRUE(display.noteShown());
  clock.advance(1);
  drain();
  EXPECT_FALSE(display.noteShown());
  // No frame was presented since the note ended, so the picture under it has to come back from
  // what the display kept.
  EXPECT_EQ(readBack(display, 1280, 960)[static_cast<std::size_t>(900 * 1280 + 640)],
            frame.colourAt(320, 450));
}

TEST_P(SdlPresentationTest, EachFrameInTurnIsShownWholeWhateverChangedSinceTheLast) {
  start(true);
  resize(1280, 960);
  platform::SdlDisplay& display = backend->sdlDisplay();
  TestFrame frame;
  const auto shownExactly = [&] {
    const std::vector<std::uint32_t> shown = readBack(display, 1280, 960);
    std::int32_t wrong = 0;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 1280; ++x) {
        // The picture is exactly doubled, so window pixel (x, y) shows game pixel (x / 2, y / 2).
        // Wrong pixels are counted, which gives one failure instead of one for each pixel.
        wrong += shown[static_cast<std::size_t>(y * 1280 + x)] != frame.colourAt(x / 2, y / 2);
      }
    }
    return wrong;
  };
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(shownExactly(), 0);
  // A few pixels, a whole row, then the same frame again.
  frame.pixels[0] ^= 1;
  // The first and the last pixel of the picture are changed, where a search for changed areas is
  // most easily off by one. Indices go up to 250, and flipping these low bits keeps them within a
  // byte.
  frame.pixels[static_cast<std::size_t>(479 * TestFrame::kPitch + 639)] ^= 3;
  for (std::int32_t x = 0; x < 640; ++x) {
    frame.pixels[static_cast<std::size_t>(200 * TestFrame::kPitch + x)] ^= 5;
  }
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(shownExactly(), 0);
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(shownExactly(), 0);
  // New colours for the same indices.
  for (platform::PaletteEntry& entry : frame.palette) {
    // Flipping the top bit changes every red by 128 and keeps all colours distinct. The index
    // bytes stay as they were, so a display that compared only those would go on showing the old
    // colours.
    entry.red = static_cast<std::uint8_t>(entry.red ^ 0x80);
  }
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(shownExactly(), 0);
  // A note over one frame, gone with its time, and the next frame unchanged under where it was.
  platform::NotePicture note;
  note.width = 100;
  note.height = 30;
  // Black with an alpha of 0xE0, not fully opaque, for each of the 100 * 30 pixels.
  note.pixels.assign(3000, 0xE0000000u);
  display.showNote(note, 10);
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  clock.advance(10);
  drain();
  ASSERT_FALSE(display.noteShown());
  // The frame equals the one before it, but the window had the note drawn over it in between.
  // Skipping everything as unchanged would be right only if the place under the note had been
  // restored.
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(shownExactly(), 0);
}

TEST_P(SdlPresentationTest, TheFrameKeptForScreenshotsIsTheGamesOwnWithoutTheNote) {
  start(true);
  resize(1280, 960);
  const TestFrame frame;
  platform::SdlDisplay& display = backend->sdlDisplay();
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  platform::NotePicture note;
  note.width = 64;
  note.height = 16;
  note.pixels.assign(64 * 16, 0xFFFFFFFFu);
  display.showNote(note, 1000);
  const std::vector<std::uint32_t>& kept = display.lastFrame();
  // The kept frame has rows of exactly 640 pixels with no padding, unlike the frame passed in, so
  // it is indexed with 640 and not with kPitch.
  ASSERT_EQ(kept.size(), 640u * 480u);
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < 480; ++y) {
    for (std::int32_t x = 0; x < 640; ++x) {
      wrong += kept[static_cast<std::size_t>(y * 640 + x)] != frame.colourAt(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The plain rule for the whole window: black outside the picture's place, and inside it each
// window pixel the colour of the game pixel under its middle.
std::int32_t pixelsNotAsShown(const std::vector<std::uint32_t>& shown, const TestFrame& frame,
                              int width, int height, platform::ScaleMode mode) {
  // The picture's place comes from the same function the display's rules are expressed in, so the
  // comparison covers every scale mode. Inside it, offset 641 of a 1280 wide picture has its
  // middle at 641.5, which is 320.75 in game pixels and so pixel 320.
  const platform::PixelRect picture = platform::pictureRect({width, height}, mode);
  std::int32_t wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= picture.x && x < picture.x + picture.width && y >= picture.y &&
                          y < picture.y + picture.height;
      const std::uint32_t expected =
          inside ? frame.colourAt(platform::nearestSource(x - picture.x, picture.width, 640),
                                  platform::nearestSource(y - picture.y, picture.height, 480))
                 : 0xFF000000u;
      wrong += shown[static_cast<std::size_t>(y * width + x)] != expected ? 1 : 0;
    }
  }
  return wrong;
}

TEST_F(SdlBackendTest, TheWindowsSurfaceShowsEveryPixelAtEverySizeAndScaleMode) {
  start(true, platform::PresentationChoice::Surface);
  const TestFrame frame;
  platform::SdlDisplay& display = backend->sdlDisplay();
  struct Case {
    int width;
    int height;
    platform::ScaleMode mode;
  };
  // The sizes cover an exact double, borders at scale 1, and odd sizes that cannot be split
  // evenly: 1921 - 1280 leaves 641 for two sides. The last is smaller than the game's own 640x480,
  // so no whole multiple fits.
  for (const Case& c :
       {Case{1280, 960, platform::ScaleMode::Integer},
        Case{1000, 700, platform::ScaleMode::Integer}, Case{1000, 700, platform::ScaleMode::Fill},
        Case{1921, 1081, platform::ScaleMode::Fill}, Case{1921, 1081, platform::ScaleMode::Integer},
        Case{500, 420, platform::ScaleMode::Integer}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height
                                      << (c.mode == platform::ScaleMode::Fill ? " fill" : ""));
    display.setScaleMode(c.mode);
    resize(c.width, c.height);
    display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
    EXPECT_EQ(
        pixelsNotAsShown(readBack(display, c.width, c.height), frame, c.width, c.height, c.mode),
        0);
  }
}

// Through a renderer, filling is sharp: the frame at the largest whole multiple that fits, then
// scaled smoothly the rest of the way, so a flat area keeps its colour and an edge between two
// game pixels is softened over an output pixel or two; whole multiples stay crisp.
TEST_F(SdlBackendTest, ARenderersFillIsCrispAtTheWholeMultipleAndSmoothTheRestOfTheWay) {
  start(true, platform::PresentationChoice::Texture);
  TestFrame frame;
  // Two flat halves meet at column 320, so every row has exactly one edge, and the pixels of
  // neither colour in a row measure how wide that edge has been softened.
  for (std::int32_t y = 0; y < 480; ++y) {
    for (std::int32_t x = 0; x < 640; ++x) {
      frame.pixels[static_cast<std::size_t>(y * TestFrame::kPitch + x)] = x < 320 ? 10 : 200;
    }
  }
  const std::uint32_t left = frame.colourAt(0, 0);
  const std::uint32_t right = frame.colourAt(639, 0);
  platform::SdlDisplay& display = backend->sdlDisplay();
  struct Case {
    int width;
    int height;
    platform::ScaleMode mode;
    bool softened;
  };
  // At 1000x700 and 1500x1000 the largest whole multiples are 1 and 2, and neither fills the
  // window, so a smooth step remains. At 1280x960 the multiple 2 fills it exactly and nothing is
  // left to soften.
  for (const Case& c : {Case{1000, 700, platform::ScaleMode::Fill, true},
                        Case{1500, 1000, platform::ScaleMode::Fill, true},
                        Case{1280, 960, platform::ScaleMode::Fill, false},
                        Case{1000, 700, platform::ScaleMode::Integer, false}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height
                                      << (c.mode == platform::ScaleMode::Fill ? " fill" : ""));
    display.setScaleMode(c.mode);
    resize(c.width, c.height);
    display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
    const std::vector<std::uint32_t> shown = readBack(display, c.width, c.height);
    const platform::PixelRect picture = platform::pictureRect({c.width, c.height}, c.mode);
    const std::size_t row = static_cast<std::size_t>(picture.y + picture.height / 2) * c.width;
    int between = 0;
    for (int x = picture.x; x < picture.x + picture.width; ++x) {
      const std::uint32_t pixel = shown[row + static_cast<std::size_t>(x)];
      between += pixel != left && pixel != right ? 1 : 0;
    }
    // A quarter and three quarters of the way across are far from the edge, so the colours there
    // must be exact even when the picture is smoothed.
    EXPECT_EQ(shown[row + static_cast<std::size_t>(picture.x + picture.width / 4)], left);
    EXPECT_EQ(shown[row + static_cast<std::size_t>(picture.x + 3 * picture.width / 4)], right);
    if (c.softened) {
      EXPECT_GE(between, 1);
      EXPECT_LE(between, 3);
    } else {
      EXPECT_EQ(between, 0);
    }
  }
}

TEST_F(SdlBackendTest, TheWindowsSurfaceHasItsBordersDrawnOnlyWhenItIsNew) {
  start(true, platform::PresentationChoice::Surface);
  resize(1400, 1000);
  const TestFrame frame;
  platform::SdlDisplay& display = backend->sdlDisplay();
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow());
  ASSERT_NE(surface, nullptr);
  // A mark on the border stays through frames: the frames draw the picture's place only.
  const SDL_Rect mark{10, 10, 4, 4};
  // At 1400x1000 the borders are 60 wide and 20 high, so the mark at (10, 10) lies wholly outside
  // the picture.
  SDL_FillRect(surface, &mark, SDL_MapRGB(surface->format, 255, 0, 0));
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(readBack(display, 1400, 1000)[10 * 1400 + 10], 0xFFFF0000u);
  // A new size brings a new surface, which is drawn whole.
  resize(1300, 1000);
  // At 1300x1000 the side borders are only 10 wide, but the top one is still 20 high, so rows 10
  // to 13 of the mark would again be border.
  display.present(frame.pixels.data(), TestFrame::kPitch, frame.palette);
  EXPECT_EQ(pixelsNotAsShown(readBack(display, 1300, 1000), frame, 1300, 1000,
                             platform::ScaleMode::Integer),
            0);
  // And so is the window after it asks for everything again (uncovered, switched).
  surface = SDL_GetWindowSurface(sdlWindow());
  // The surface was fetched again just above because SDL's earlier one is no longer valid once the
  // window has changed size.
  SDL_FillRect(surface, &mark, SDL_MapRGB(surface->format, 255, 0, 0));
  // No frame is presented after the mark is made, so black at its place can come only from the
  // refresh drawing the borders again.
  display.refresh();
  EXPECT_EQ(readBack(display, 1300, 1000)[10 * 1300 + 10], 0xFF000000u);
}

TEST(SdlPresentationChoice, OpenGlDrawnByTheProcessorIsToldByItsRendererString) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case& c : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Mesa X11 swrast", true},
           Case{"Software Rasterizer", true},
           Case{"LLVMPIPE", true},
           Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)",
                false},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
           Case{"virgl", false},
           Case{"", false},
       }) {
    // Case must not matter, as the upper-case entry shows. The word LLVM alone must not decide it
    // either, because a hardware driver's string can name it too. An empty string counts as
    // hardware.
    EXPECT_EQ(platform::namesSoftwareRasteriser(c.renderer), c.software) << c.renderer;
  }
}

TEST(SdlPresentationChoice, ThePlayerAsksForAPathByName) {
  struct Case {
    const char* value;
    platform::PresentationChoice choice;
  };
  // Only the two exact names choose a path. An empty value, an unknown word and an unset variable,
  // written here as a null pointer, all leave the choice to the machine.
  for (const Case& c : {Case{"texture", platform::PresentationChoice::Texture},
                        Case{"surface", platform::PresentationChoice::Surface},
                        Case{"", platform::PresentationChoice::ByMachine},
                        Case{"gpu", platform::PresentationChoice::ByMachine},
                        Case{nullptr, platform::PresentationChoice::ByMachine}}) {
    if (c.value != nullptr) {
      setenv(platform::kPresentationVariable, c.value, 1);
    } else {
      unsetenv(platform::kPresentationVariable);
    }
    EXPECT_EQ(platform::presentationAsked(), c.choice) << (c.value ? c.value : "unset");
  }
  // Leaves the variable unset for whatever runs next in this process, whichever case stands last
  // in the list.
  unsetenv(platform::kPresentationVariable);
}

}  // namespace

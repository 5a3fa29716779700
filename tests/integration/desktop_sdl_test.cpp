// The player's shell on the SDL backend, through the session the entry point runs: game
// controllers plugged in and out, Alt+Enter, the volume keys, F12, the score note, and a second
// start that finds the settings the first one kept.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/command_line.h"
#include "desktop/session.h"
#include "platform/clock.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_window.h"
#include "screens/controller_buttons.h"
#include "tests/integration/scripted_sdl_window.h"
#include "tests/integration/whole_game.h"
#include "tests/support/game_globals.h"
#include "tests/support/sdl_test_environment.h"

namespace {

// The user's folders in a temporary place for the time of a case.
class UserFolders {
 public:
  // Points the three folder variables into the temporary folder and keeps their old values. Each
  // value is copied into a string before setenv runs, because the pointer from getenv may not
  // survive the change. An empty optional records that a variable was not set, which differs from
  // being set to nothing.
  UserFolders() {
    for (const auto& [name, sub] : kFolders) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::setenv(name, (dir_.path() / sub).string().c_str(), 1);
    }
  }
  // Puts the environment back. Entry i of saved_ belongs to entry i of kFolders, as the
  // constructor filled it in that order, and a variable that was not set before is removed rather
  // than left empty.
  ~UserFolders() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kFolders[i].first, saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kFolders[i].first);
      }
    }
  }
  std::filesystem::path pictures() const { return dir_.path() / "pictures" / "zandor-velmarch"; }
  std::string settingsFile() const {
    return (dir_.path() / "config" / "zandor-velmarch" / "settings.ini").string();
  }
  std::string bestScoresFile() const {
    return (dir_.path() / "data" / "zandor-velmarch" / "best-scores").string();
  }
  // Gives the session the same paths that the tests look in afterwards, so a screenshot is found
  // under pictures().
  Comforts::Folders folders() const {
    return {pictures().string(), bestScoresFile(), "", "pilot", ""};
  }

 private:
  static constexpr std::pair<const char*, const char*> kFolders[] = {
      {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_PICTURES_DIR", "pictures"}};
  testsupport::TempDir dir_;
  std::vector<std::optional<std::string>> saved_;
};

// A game controller that needs no device: SDL's virtual joystick of the controller type.
class VirtualController {
 public:
  // Attaching returns a device index, or a negative number on failure; then joystick_ stays null
  // and attached() reports it. SDL's joystick subsystem must already be running, so a controller
  // is made only after the rig has started the backend.
  VirtualController() {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&description);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  }
  ~VirtualController() { unplug(); }
  // The destructor closes the joystick, so a copy would close the same handle a second time.
  VirtualController(const VirtualController&) = delete;
  VirtualController& operator=(const VirtualController&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  // SDL applies a virtual button or axis value at its next joystick update, so the game sees it
  // when it next handles events, not during this call.
  void press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_PRESSED);
  }
  void release(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, SDL_RELEASED);
  }
  void tilt(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  // Does nothing when called again, so the destructor can follow an explicit unplug. Detaching
  // needs a device index, and indexes shift as controllers come and go. The lasting instance id is
  // therefore read before the handle is closed and then looked up among the devices present.
  void unplug() {
    if (joystick_ == nullptr) {
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) {
        SDL_JoystickDetachVirtual(index);
        return;
      }
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// Queues a key press without a matching release. SDL copies the event into its queue, so a local
// variable is enough.
void pushKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// One run of the game as the entry point makes it, with the session's settings and comforts,
// driven by a scenario; every press counts as input for the scenario's pacing.
class ComfortsRig : public integration::GameRig {
 public:
  ComfortsRig(integration::Scenario& scenario, const UserFolders& folders,
              const CommandLine& commandLine)
      : session_(commandLine, folders.settingsFile()) {
    // A constructor cannot use ASSERT, so a failed start is recorded and window_ stays null. Tests
    // must check started() before they use the rig, as window() and display() dereference these
    // pointers.
    std::string error;
    backend_ = platform::startSdlBackend(session_.backendOptions(), error);
    if (!backend_) {
      ADD_FAILURE() << error;
      return;
    }
    // SDL hands controller events only to a window with the keyboard focus, which the
    // offscreen driver never gives.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The callback keeps a reference to the scenario and the address of this rig, so the scenario
    // has to outlive the rig; the tests declare it first.
    window_ = std::make_unique<integration::ScriptedSdlWindow>(
        backend_->nativeWindow(), backend_->sdlDisplay(), [this, &scenario] { idle(scenario); });
    window_->setWindowedSize(backend_->sdlWindow().windowedSize());
    window_->setButtonMeanings(kControllerButtons);
    // The game's frames go to the global display backend, so it is set before WinMain can run, and
    // the session is attached once window, sound and display all exist.
    platform::setDisplayBackend(&backend_->sdlDisplay());
    session_.attach({backend_->audio(), *window_, backend_->sdlDisplay()}, folders.folders());
  }
  // The session finishes while the window and backend it was attached to still exist. The global
  // pointer is then cleared, since the display it names goes away with backend_.
  ~ComfortsRig() override {
    session_.finish();
    platform::setDisplayBackend(nullptr);
  }

  bool started() const { return window_ != nullptr; }
  platform::Window& window() override { return *window_; }
  integration::ScriptedSdlWindow& sdlWindow() { return *window_; }
  platform::SdlDisplay& display() { return backend_->sdlDisplay(); }
  const PlayerSession& session() const { return session_; }
  // What the entry point does after the shell returns: the settings are written.
  void finish() { session_.finish(); }
  void loseSurfaces() override {}
  bool laserHeard() override { return false; }
  void advanceTime(std::uint32_t ms) override { clock_.advance(ms); }

  // A press and release of a controller button, or a shell key: input for the scenario.
  void button(VirtualController& controller, SDL_GameControllerButton which) {
    // The key call goes through the base rig and back into giveKey, which ignores this marker; the
    // real input is the SDL button. The release is kept for the next idle call and holds a
    // reference, so the controller must still exist then.
    key(kControllerInput);
    controller.press(which);
    pendingRelease_ = [&controller, which] { controller.release(which); };
  }
  // The stick pushed all the way for one look, then let go to the middle.
  void stick(VirtualController& controller, SDL_GameControllerAxis axis, Sint16 value) {
    key(kControllerInput);
    controller.tilt(axis, value);
    pendingRelease_ = [&controller, axis] { controller.tilt(axis, 0); };
  }
  void sdlKey(SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    key(kControllerInput);
    pushKey(keycode, scancode, mod);
  }

 protected:
  // Takes nothing but the marker for input that arrives through SDL. A scenario that sends a plain
  // virtual key fails here instead of having it silently dropped.
  void giveKey(platform::VirtualKey key) override {
    if (key != kControllerInput) {
      ADD_FAILURE() << "keys are given as SDL keys here";
    }
  }
  void giveMouseDown(std::int32_t, std::int32_t) override {}
  void giveMouseUp(std::int32_t, std::int32_t) override {}
  void giveFocus(bool focused) override { integration::pushFocusChange(focused); }
  void giveCloseRequest() override {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }

 private:
  static constexpr platform::VirtualKey kControllerInput = 0;

  void idle(integration::Scenario& scenario) {
    // A button stays down for one look, as a quick press does.
    if (pendingRelease_) {
      // The member is emptied before the release runs, so it happens once. Returning here keeps
      // the scenario from taking its next step in the same idle call as the release.
      std::exchange(pendingRelease_, nullptr)();
      return;
    }
    scenario.onIdle(*this);
  }

  // Members are destroyed in reverse order: the scripted window goes before the backend whose
  // native window it uses, and the fake clock, made first, outlasts them all.
  platform::FakeClock clock_{40000};
  PlayerSession session_;
  std::unique_ptr<platform::SdlBackend> backend_;
  std::unique_ptr<integration::ScriptedSdlWindow> window_;
  std::function<void()> pendingRelease_;
};

constexpr int kSettle = 3;

class ComfortsOnSdl : public testsupport::GlobalsTest {};

TEST_F(ComfortsOnSdl, ControllersVolumeScreenshotsAndFullScreenAreKeptForTheNextStart) {
  const sdltest::SdlTestEnvironment environment("dummy");
  const UserFolders folders;
  testsupport::TempDir dir;  // the working directory, after the folders' own
  testsupport::writeGameFiles(dir);
  integration::Scenario scenario;
  CommandLine inWindow;
  // Starting in a window gives Alt+Enter something to change, and the changed state is what the
  // second start must find.
  inWindow.fullScreen = false;
  ComfortsRig rig(scenario, folders, inWindow);
  ASSERT_TRUE(rig.started());
  VirtualController first;
  // Made by a step of the scenario, while the game is already running, to test plugging in during
  // play. The first controller is there before the game starts.
  std::unique_ptr<VirtualController> second;

  // The steps are only queued here and run inside WinMain below. Each later step first checks what
  // the input of the step before it did, then gives the next input. An ASSERT in a step leaves
  // only that step's lambda, not the test.
  scenario.then("two controllers are plugged in", kSettle, [&] {
    ASSERT_TRUE(first.attached()) << SDL_GetError();
    second = std::make_unique<VirtualController>();
    ASSERT_TRUE(second->attached()) << SDL_GetError();
  });
  scenario.then("both are heard; a button moves the maker's logo on", kSettle, [&] {
    EXPECT_EQ(rig.sdlWindow().controllerCount(), 2u);
    EXPECT_EQ(currentScreen, MakerLogo);
    rig.button(first, SDL_CONTROLLER_BUTTON_B);
  });
  scenario.then("the second controller moves the title on", kSettle, [&] {
    EXPECT_EQ(currentScreen, TitleLogo);
    rig.button(*second, SDL_CONTROLLER_BUTTON_X);
  });
  scenario.then("and the credits", kSettle, [&] {
    EXPECT_EQ(currentScreen, Credits);
    rig.button(first, SDL_CONTROLLER_BUTTON_START);
  });
  scenario.then("A on the start menu plays", kSettle, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    rig.button(first, SDL_CONTROLLER_BUTTON_A);
  });
  // Carries the speed from one step to the next. The lambdas capture it by reference, so it has to
  // live in the test body until WinMain returns.
  std::int32_t speedBefore = 0;
  scenario.then("the D-pad steers like the arrow key", kSettle, [&] {
    ASSERT_EQ(currentScreen, Playing);
    speedBefore = integration::playerShip().vx;
    rig.button(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  });
  scenario.then("the left stick steers too", kSettle, [&] {
    EXPECT_EQ(integration::playerShip().vx, speedBefore + 1);
    speedBefore = integration::playerShip().vy;
    // SDL's vertical axis is negative upwards, so -32768 is the stick fully up; the next step
    // expects vy to have dropped by 1.
    rig.stick(first, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  });
  scenario.then("Start pauses", kSettle, [&] {
    EXPECT_EQ(integration::playerShip().vy, speedBefore - 1);
    rig.button(first, SDL_CONTROLLER_BUTTON_START);
  });
  scenario.then("the second controller is unplugged during play", kSettle, [&] {
    EXPECT_EQ(gamePaused, 1);
    // The controller goes while the game is paused. The next step expects one controller left and
    // play still on screen, and the first controller can then resume it.
    second->unplug();
  });
  scenario.then("the game runs on; Start resumes", kSettle, [&] {
    EXPECT_EQ(rig.sdlWindow().controllerCount(), 1u);
    EXPECT_EQ(currentScreen, Playing);
    rig.button(first, SDL_CONTROLLER_BUTTON_START);
  });
  scenario.then("minus turns the sound down, not seen by the game", kSettle, [&] {
    EXPECT_EQ(gamePaused, 0);
    // One press leaves the volume at 90 and the keypad's minus, sent with Num Lock on, at 80. The
    // second start reads that 80 back.
    rig.sdlKey(SDLK_MINUS, SDL_SCANCODE_MINUS);
  });
  scenario.then("and again on the keypad", kSettle, [&] {
    EXPECT_EQ(rig.session().settings().volume, 90);
    EXPECT_TRUE(rig.display().noteShown());
    rig.sdlKey(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM);
  });
  scenario.then("F12 saves the frame", kSettle, [&] {
    EXPECT_EQ(rig.session().settings().volume, 80);
    rig.sdlKey(SDLK_F12, SDL_SCANCODE_F12);
  });
  scenario.then("Alt+Enter goes full screen", kSettle, [&] {
    // The folder must exist before it is listed, because directory_iterator throws on a missing
    // one. The ASSERT on the count likewise guards the access to shots[0].
    ASSERT_TRUE(std::filesystem::is_directory(folders.pictures()));
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folders.pictures())) {
      shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].extension(), ".png");
    EXPECT_FALSE(rig.sdlWindow().fullScreen());
    rig.sdlKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  });
  scenario.then("Back ends the game", kSettle, [&] {
    EXPECT_TRUE(rig.sdlWindow().fullScreen());
    EXPECT_EQ(currentScreen, Playing);
    // Back depends on the screen: in play it ends the game and returns to the start menu, and
    // there the same button quits.
    rig.button(first, SDL_CONTROLLER_BUTTON_BACK);
  });
  scenario.then("the score stands over the start menu; Back quits", kSettle, [&] {
    EXPECT_EQ(currentScreen, StartMenu);
    EXPECT_TRUE(rig.display().noteShown());
    rig.button(first, SDL_CONTROLLER_BUTTON_BACK);
  });

  const std::int32_t exitCode = WinMain(rig.window());
  EXPECT_EQ(exitCode, 0);
  // Without this check, a game that ended early would skip the remaining steps, and their
  // expectations with them, unnoticed.
  EXPECT_TRUE(scenario.finished());
  // Writes the settings now, because the rig's destructor runs only at the end of the test, after
  // the file has been read back.
  rig.finish();

  // The second start, with no options, finds what the first one left.
  const PlayerSession again(CommandLine{}, folders.settingsFile());
  EXPECT_EQ(again.settings().volume, 80);
  EXPECT_FALSE(again.settings().muted);
  EXPECT_TRUE(again.settings().fullScreen);
  EXPECT_TRUE(again.backendOptions().fullScreen);
  // The command line still wins over the file.
  inWindow.extended = true;
  // The file now asks for full screen and the command line for a window, so the two disagree and
  // the result shows which one wins.
  const PlayerSession windowed(inWindow, folders.settingsFile());
  EXPECT_FALSE(windowed.backendOptions().fullScreen);
  EXPECT_TRUE(extendedChosen());
}

// A key bound in settings.ini is the one that plays: X fires and Space, the old fire key, does
// nothing; the pad's A still fires, through its own binding.
TEST_F(ComfortsOnSdl, AKeyBoundInTheSettingsFiresAndTheOldOneDoesNot) {
  const sdltest::SdlTestEnvironment environment("dummy");
  const UserFolders folders;
  testsupport::TempDir dir;
  testsupport::writeGameFiles(dir);
  // fopen creates a file but not its folders. The file has to be complete before the rig is made,
  // as the session gets its path in the rig's constructor.
  std::filesystem::create_directories(std::filesystem::path(folders.settingsFile()).parent_path());
  {
    std::FILE* file = std::fopen(folders.settingsFile().c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("fullscreen = false\nkey_fire = X\n", file);
    std::fclose(file);
  }
  integration::Scenario scenario;
  ComfortsRig rig(scenario, folders, CommandLine{});
  ASSERT_TRUE(rig.started());
  // Three steps with the same action: Q moves past each opening screen. The start menu check in
  // the following step shows that all three were passed.
  for (const char* screen : {"the maker's logo", "the title", "the credits"}) {
    scenario.then(screen, kSettle, [&] { rig.sdlKey(SDLK_q, SDL_SCANCODE_Q); });
  }
  scenario.then("N plays", kSettle, [&] {
    ASSERT_EQ(currentScreen, StartMenu);
    rig.sdlKey(SDLK_n, SDL_SCANCODE_N);
  });
  scenario.then("Space is no longer fire", kSettle, [&] {
    ASSERT_EQ(currentScreen, Playing);
    rig.sdlKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
  });
  scenario.then("X is", kSettle, [&] {
    // Still no laser after Space, so the old key did nothing. The count of 1 in the next step then
    // comes from X alone.
    EXPECT_EQ(integration::laserCount(), 0);
    rig.sdlKey(SDLK_x, SDL_SCANCODE_X);
  });
  scenario.then("Esc ends the game and quits", kSettle, [&] {
    EXPECT_EQ(integration::laserCount(), 1);
    rig.sdlKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  });
  // The first Esc ended the game and this one quits from the start menu, which lets WinMain
  // return.
  scenario.then("", kSettle, [&] { rig.sdlKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); });

  EXPECT_EQ(WinMain(rig.window()), 0);
  EXPECT_TRUE(scenario.finished());
  rig.finish();
  // The virtual key code of a letter is its capital in ASCII, so X in the file is compared with
  // 'X'.
  EXPECT_EQ(rig.session().settings().keys[settings::BoundAction::Fire], platform::VirtualKey{'X'});
}

}  // namespace

/*
 * Carries one set of settings between the settings file, the command line, the game's globals and
 * the window. The constructor fills settings_ and pushes it into the globals, attach connects the
 * window, the audio output and the options screen, and finish undoes that. While the game runs,
 * the globals and the window may be ahead of settings_, so takeFromGame pulls their values back
 * before currentSettings, changeSettings and save go on.
 */
#include "desktop/session.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/audio_output.h"
#include "platform/program_name.h"
#include "screens/actions.h"
#include "screens/attract_loop.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"

namespace {

// Each line of a report on a line of its own, each with the program's name.
void report(const std::string& lines) {
  std::size_t start = 0;
  while (start < lines.size()) {
    // Without a further newline find gives npos, which min cuts to the size: "a\nb" prints a, then
    // b, and an empty text prints nothing.
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    platform::printNotice(std::string_view(lines).substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

settings::Settings withCommandLine(settings::Settings kept, const CommandLine& commandLine) {
  kept.fullScreen = commandLine.fullScreen.value_or(kept.fullScreen);
  kept.scale = commandLine.scale.value_or(kept.scale);
  kept.extended = commandLine.extended.value_or(kept.extended);
  kept.difficulty = commandLine.difficulty.value_or(kept.difficulty);
  kept.attract = commandLine.attract.value_or(kept.attract);
  // Without a choice of music on the command line the kept one stands.
  if (commandLine.music) {
    kept.music = commandLine.music;
  }
  return kept;
}

platform::WindowOptions backendOptionsFor(const settings::Settings& settings) {
  platform::WindowOptions options;
  options.fullScreen = settings.fullScreen;
  options.scale = settings.scale == settings::ScaleChoice::Fill ? platform::ScaleMode::Fill
                                                                : platform::ScaleMode::Integer;
  options.windowSize = {settings.windowWidth, settings.windowHeight};
  return options;
}

PlayerSession::PlayerSession(const CommandLine& commandLine, std::string settingsFile) {
  settings::Settings kept;
  if (!settingsFile.empty()) {
    file_.emplace(std::move(settingsFile));
    std::string problems;
    kept = file_->load(problems);
    report(problems);
  }
  // The merged result is what save later hands to the file, so choices from the command line are
  // not held apart from the kept ones.
  settings_ = withCommandLine(kept, commandLine);
  options_ = backendOptionsFor(settings_);
  chooseDifficulty(settings_.difficulty);
  chooseExtended(settings_.extended);
  menuController.controlMode = settings_.mouseControl ? ControlMouse : ControlKeyboard;
  bindings = {settings_.keys, settings_.pad};
  steadyShip = settings_.steadyShip ? 1 : 0;
  attractLoop = settings_.attract ? 1 : 0;
}

PlayerSession::~PlayerSession() {
  finish();
}

void PlayerSession::attach(ShellBackend backend, Comforts::Folders folders) {
  window_ = &backend.window;
  // comforts_ is given a reference to the volume output, so the output has to be made first;
  // finish lets them go in the reverse order.
  volume_ = std::make_unique<platform::VolumeOutput>(backend.audio);
  comforts_ = std::make_unique<Comforts>(settings_, *volume_, backend.display, std::move(folders));
  comforts_->setSettingsChanged([this] { save(); });
  window_->setShellHooks(comforts_.get());
  platform::setAudioOutput(volume_.get());
  setOptionsHost(this);
}

settings::Settings PlayerSession::currentSettings() {
  takeFromGame();
  return settings_;
}

void PlayerSession::changeSettings(const settings::Settings& changed) {
  // Fields not copied below, such as the difficulty and the window's size, must be the game's
  // present ones, and before.fullScreen must be what the window has now, or the comparison below
  // would miss a change or see a false one.
  takeFromGame();
  const settings::Settings before = settings_;
  settings_.volume = changed.volume;
  settings_.muted = changed.muted;
  settings_.music = changed.music;
  settings_.scale = changed.scale;
  settings_.attract = changed.attract;
  settings_.steadyShip = changed.steadyShip;
  settings_.keys = changed.keys;
  settings_.pad = changed.pad;
  // The globals have to change along with settings_, because save calls takeFromGame, which would
  // otherwise put the old keys, ship and attract choices back.
  bindings = {changed.keys, changed.pad};
  steadyShip = changed.steadyShip ? 1 : 0;
  attractLoop = changed.attract ? 1 : 0;
  if (comforts_) {
    comforts_->applyVolume();
  }
  if (window_ != nullptr) {
    // Full screen is not copied into settings_ here: the window is told, and takeFromGame reads
    // the choice back from it during save.
    if (changed.fullScreen != before.fullScreen) {
      window_->chooseFullScreen(changed.fullScreen);
    }
    if (changed.scale != before.scale) {
      window_->chooseScale(backendOptionsFor(settings_).scale);
    }
  }
  save();
}

void PlayerSession::takeFromGame() {
  settings_.extended = extendedChosen();
  settings_.difficulty = chosenDifficulty;
  settings_.mouseControl = menuController.controlMode == ControlMouse;
  settings_.keys = bindings.keys;
  settings_.pad = bindings.pad;
  settings_.steadyShip = steadyShip != 0;
  settings_.attract = attractLoop != 0;
  if (window_ != nullptr) {
    settings_.fullScreen = window_->fullScreenChosen();
    const platform::PixelSize size = window_->windowedSize();
    // A size outside the limits is passed over whole, so the last acceptable width and height stay
    // together as a pair.
    if (size.width >= settings::kWindowSideMin && size.height >= settings::kWindowSideMin &&
        size.width <= settings::kWindowSideMax && size.height <= settings::kWindowSideMax) {
      settings_.windowWidth = size.width;
      settings_.windowHeight = size.height;
    }
  }
}

void PlayerSession::save() {
  if (!file_) {
    return;
  }
  takeFromGame();
  std::string error;
  std::string note;
  if (file_->save(settings_, error, note) == settings::SettingsFile::Saved::Failed) {
    report("the settings are not kept: " + error);
  }
  // An empty note prints nothing, so this needs no test.
  report(note);
}

void PlayerSession::finish() {
  // A null window_ means not attached or already finished, so the destructor may follow an
  // explicit finish without saving twice.
  if (window_ == nullptr) {
    return;
  }
  // Saving comes first because takeFromGame needs window_ for the full screen choice and the
  // window's size.
  save();
  window_->setShellHooks(nullptr);
  setOptionsHost(nullptr);
  // An output that someone else has registered since attach is left in place.
  if (platform::audioOutput() == volume_.get()) {
    platform::setAudioOutput(nullptr);
  }
  window_ = nullptr;
  comforts_.reset();
  volume_.reset();
}

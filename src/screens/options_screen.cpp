/*
 * Runs the options screen over one working copy of the settings. enterOptions fills the copy from
 * the host or the game's globals, optionsKey and optionsClick edit it, and commit puts it into
 * force and redraws. Binding a key takes two steps: activate sets waiting, and the next key then
 * goes to takeNewKey instead of the menu. Drawing and clicks use the same row boxes, so they agree
 * on where a row stands. A note has to be set before the redraw that shows it.
 */
#include "screens/options_screen.h"

#include <algorithm>
#include <array>

#include "graphics/bitmap_font.h"
#include "platform/key_names.h"
#include "screens/picture_note.h"
#include "screens/screen_flow.h"

namespace {

using settings::BoundAction;

// Colours of the palette every picture shares: black, a cool blue for the chosen
// row, the steel of frames, the gold of the font.
constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kChosenRowColour = 36;
constexpr std::uint8_t kFrameColour = 152;
constexpr std::uint8_t kBarColour = 90;

constexpr std::int32_t kTitleBaseline = 44;
constexpr std::int32_t kListTop = 60;
constexpr std::int32_t kRowHeight = 34;
constexpr std::int32_t kLeftRows = 9;  // the keys and DEFAULTS
constexpr platform::Rect kLeftColumn{2, 0, 352, 0};
constexpr platform::Rect kRightColumn{360, 0, 638, 0};
constexpr std::int32_t kTextInset = 4;
constexpr std::int32_t kBarHeight = 18;
constexpr std::int32_t kBarLeft = 490;
constexpr std::int32_t kNoteBaselines[] = {392, 424};
constexpr std::int32_t kHintBaseline = 468;

// Indexed by OptionRow's value, so the order here must match the enum; a row moved in one place
// alone would show another row's name.
constexpr std::string_view kLabels[kOptionRowCount] = {
    "UP",     "DOWN", "LEFT",  "RIGHT",  "FIRE",    "PAUSE",   "END",         "BOMB", "DEFAULTS",
    "VOLUME", "MUTE", "MUSIC", "SCREEN", "PICTURE", "ATTRACT", "STEADY SHIP", "BACK",
};

ScreenState returnTo = StartMenu;
OptionRow selected = OptionRow::KeyUp;
bool waiting = false;
std::string noteLines[2];
std::string noteJoined;
// The working copy that each change edits first; commit hands it on whole, and it is not read back
// from the host until the next enterOptions.
settings::Settings held;
OptionsHost* host = nullptr;

std::int32_t indexOf(OptionRow row) {
  return static_cast<std::int32_t>(row);
}

// Works by number: the enum's first rows must stand in BoundAction's order, because the row's
// index is cast straight to the action. Rows from kBoundActionCount on give nullopt, which is how
// callers tell key rows from the others.
std::optional<BoundAction> boundActionOfRow(OptionRow row) {
  if (indexOf(row) >= static_cast<std::int32_t>(settings::kBoundActionCount)) {
    return std::nullopt;
  }
  return static_cast<BoundAction>(indexOf(row));
}

std::string upper(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return shown;
}

void setNote(std::string first, std::string second = {}) {
  noteLines[0] = std::move(first);
  noteLines[1] = std::move(second);
  noteJoined = noteLines[1].empty() ? noteLines[0] : noteLines[0] + " " + noteLines[1];
}

std::string onOff(bool on) {
  return on ? "ON" : "OFF";
}

std::string valueText(OptionRow row) {
  if (const auto action = boundActionOfRow(row)) {
    if (waiting && selected == row) {
      return "PRESS A KEY";
    }
    return upper(platform::keyName(held.keys[*action]));
  }
  switch (row) {
    // Reached through optionRowText only, since drawRow draws the bar in place of this number.
    case OptionRow::Volume:
      return std::to_string(held.volume);
    case OptionRow::Mute:
      return onOff(held.muted);
    case OptionRow::Music:
      return onOff(settings::musicWanted(held, extendedChosen()));
    case OptionRow::Screen:
      return held.fullScreen ? "FULL" : "WINDOW";
    case OptionRow::Picture:
      return held.scale == settings::ScaleChoice::Fill ? "FILL" : "CRISP";
    case OptionRow::Attract:
      return onOff(held.attract);
    case OptionRow::Steady:
      return onOff(held.steadyShip);
    default:
      return {};
  }
}

std::int32_t glyphWidth() {
  return font ? font->getGlyphWidth() : 0;
}

std::int32_t textWidth(std::string_view text) {
  return static_cast<std::int32_t>(text.size()) * glyphWidth();
}

void drawTextAt(platform::Surface* target, std::int32_t x, std::int32_t baseline,
                const std::string& text) {
  if (font) {
    font->setPen(x, baseline);
    font->drawText(text.c_str(), target);
  }
}

void drawCentred(platform::Surface* target, std::int32_t baseline, const std::string& text) {
  drawTextAt(target, (platform::kScreenWidth - textWidth(text)) / 2, baseline, text);
}

void drawVolumeBar(platform::Surface* target) {
  const platform::Rect bar = volumeBarBox();
  fillBox(target, bar, kFrameColour);
  const platform::Rect inside{bar.left + 2, bar.top + 2, bar.right - 2, bar.bottom - 2};
  fillBox(target, inside, kBlack);
  // The inner box is 140 pixels wide (492 to 632), so half of kVolumeMax fills 70. At zero the
  // filled box is empty and fillBox paints nothing.
  const std::int32_t filled =
      static_cast<std::int32_t>((inside.right - inside.left) * held.volume / settings::kVolumeMax);
  fillBox(target, {inside.left, inside.top, inside.left + filled, inside.bottom}, kBarColour);
}

void drawRow(platform::Surface* target, OptionRow row) {
  const platform::Rect box = optionRowBox(row);
  if (row == selected) {
    fillBox(target, box, kChosenRowColour);
  }
  const std::int32_t baseline = box.bottom - 2;
  drawTextAt(target, box.left + kTextInset, baseline, std::string(kLabels[indexOf(row)]));
  if (row == OptionRow::Volume) {
    drawVolumeBar(target);
    return;
  }
  const std::string value = valueText(row);
  drawTextAt(target, box.right - kTextInset - textWidth(value), baseline, value);
}

std::string hintText() {
  return touchControls ? "TAP A ROW TO CHANGE IT" : "ENTER CHANGES  ESC GOES BACK";
}

void drawScreen(platform::Surface* target) {
  fillBox(target, {0, 0, platform::kScreenWidth, platform::kScreenHeight}, kBlack);
  drawCentred(target, kTitleBaseline, "OPTIONS");
  for (std::int32_t i = 0; i < kOptionRowCount; ++i) {
    drawRow(target, static_cast<OptionRow>(i));
  }
  for (std::size_t line = 0; line < 2; ++line) {
    drawCentred(target, kNoteBaselines[line], noteLines[line]);
  }
  drawCentred(target, kHintBaseline, hintText());
}

// Puts the settings into force: the game's own parts here, the rest by the host, which keeps
// them in settings.ini.
void commit() {
  // The game's globals change before the host is told, and the redraw comes last so that it shows
  // the new values and the note together; callers therefore set their note first.
  bindings = {held.keys, held.pad};
  steadyShip = held.steadyShip ? 1 : 0;
  attractLoop = held.attract ? 1 : 0;
  if (host != nullptr) {
    host->changeSettings(held);
  }
  showOptions();
}

void leave() {
  waiting = false;
  screenDone = 1;
}

void stepVolume(std::int32_t step) {
  held.volume = std::clamp(held.volume + step, 0, settings::kVolumeMax);
}

void toggle(OptionRow row) {
  switch (row) {
    case OptionRow::Mute:
      held.muted = !held.muted;
      break;
    case OptionRow::Music:
      // Flips the answer shown on the row rather than held.music itself, since musicWanted takes
      // extendedChosen() into account as well.
      held.music = !settings::musicWanted(held, extendedChosen());
      break;
    case OptionRow::Screen:
      held.fullScreen = !held.fullScreen;
      break;
    case OptionRow::Picture:
      held.scale = held.scale == settings::ScaleChoice::Fill ? settings::ScaleChoice::Integer
                                                             : settings::ScaleChoice::Fill;
      break;
    case OptionRow::Attract:
      held.attract = !held.attract;
      break;
    case OptionRow::Steady:
      held.steadyShip = !held.steadyShip;
      break;
    default:
      return;
  }
  setNote({});
  commit();
}

void restoreDefaultKeys() {
  held.keys = settings::kDefaultKeys;
  held.pad = settings::kDefaultPad;
  setNote("THE KEYS ARE AS THEY WERE");
  commit();
}

void activate(OptionRow row) {
  if (const auto action = boundActionOfRow(row)) {
    waiting = true;
    setNote("PRESS THE NEW KEY FOR", upper(settings::actionWords(*action)));
    showOptions();
    return;
  }
  switch (row) {
    case OptionRow::Defaults:
      restoreDefaultKeys();
      break;
    case OptionRow::Volume:
      // Up in steps, round to silence past the top.
      held.volume = held.volume >= settings::kVolumeMax ? 0 : held.volume;
      stepVolume(kVolumeStepOnScreen);
      setNote({});
      commit();
      break;
    case OptionRow::Back:
      leave();
      break;
    default:
      toggle(row);
      break;
  }
}

// Left and right: the volume's steps, a choice's other side, else the other column.
void sideways(std::int32_t direction) {
  if (selected == OptionRow::Volume) {
    stepVolume(direction * kVolumeStepOnScreen);
    setNote({});
    commit();
  } else if (boundActionOfRow(selected) || selected == OptionRow::Defaults ||
             selected == OptionRow::Back) {
    // Crossing keeps the height where it can: UP (0) goes to VOLUME (9). The right column is one
    // row shorter, so BOMB (7) and DEFAULTS (8) both land on BACK (16), and from BACK the way left
    // is 16 - 9 = 7, BOMB. The other rows of the right column never get here, as left and right
    // change their values.
    const std::int32_t i = indexOf(selected);
    selected = static_cast<OptionRow>(
        i < kLeftRows ? kLeftRows + std::min(i, kOptionRowCount - kLeftRows - 1) : i - kLeftRows);
    showOptions();
  } else {
    toggle(selected);
  }
}

void moveSelection(std::int32_t step) {
  // Adding the count keeps the remainder from going negative: Up from row 0 gives (0 - 1 + 17) %
  // 17 = 16, BACK, and Down from there gives 0.
  selected = static_cast<OptionRow>((indexOf(selected) + step + kOptionRowCount) % kOptionRowCount);
  showOptions();
}

// The key pressed for the row that waits for one: taken, or refused with the reason.
void takeNewKey(platform::VirtualKey key, Action action) {
  // The dereference needs a key row. It holds because waiting begins only in activate, on the
  // selected key row, and whatever else moves the selection also ends the waiting.
  const BoundAction bound = *boundActionOfRow(selected);
  // Esc is itself a candidate when END is being bound, so there it does not give up. Input that is
  // not a keyboard key gives up by its action instead.
  const bool giveUp = isKeyboardKey(key) ? key == platform::kKeyEscape && bound != BoundAction::End
                                         : action == Action::Back;
  waiting = false;
  if (giveUp) {
    setNote({});
  } else if (!isKeyboardKey(key)) {
    // The one refusal that keeps the row waiting; after the others the row must be selected again.
    waiting = true;
    setNote("PRESS A KEY OF THE KEYBOARD");
  } else if (const auto use = platform::shellKeyUse(key)) {
    setNote(upper(platform::keyName(key)) + " IS TAKEN", "BY THE SHELL FOR " + upper(*use));
  } else if (const auto holder = held.keys.actionOf(key); holder && *holder != bound) {
    setNote(upper(platform::keyName(key)) + " IS TAKEN",
            "BY " + upper(settings::actionWords(*holder)));
  } else if (!settings::refusalOf(key, settings::BindingDevice::Keyboard).empty()) {
    setNote("THAT KEY CANNOT BE BOUND");
  } else {
    // Also reached with the key the row already has, since a holder equal to bound is no clash.
    // commit redraws, hence the return before showOptions.
    held.keys[bound] = key;
    setNote(upper(settings::actionWords(bound)) + " IS NOW", upper(platform::keyName(key)));
    commit();
    return;
  }
  showOptions();
}

// Right and bottom lie outside, so neighbouring rows share no point: y = 94 belongs to the second
// row (94 to 128), not to the first (60 to 94).
bool contains(const platform::Rect& box, std::int32_t x, std::int32_t y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

}  // namespace

void setOptionsHost(OptionsHost* optionsHost) {
  host = optionsHost;
}

void enterOptions(ScreenState from) {
  returnTo = from;
  if (host != nullptr) {
    held = host->currentSettings();
  } else {
    // Without a host only these four are read from the game; the other fields, such as the volume,
    // keep what held had before.
    held.keys = bindings.keys;
    held.pad = bindings.pad;
    held.steadyShip = steadyShip != 0;
    held.attract = attractLoop != 0;
  }
  selected = OptionRow::KeyUp;
  waiting = false;
  setNote({});
  showOptions();
}

ScreenState optionsReturn() {
  return returnTo;
}

void showOptions() {
  intoBothBuffers(drawScreen);
}

void optionsKey(platform::VirtualKey key, Action action) {
  if (waiting) {
    takeNewKey(key, action);
    return;
  }
  switch (action) {
    case Action::Up:
      moveSelection(-1);
      break;
    case Action::Down:
      moveSelection(1);
      break;
    case Action::Left:
      sideways(-1);
      break;
    case Action::Right:
      sideways(1);
      break;
    case Action::Select:
      activate(selected);
      break;
    case Action::Defaults:
      restoreDefaultKeys();
      break;
    case Action::Back:
      leave();
      break;
    default:
      break;
  }
}

void optionsClick(std::int32_t x, std::int32_t y) {
  for (std::int32_t i = 0; i < kOptionRowCount; ++i) {
    const auto row = static_cast<OptionRow>(i);
    if (!contains(optionRowBox(row), x, y)) {
      continue;
    }
    // A click drops the wait of a key row; if it lands on a key row itself, activate starts the
    // wait afresh.
    waiting = false;
    selected = row;
    const platform::Rect bar = volumeBarBox();
    // Only x is tested against the bar, so the row's whole height, 34 pixels and not the bar's 18,
    // takes the click.
    if (row == OptionRow::Volume && x >= bar.left && x < bar.right) {
      // The point's place along the bar, to the nearest step.
      const std::int32_t percent =
          (x - bar.left) * settings::kVolumeMax / (bar.right - bar.left - 1);
      // Adding half a step before the division rounds to the nearest ten: 44 gives 40 and 45 gives
      // 50. Dividing by the bar's width less one above lets its last pixel reach kVolumeMax.
      held.volume = std::clamp(
          (percent + kVolumeStepOnScreen / 2) / kVolumeStepOnScreen * kVolumeStepOnScreen, 0,
          settings::kVolumeMax);
      setNote({});
      commit();
    } else {
      activate(row);
    }
    return;
  }
}

OptionRow selectedOption() {
  return selected;
}

bool optionsWaitForKey() {
  return waiting;
}

const std::string& optionsNote() {
  return noteJoined;
}

const settings::Settings& optionsSettings() {
  return held;
}

// VOLUME (9) is the right column's first row, with its top at 60, and BACK (16) its eighth, at 60
// + 7 * 34 = 298.
platform::Rect optionRowBox(OptionRow row) {
  const std::int32_t i = indexOf(row);
  const bool left = i < kLeftRows;
  const platform::Rect& column = left ? kLeftColumn : kRightColumn;
  const std::int32_t top = kListTop + (left ? i : i - kLeftRows) * kRowHeight;
  return {column.left, top, column.right, top + kRowHeight};
}

platform::Rect volumeBarBox() {
  const platform::Rect row = optionRowBox(OptionRow::Volume);
  const std::int32_t top = row.top + (kRowHeight - kBarHeight) / 2;
  return {kBarLeft, top, row.right - kTextInset, top + kBarHeight};
}

std::string optionRowText(OptionRow row) {
  return std::string(kLabels[indexOf(row)]) + " " + valueText(row);
}

// Drops the host without telling it and draws nothing, so no display is needed here.
void resetOptionsScreen() {
  returnTo = StartMenu;
  selected = OptionRow::KeyUp;
  waiting = false;
  setNote({});
  held = settings::Settings{};
  host = nullptr;
}

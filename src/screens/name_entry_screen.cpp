/*
 * Lets the player give a name for a finished game, by typing it or by picking cells from a grid
 * with keys or clicks. enterNameEntry comes first: it fills the shared nameEntry state and loads
 * the picture. The key and click handlers then change that state and repaint at once, or set
 * screenDone to finish. The next tickNameEntry sees the flag, enters the game on the score board
 * and goes on to the best scores. Between the flag and that tick further keys and clicks are
 * ignored, so the name stays as it was confirmed.
 */
#include "screens/name_entry_screen.h"

#include <array>
#include <string_view>

#include "screens/application_shell.h"
#include "screens/best_scores_screen.h"
#include "screens/picture_page.h"
#include "screens/score_board.h"
#include "screens/score_lines.h"
#include "screens/screen_flow.h"
#include "settings/best_scores.h"
#include "world/object_table.h"

NameEntryState nameEntry;

namespace {

constexpr const char* kPicture = "NameEntry.bmp";
constexpr platform::Rect kHeadingBox{16, 70, 624, 104};
constexpr std::int32_t kHeadingBaseline = 101;
constexpr platform::Rect kNameBox{150, 148, 490, 188};
constexpr std::int32_t kNameBaseline = 183;
constexpr std::int32_t kCursorWidth = 12;
constexpr std::int32_t kCursorHeight = 4;
// The picker: ten columns of cells, four rows; DEL and END take two cells each.
constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kCellWidth = 50;
constexpr std::int32_t kCellHeight = 44;
constexpr std::int32_t kGridLeft = (platform::kScreenWidth - kColumns * kCellWidth) / 2;
constexpr std::int32_t kGridTop = 212;
constexpr std::int32_t kFrameThickness = 2;
constexpr std::uint32_t kWait = 100;

struct Cell {
  std::string_view label;
  std::int32_t row;
  std::int32_t column;
  std::int32_t span;
};

// Letters and digits fill the grid row by row: '2' is glyph 28, so row 2, column 8. '9' ends at
// row 3, column 5, which leaves columns 6 to 9 for DEL and END.
constexpr std::array<Cell, 40> kCells = [] {
  std::array<Cell, 40> cells{};
  constexpr std::string_view kGlyphs = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (std::int32_t i = 0; i < 36; ++i) {
    cells[static_cast<std::size_t>(i)] = {kGlyphs.substr(static_cast<std::size_t>(i), 1),
                                          i / kColumns, i % kColumns, 1};
  }
  cells[36] = {kDeleteCell, 3, 6, 2};
  cells[37] = {kEndCell, 3, 8, 2};
  return cells;
}();
// The 36 glyphs, DEL and END. Loops and wrapping go by this count, not by the array's size.
constexpr std::int32_t kCellCount = 38;

PicturePage page;

platform::Rect cellBox(std::int32_t cell) {
  const Cell& c = kCells[static_cast<std::size_t>(cell)];
  const std::int32_t left = kGridLeft + c.column * kCellWidth;
  const std::int32_t top = kGridTop + c.row * kCellHeight;
  return {left, top, left + c.span * kCellWidth, top + kCellHeight};
}

// The cell of a row that covers a column, for moving up and down.
std::int32_t cellCovering(std::int32_t row, std::int32_t column) {
  for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
    const Cell& c = kCells[static_cast<std::size_t>(cell)];
    // A wide cell answers for each column it spans: DEL covers 6 and 7, so moving down from column
    // 7 lands on it.
    if (c.row == row && column >= c.column && column < c.column + c.span) {
      return cell;
    }
  }
  return -1;
}

void draw(platform::Surface* target) {
  fillBox(target, kHeadingBox, kInkColour);
  writeCentred(target, platform::kScreenWidth / 2, kHeadingBaseline, nameEntry.heading);
  fillBox(target, kNameBox, kInkColour);
  // The frame's colour tells an offered name, which typing replaces, from one being edited.
  frameBox(target, kNameBox, nameEntry.offered ? kPlateColour : kFrameColour, kFrameThickness);
  const std::int32_t width = textWidth(nameEntry.name);
  const std::int32_t left = (kNameBox.left + kNameBox.right - width) / 2;
  writeText(target, left, kNameBaseline, nameEntry.name);
  // The cursor shows only while another glyph can be added.
  if (nameEntry.name.size() < settings::kNameLengthMax) {
    fillBox(target,
            {left + width + 2, kNameBaseline - kCursorHeight, left + width + 2 + kCursorWidth,
             kNameBaseline},
            kFrameColour);
  }
  for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
    const platform::Rect box = cellBox(cell);
    // One pixel is left out on each side, so neighbouring cells do not run together.
    fillBox(target, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
            cell == nameEntry.cell ? kPlateColour : kInkColour);
    if (cell == nameEntry.cell) {
      frameBox(target, box, kFrameColour, kFrameThickness);
    }
    writeCentred(target, (box.left + box.right) / 2, box.bottom - 7,
                 std::string(kCells[static_cast<std::size_t>(cell)].label));
  }
}

void type(char c) {
  // The first character typed replaces the whole offered name; later ones are appended.
  if (nameEntry.offered) {
    nameEntry.name.clear();
    nameEntry.offered = false;
  }
  if (nameEntry.name.size() < settings::kNameLengthMax) {
    nameEntry.name += c;
  }
  repaintNameEntry();
}

void erase() {
  // Erasing accepts the offered name for editing instead of clearing it: "ACE" becomes "AC", and a
  // T typed next gives "ACT".
  nameEntry.offered = false;
  if (!nameEntry.name.empty()) {
    nameEntry.name.pop_back();
  }
  repaintNameEntry();
}

void pick(std::int32_t cell) {
  const std::string_view label = kCells[static_cast<std::size_t>(cell)].label;
  if (label == kDeleteCell) {
    erase();
  } else if (label == kEndCell) {
    screenDone = 1;
  } else {
    type(label.front());
  }
}

void moveAcross(std::int32_t step) {
  // Adding the count keeps the remainder from going negative: a step left from cell 0 gives 37,
  // the END cell. A step right from a row's end goes to the start of the next row.
  nameEntry.cell = (nameEntry.cell + step + kCellCount) % kCellCount;
  repaintNameEntry();
}

void moveDown(std::int32_t step) {
  const Cell& now = kCells[static_cast<std::size_t>(nameEntry.cell)];
  // Taken from the last cell, END, so it must stay in the bottom row.
  const std::int32_t rows = kCells[kCellCount - 1].row + 1;
  const std::int32_t row = (now.row + step + rows) % rows;
  // The column is the cell's left one, so a wide cell forgets where it was entered: down from '1'
  // in column 7 reaches DEL, and up again gives '0' in column 6.
  const std::int32_t cell = cellCovering(row, now.column);
  nameEntry.cell = cell >= 0 ? cell : cellCovering(row, kColumns - 1);
  repaintNameEntry();
}

}  // namespace

std::string gameEndHeading(bool cleared, bool endedByPlayer, std::int32_t score,
                           std::int32_t place) {
  // A cleared game says so whatever endedByPlayer holds.
  const std::string ended = cleared ? "CLEARED" : endedByPlayer ? "GAME ENDED" : "GAME OVER";
  return ended + "  " + std::to_string(score) + "  " + placeName(place) + " PLACE";
}

std::string nameEntryCellLabel(std::int32_t cell) {
  return cell >= 0 && cell < kCellCount ? std::string(kCells[static_cast<std::size_t>(cell)].label)
                                        : std::string();
}

std::int32_t nameEntryCellAt(std::int32_t x, std::int32_t y) {
  for (std::int32_t cell = 0; cell < kCellCount; ++cell) {
    if (contains(cellBox(cell), x, y)) {
      return cell;
    }
  }
  return -1;
}

void enterNameEntry() {
  const settings::Rules rules = static_cast<settings::Rules>(playRules);
  const std::int32_t score = playerRecord.getScore();
  const std::int32_t place = scoreBoard != nullptr ? scoreBoard->placeFor(rules, score) : 0;
  const bool cleared = objectTable.levelCleared();
  // A game that was not cleared counts as ended by the player while the ship count is still 0 or
  // more; below 0 it is "GAME OVER".
  nameEntry = {scoreBoard != nullptr ? scoreBoard->offeredName() : std::string(), true, 0,
               gameEndHeading(cleared, !cleared && playerRecord.getShips() >= 0, score, place)};
  // Typing only checks the length before adding, so a longer offered name has to be cut here.
  if (nameEntry.name.size() > settings::kNameLengthMax) {
    nameEntry.name.resize(settings::kNameLengthMax);
  }
  page.load(kPicture);
  repaintNameEntry();
}

void repaintNameEntry() {
  page.show(draw);
}

void tickNameEntry() {
  if (screenDone) {
    const settings::Rules rules = static_cast<settings::Rules>(playRules);
    // A name erased down to nothing falls back to the offered one; without a score board it stays
    // empty.
    const std::string name = nameEntry.name.empty() && scoreBoard != nullptr
                                 ? scoreBoard->offeredName()
                                 : nameEntry.name;
    const std::int32_t place = scoreBoard != nullptr ? scoreBoard->enterGame(name) : 0;
    markEnteredGame(rules, place);
    enterScreen(BestScoresScreen);
    return;
  }
  // The handlers repaint by themselves, so an idle tick has nothing to draw and waits for a
  // message instead of spinning.
  if (mainWindow != nullptr) {
    mainWindow->waitMessageFor(kWait);
  }
}

void nameEntryKey(platform::VirtualKey key, Action menu, bool repeat) {
  if (screenDone) {
    return;
  }
  if (isKeyboardKey(key)) {
    // These key codes equal the characters they type, so a cast is enough. Returning here keeps a
    // letter that is also bound to a menu action from acting as one.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
      type(static_cast<char>(key));
      return;
    }
    if (key >= platform::kKeyNumpad0 && key <= platform::kKeyNumpad0 + 9) {
      type(static_cast<char>('0' + (key - platform::kKeyNumpad0)));
      return;
    }
    if (key == platform::kKeyBackspace || key == platform::kKeyDelete) {
      erase();
      return;
    }
    // Space and Return have fixed meanings here, whatever the bindings made of them.
    if (key == platform::kKeySpace) {
      menu = Action::Select;
    } else if (key == platform::kKeyReturn) {
      menu = Action::Done;
    }
  }
  // Moves accept repeats, so a held key runs across the grid. Picking and finishing do not, or a
  // key held down would fill the name or close the screen.
  switch (menu) {
    case Action::Left:
      moveAcross(-1);
      break;
    case Action::Right:
      moveAcross(1);
      break;
    case Action::Up:
      moveDown(-1);
      break;
    case Action::Down:
      moveDown(1);
      break;
    case Action::Select:
      if (!repeat) {
        pick(nameEntry.cell);
      }
      break;
    case Action::Done:
    case Action::Back:
      if (!repeat) {
        screenDone = 1;
      }
      break;
    default:
      break;
  }
}

void nameEntryClick(std::int32_t x, std::int32_t y) {
  const std::int32_t cell = nameEntryCellAt(x, y);
  if (cell >= 0 && !screenDone) {
    // Set before pick, whose repaint then marks the clicked cell; the keys go on from there.
    nameEntry.cell = cell;
    pick(cell);
  }
}

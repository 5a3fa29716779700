/*
 * Paints the full-screen pictures, each built from nothing on every call and returned as a
 * finished canvas. Apart from the maker's logo, which starts on black, each begins with the dimmed
 * starfield and lays headings, panels, sprites and text over it. Later drawing covers earlier
 * drawing, so panels come before their text and dark windows come after the panel they sit in.
 * Those windows stay black because the game fills them in while it runs, so their places have to
 * agree with the game's. The helpers at the top hold what the screens share: text styles, panels,
 * keycaps, rules, footers and the frame of a help page.
 */
#include "screens.h"

#include <string>
#include <string_view>
#include <vector>

#include "backdrop.h"
#include "boss.h"
#include "buttons.h"
#include "graphics/key_hint_places.h"
#include "noise.h"
#include "pixel_font.h"
#include "raiders.h"
#include "screen_style.h"
#include "screens/ending_window.h"
#include "sprites.h"

namespace assets {

namespace {

constexpr std::uint8_t kInk = 0;  // black: outlines and shadows

// Text at double size, fading from shade `top` to shade `bottom` down each letter. It sets a
// shadow but no outline, so the shadow is what parts the letters from the stars.
TextStyle bodyStyle(std::uint8_t ramp = kGrey, int top = 15, int bottom = 11) {
  TextStyle style;
  style.scaleX = 2;
  style.scaleY = 2;
  style.ramp = ramp;
  style.topShade = top;
  style.bottomShade = bottom;
  style.shadow = kInk;
  return style;
}

// The same shade above and below gives flat letters, as a gradient has little room at single size.
TextStyle smallStyle(std::uint8_t ramp, int s) {
  TextStyle style;
  style.scaleX = 1;
  style.scaleY = 1;
  style.ramp = ramp;
  style.topShade = s;
  style.bottomShade = s;
  style.shadow = kInk;
  return style;
}

// A dark steel panel with a bevelled rim, for text to sit on.
void drawPanel(Canvas& canvas, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      // How many pixels this one lies from the nearest side, 0 on the outermost ring. The rings
      // are black at 0, bevel at 1 and 2, a dark groove at 3 and the dithered fill from 4 inwards,
      // so whatever is put on a panel has to keep 4 pixels clear of its sides.
      const int edge =
          std::min(std::min(column - x, x + w - 1 - column), std::min(row - y, y + h - 1 - row));
      std::uint8_t index = shade(kSpace, 2 + (bayer(column, row) > 12 ? 1 : 0));
      if (edge == 0) {
        index = kInk;
      } else if (edge < 3) {
        // Light falls from the top left: a bevel pixel is lit while its offsets from that corner
        // add up to less than those from the bottom right. On the 400 by 192 start panel that
        // means a sum below 295, so the change comes part of the way along the long sides and not
        // at their corners.
        const bool lit = (column - x) + (row - y) < (x + w - 1 - column) + (y + h - 1 - row);
        index = shade(kSteel, lit ? 11 : 4);
      } else if (edge == 3) {
        index = shade(kSteel, 1);
      }
      canvas.set(column, row, index);
    }
  }
}

// A key of the keyboard with its label, its top-left corner at (x, y); returns its width.
int drawKeycap(Canvas& canvas, int x, int y, std::string_view label) {
  // Flat, nearly black letters without a shadow, since they stand on a light key and not on the
  // dark sky.
  const TextStyle style = [] {
    TextStyle s;
    s.scaleX = 2;
    s.scaleY = 2;
    s.ramp = kGrey;
    s.topShade = 1;
    s.bottomShade = 1;
    return s;
  }();
  // Leaves 7 pixels on each side of the label, but never makes a key narrower than it is high, so
  // a narrow letter still gets a square key of 26 by 26.
  const int w = std::max(26, textWidth(label, style) + 14);
  const int h = 26;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const int edge = std::min(std::min(column, w - 1 - column), std::min(row, h - 1 - row));
      const bool corner = (column == 0 || column == w - 1) && (row == 0 || row == h - 1);
      if (corner) {
        // The four corner pixels are left as they were, which rounds the key off against whatever
        // lies behind it.
        continue;
      }
      std::uint8_t index = shade(kSteel, 12);
      // The order of these tests matters. The black outline wins everywhere, then the front face
      // takes rows 21 to 24, and only then comes the highlight at edge 1. Tested earlier, the
      // highlight would run down the sides of the front face.
      if (edge == 0) {
        index = kInk;
      } else if (row >= h - 5) {
        index = shade(kSteel, 6);  // the key's front face
      } else if (edge == 1) {
        index = shade(kSteel, 14);
      }
      canvas.set(x + column, y + row, index);
    }
  }
  drawText(canvas, x + (w - textWidth(label, style)) / 2, y + 5, label, style);
  return w;
}

// Writes the lines downwards from y, `spacing` pixels apart. An empty string still moves y on,
// which is how the help pages leave a gap between paragraphs.
void drawLines(Canvas& canvas, int x, int y, const std::vector<std::string_view>& lines,
               const TextStyle& style, int spacing) {
  for (std::string_view line : lines) {
    drawText(canvas, x, y, line, style);
    y += spacing;
  }
}

void drawFooter(Canvas& canvas, std::string_view text) {
  drawTextCentred(canvas, kScreenWidth / 2, 448, text, bodyStyle(kCyan, 14, 10));
}

// Two thin rules framing a heading.
void drawRule(Canvas& canvas, int y) {
  for (int x = 40; x < kScreenWidth - 40; ++x) {
    // Counts up from 0 at both ends of the rule, x 40 and x 599. The gold row gains a shade every
    // 8 pixels and the row below it every 12, so both reach their limits, 12 and 8, at 96 pixels
    // in. At x 88 the fade is 48, giving shades 6 and 4.
    const int fade = std::min(x - 40, kScreenWidth - 41 - x);
    canvas.set(x, y, shade(kGold, std::min(12, fade / 8)));
    canvas.set(x, y + 1, shade(kFire, std::min(8, fade / 12)));
  }
}

// A place the game writes the keys into, as they are bound.
void fillHintBox(Canvas& canvas, const key_hints::Box& box) {
  // The box's right and bottom lie just outside it, so the plain differences are its width and
  // height.
  canvas.fillRect(box.left, box.top, box.right - box.left, box.bottom - box.top, kInk);
}

void drawSprite(Canvas& canvas, const Canvas& sprite, int x, int y, int scale) {
  canvas.drawScaled(sprite, x, y, scale);
}

// Lays down what the help pages have in common, and helpScreen then draws the contents on the
// canvas it returns. `page` counts from 0: page 0 reads "PAGE 1 OF 5", and page 4 is the one whose
// footer leads back to the menu.
Canvas helpPage(std::string_view heading, int page) {
  Canvas canvas = dimmedSpace(4);
  drawTextCentred(canvas, kScreenWidth / 2, 26, heading, titleStyle());
  drawRule(canvas, 62);
  // The total is spelled out here, while the footer's test uses kHelpPages; a change in the number
  // of pages has to reach both.
  const std::string count = "PAGE " + std::to_string(page + 1) + " OF 5";
  drawTextCentred(canvas, kScreenWidth / 2, 70, count, smallStyle(kCyan, 12));
  drawFooter(canvas, page + 1 < kHelpPages ? "ANY KEY: NEXT PAGE   ESC: MENU"
                                           : "ANY KEY OR ESC: BACK TO THE MENU");
  return canvas;
}

}  // namespace

Canvas makerLogoScreen() {
  Canvas canvas(kScreenWidth, kScreenHeight, kInk);
  const int cx = kScreenWidth / 2;
  const int cy = 180;
  // The studio's mark: a sun rising over a ringed horizon.
  for (int y = cy - 70; y <= cy + 70; ++y) {
    for (int x = cx - 70; x <= cx + 70; ++x) {
      const int dx = x - cx;
      const int dy = y - cy;
      // Comparing squared distances keeps the circles in whole numbers, without a square root.
      const int d2 = dx * dx + dy * dy;
      if (d2 <= 52 * 52 && y <= cy) {
        // The shade in sixteenths, so that the dithering has a fraction to work with: 240, or
        // shade 15, at the horizon, down to 96, or shade 6, at the top 52 rows up. Halfway, 26
        // rows up, it is 240 - 72 = 168, which is shade 10 and 8 sixteenths.
        const int heat = 15 * 16 - (cy - y) * 16 * 9 / 52;
        int s = heat >> 4;
        // The fraction is weighed against the dither pattern, so shade 10 and 8 sixteenths comes
        // out as a mix of 10 and 11. At the horizon the fraction is 0, so shade 15 is not raised
        // any further.
        if ((heat & 15) > bayer(x, y)) {
          ++s;
        }
        // Bands cut through the sun, widening towards the horizon.
        if ((cy - y) % 12 < (12 - (cy - y) / 6) / 3) {
          continue;
        }
        canvas.set(x, y, shade(kFire, s));
      }
      if (d2 <= 66 * 66 && d2 >= 61 * 61) {
        // The ring darkens downwards, from shade 13 at its top (dy -66) to 4 at its bottom (dy
        // 66).
        canvas.set(x, y, shade(kChrome, 13 - (dy + 66) / 14));
      }
    }
  }
  for (int x = cx - 110; x <= cx + 110; ++x) {
    const int fade = 15 - std::abs(x - cx) / 9;
    canvas.set(x, cy + 2, shade(kChrome, fade));
    canvas.set(x, cy + 3, shade(kChrome, fade - 4));
  }
  // The outline is a dark chrome and not black, as a black one would vanish on this screen's black
  // ground.
  TextStyle name;
  name.scaleX = 7;
  name.scaleY = 7;
  name.ramp = kChrome;
  name.topShade = 15;
  name.bottomShade = 3;
  name.chrome = true;
  name.outline = shade(kChrome, 1);
  name.smooth = true;
  drawTextCentred(canvas, cx, 280, "TOLVANE", name);
  drawTextCentred(canvas, cx, 348, "P R E S E N T S", bodyStyle(kGold, 13, 9));
  return canvas;
}

Canvas titleLogoScreen() {
  Canvas canvas = dimmedSpace(1);
  // The planet goes in straight after the sky, so the title and the sprites lie over it wherever
  // they meet.
  drawPlanet(canvas, 96, 404, 34);
  TextStyle big;
  big.scaleX = 10;
  big.scaleY = 12;
  big.ramp = kChrome;
  big.topShade = 15;
  big.bottomShade = 2;
  big.chrome = true;
  big.outline = kInk;
  big.shadow = shade(kNebula, 2);
  big.smooth = true;
  drawTextCentred(canvas, kScreenWidth / 2, 70, "ZANDOR:", big);
  TextStyle second = titleStyle();
  second.scaleX = 6;
  second.scaleY = 6;
  drawTextCentred(canvas, kScreenWidth / 2, 178, "VELMARCH", second);
  // A fighter racing a raider across the title.
  drawSprite(canvas, playerFrame(5), 150, 270, 3);
  drawSprite(canvas, laserFrame(), 310, 306, 3);
  drawSprite(canvas, enemyFrame(2), 380, 250, 3);
  drawTextCentred(canvas, kScreenWidth / 2, 420, "A TOLVANE GAME", bodyStyle(kCyan, 13, 9));
  return canvas;
}

Canvas creditsScreen() {
  Canvas canvas = dimmedSpace(4);
  drawTextCentred(canvas, kScreenWidth / 2, 40, "CREDITS", titleStyle());
  drawRule(canvas, 76);
  const TextStyle role = bodyStyle(kCyan, 14, 10);
  const TextStyle who = bodyStyle(kGold, 15, 10);
  const struct {
    std::string_view role;
    std::string_view who;
  } lines[] = {
      {"GAME DESIGN", "THE TOLVANE STUDIO"},  {"PROGRAMMING", "THE TOLVANE STUDIO"},
      {"PIXEL ART", "DRAWN BY OUR OWN CODE"}, {"SOUND", "SYNTHESISED IN THE BUILD"},
      {"TESTING", "EVERY TEST, EVERY BUILD"},
  };
  // Each pair takes 52 pixels, the name 20 below its role, so the fifth pair ends with a name at y
  // 340. A sixth would put its name at 392, on top of the closing lines, unless the step is made
  // smaller.
  int y = 112;
  for (const auto& line : lines) {
    drawTextCentred(canvas, kScreenWidth / 2, y, line.role, role);
    drawTextCentred(canvas, kScreenWidth / 2, y + 20, line.who, who);
    y += 52;
  }
  drawTextCentred(canvas, kScreenWidth / 2, 392, "MADE WITH C++ AND SDL2", bodyStyle());
  drawTextCentred(canvas, kScreenWidth / 2, 420, "THANK YOU FOR PLAYING!", bodyStyle(kGold));
  return canvas;
}

Canvas startScreen() {
  Canvas canvas = dimmedSpace(2);
  TextStyle logo = titleStyle();
  logo.ramp = kChrome;
  logo.chrome = true;
  logo.scaleX = 6;
  logo.scaleY = 6;
  drawTextCentred(canvas, kScreenWidth / 2, 30, "ZANDOR:", logo);
  TextStyle sub = titleStyle();
  sub.scaleX = 3;
  sub.scaleY = 3;
  drawTextCentred(canvas, kScreenWidth / 2, 82, "VELMARCH", sub);

  // The menu panel round the three buttons at (141, 140), (141, 187) and (141, 234), and the
  // line of SETUP and QUIT below them (the page wipes QUIT, from x 296, where it offers none).
  drawPanel(canvas, 120, 124, 400, 192);
  TextStyle label = titleStyle();
  label.scaleX = 3;
  label.scaleY = 3;
  // The buttons as they stand up, where the panel draws them (bottom row on top + 41), so the
  // menu looks whole before the first click redraws them.
  for (const int top : {140, 187, 234}) {
    // The pictures go on after the panel, whose fill would otherwise cover them.
    canvas.draw(buttonPicture(false), 141, top + 1);
  }
  // The labels start 20 pixels to the right of the buttons and follow kButtonWidth, but the key
  // hints stand at fixed x 356 and 402. A wider button or a longer label has to stay clear of
  // those.
  const int labelX = 141 + kButtonWidth + 20;
  drawText(canvas, labelX, 140 + 10, "PLAY", label);
  drawText(canvas, labelX, 187 + 10, "HELP", label);
  drawText(canvas, labelX, 234 + 10, "OPTIONS", label);
  const TextStyle keyHint = bodyStyle(kCyan, 14, 11);
  drawText(canvas, 356, 140 + 14, "KEY", keyHint);
  drawKeycap(canvas, 402, 140 + 8, "N");
  drawText(canvas, 356, 187 + 14, "KEY", keyHint);
  drawKeycap(canvas, 402, 187 + 8, "H");
  drawText(canvas, 356, 234 + 14, "KEY", keyHint);
  drawKeycap(canvas, 402, 234 + 8, "O");
  // Keys alone, below the buttons: the setup screen before a game, and quitting.
  TextStyle small = titleStyle();
  small.scaleX = 2;
  small.scaleY = 2;
  drawText(canvas, 150, 284, "SETUP", small);
  drawKeycap(canvas, 218, 279, "S");
  // Everything about quitting starts at x 300, to the right of the wipe at 296, while SETUP and
  // its key stay to the left of it. Anything moved across that line would be wiped, or left
  // behind, with the wrong half.
  drawText(canvas, 300, 284, "QUIT", small);
  // The key grows with its label, so the text after it is placed from the width returned, 8 pixels
  // past the key's right side.
  const int escWidth = drawKeycap(canvas, 356, 279, "ESC");
  drawText(canvas, 356 + escWidth + 8, 286, "OR Q", keyHint);

  drawSprite(canvas, playerFrame(4), 150, 322, 2);
  drawSprite(canvas, enemyFrame(1), 380, 322, 2);
  drawTextCentred(canvas, kScreenWidth / 2, 392, "CLICK A BUTTON OR PRESS ITS KEY",
                  bodyStyle(kGrey, 14, 10));
  // The game writes the keys of play, as they are bound, into the dark band below.
  fillHintBox(canvas, key_hints::kStartHints);
  return canvas;
}

// Each case takes a fresh canvas from helpPage and fills in the part between heading and footer.
// The last page is the default, so a number outside 0 to 3 gives that page and every path returns
// a picture.
Canvas helpScreen(int page) {
  const TextStyle body = bodyStyle();
  const TextStyle gold = bodyStyle(kGold, 15, 10);
  switch (page) {
    case 0: {
      Canvas canvas = helpPage("THE STORY", 0);
      // Eleven lines, the two empty ones included, at 22 pixels each: the last stands at y 320,
      // above the ships at 360. Another line or two would run into them.
      drawLines(canvas, 44, 100,
                {"THE VELMARCH IS A RING OF WORLDS AT THE", "EDGE OF CHARTED SPACE. ITS SKIES HAVE",
                 "FALLEN TO THE ZANDOR RAIDERS: FIFTY CLAW", "SHIPS NOW PATROL THE SECTOR.", "",
                 "YOU FLY THE LAST FIGHTER OF THE PATROL.", "CLEAR THE SKY OF EVERY RAIDER AND THE",
                 "SECTOR IS FREE AGAIN.", "", "THE SECTOR WRAPS ROUND: FLY ON FAR",
                 "ENOUGH AND YOU ARE BACK WHERE YOU BEGAN."},
                body, 22);
      drawSprite(canvas, playerFrame(3), 130, 360, 2);
      drawSprite(canvas, enemyFrame(0), 400, 360, 2);
      return canvas;
    }
    case 1: {
      Canvas canvas = helpPage("CONTROLS", 1);
      struct Row {
        std::string_view what;
      };
      // In the order of the keys the game writes: right, left, up, down, fire, pause, end.
      const Row rows[] = {
          {"SPEED UP"},         {"SLOW DOWN"},        {"CLIMB"}, {"DIVE"}, {"FIRE THE LASER"},
          {"PAUSE AND RESUME"}, {"BACK TO THE MENU"},
      };
      // The keys themselves the game writes into the dark column, as they are bound.
      fillHintBox(canvas, key_hints::kHelpKeys);
      // Both the labels and the keys go by this box and kHelpRowStep, so each label stays beside
      // its key if the box moves. After the loop y stands just below the last row, and the rest of
      // the page is placed from there.
      int y = key_hints::kHelpKeys.top;
      for (const Row& row : rows) {
        drawText(canvas, key_hints::kHelpKeys.right + 10, y + 8, row.what, body);
        y += key_hints::kHelpRowStep;
      }
      drawText(canvas, 110, y + 2, "EACH PRESS CHANGES SPEED ONE STEP.", gold);
      const TextStyle cyan = bodyStyle(kCyan, 14, 10);
      drawLines(
          canvas, 44, y + 30,
          {"S ON THE MENU: SETUP, KEYBOARD OR MOUSE.", "WITH THE MOUSE THE POINTER SETS THE SPEED:",
           "RIGHT FLIES FAST, LEFT SLOW, HIGH CLIMBS,", "LOW DIVES. THE LEFT BUTTON FIRES."},
          body, 20);
      // The four lines above start at y + 30 and take 20 pixels each, so they end at y + 110 and
      // this one follows directly.
      drawText(canvas, 44, y + 114, "E IN SETUP: EXTENDED PLAY, LEVELS GO ON.", cyan);
      return canvas;
    }
    case 2: {
      Canvas canvas = helpPage("SCORING", 2);
      // Frame 2 is the charred wreck, the state in which a raider's points are earned, and not one
      // of the two fireballs before it.
      drawSprite(canvas, enemyExplosionFrame(2), 44, 90, 1);
      drawLines(canvas, 110, 90, {"A RAIDER'S WRECK BURNT OUT: 3 POINTS."}, body, 22);
      drawText(canvas, 44, 126, "EXTENDED PLAY ADDS NEW RAIDERS:", gold);
      struct Worth {
        Canvas sprite;
        int x;
        int y;
        std::string_view what;
      };
      const Worth worths[] = {
          {hunterFrame(0), 44, 150, "HUNTER 5"},
          {bomberFrame(0), 340, 150, "BOMBER 8"},
          {splitterFrame(0), 44, 182, "SPLITTER 6"},
          {splinterFrame(0), 352, 188, "EACH HALF 2"},
      };
      for (const Worth& worth : worths) {
        drawSprite(canvas, worth.sprite, worth.x, worth.y, 1);
        // The labels line up in two columns and two rows wherever their sprites stand. The bomber
        // at (340, 150) gets its label at (400, 156); the splinter at (352, 188) gets (400, 188),
        // level with that of the splitter at y 182.
        drawText(canvas, worth.x < 300 ? 104 : 400, worth.y < 180 ? 156 : 188, worth.what, body);
      }
      drawText(canvas, 44, 218, "AND THE BOSS OF WAVE 10: 100 POINTS.", body);
      drawText(canvas, 44, 248, "SOME WRECKS LEAVE A POWER-UP: FLY INTO IT.", gold);
      const Worth powerUps[] = {
          {shieldPowerUpFrame(0), 44, 272, "SHIELD"},
          {rapidFirePowerUpFrame(0), 226, 272, "RAPID FIRE"},
          {bombPowerUpFrame(0), 456, 272, "BOMB"},
      };
      for (const Worth& powerUp : powerUps) {
        drawSprite(canvas, powerUp.sprite, powerUp.x, powerUp.y, 1);
        // Here the labels follow their sprites, 32 pixels to the right, so a power-up can be moved
        // by changing its x alone.
        drawText(canvas, powerUp.x + 32, 278, powerUp.what, body);
      }
      drawLines(canvas, 44, 312,
                {"THE LEVEL IS WON WHEN NO RAIDER, NO", "FIRE AND NO WRECK IS LEFT IN THE SKY.",
                 "THE TOP OF THE SCREEN SHOWS THE LEVEL,", "THE RAIDERS LEFT AND YOUR SCORE."},
                body, 22);
      drawText(canvas, 44, 404, "CLASSIC: A SHIP FOR EVERY 250 POINTS.", gold);
      return canvas;
    }
    case 3: {
      Canvas canvas = helpPage("THE RAIDERS", 3);
      struct Kind {
        Canvas sprite;
        int y;
        std::string_view first;
        std::string_view second;
      };
      const Kind kinds[] = {
          {enemyFrame(0), 90, "RAIDERS CRUISE LEFT. CLOSE BEHIND YOU",
           "ONE ATTACKS: WATCH YOUR TAIL!"},
          {hunterFrame(0), 142, "HUNTERS TURN ON YOUR SHIP WHEREVER",
           "IT HIDES: NO EDGE OF THE SKY IS SAFE."},
          {bomberFrame(0), 194, "BOMBERS DROP SLOW BOMBS THAT NO",
           "LASER STOPS: FLY CLEAR OF THEM."},
          {splitterFrame(0), 246, "A SPLITTER HIT BREAKS INTO TWO FAST",
           "SMALL ONES THAT DART AT YOU."},
      };
      for (const Kind& kind : kinds) {
        // The text starts at x 110 for every kind and the rows are 52 pixels apart, which leaves
        // 12 between one pair of lines and the next.
        drawSprite(canvas, kind.sprite, 44, kind.y + 4, 1);
        drawLines(canvas, 110, kind.y, {kind.first, kind.second}, body, 20);
      }
      // The bomb and the small raider belong to the bomber and splitter rows. They are drawn after
      // the loop so that they lie on top where they touch the larger sprites.
      drawSprite(canvas, bomberBombFrame(0), 26, 202, 1);
      drawSprite(canvas, splinterFrame(0), 20, 262, 1);
      drawSprite(canvas, bossFrame(0), 36, 300, 1);
      drawLines(canvas, 206, 306,
                {"WAVE 10 IS GUARDED BY A BOSS.", "IT TAKES MANY HITS, EACH ONE A",
                 "FLASH. DESTROY IT AND THE", "SECTOR IS FREE."},
                body, 20);
      drawText(canvas, 44, 396, "IN A TIGHT SPOT A PANIC BOMB CLEARS THE SKY.",
               bodyStyle(kCyan, 14, 10));
      return canvas;
    }
    default: {
      Canvas canvas = helpPage("SHIELDS AND SHIPS", 4);
      drawSprite(canvas, playerFrame(2), 60, 100, 2);
      // The ring and the ship are drawn in cells of the same size, so the same place and scale fit
      // one round the other. Frame 0 is the cyan ring and frame 1 the broken gold one, matching
      // the text's blue for 2 shields and gold for the last.
      drawSprite(canvas, shieldFrame(0), 60, 100, 2);
      drawSprite(canvas, playerFrame(2), 60, 160, 2);
      drawSprite(canvas, shieldFrame(1), 60, 160, 2);
      drawLines(canvas, 180, 106,
                {"YOUR SHIP HAS 3 SHIELDS. EACH RAM", "COSTS ONE, AND A RING SHOWS WHAT IS",
                 "LEFT: BLUE FOR 2, GOLD FOR THE LAST.", "LOSE THE LAST AND THE SHIP IS GONE."},
                body, 22);
      drawLines(canvas, 44, 250,
                {"YOU HAVE 3 SHIPS IN RESERVE. A NEW SHIP", "COMES AFTER A SHORT WAIT, WITH FULL",
                 "SHIELDS, AND FOR 3 SECONDS NOTHING CAN", "HARM IT.", "",
                 "WHEN THE LAST SHIP IS LOST THE GAME IS", "OVER. GOOD LUCK, PILOT!"},
                body, 22);
      return canvas;
    }
  }
}

Canvas setupScreen() {
  Canvas canvas = dimmedSpace(4);
  drawTextCentred(canvas, kScreenWidth / 2, 24, "SETUP", titleStyle());
  drawRule(canvas, 62);
  drawTextCentred(canvas, kScreenWidth / 2, 76, "CHOOSE, THEN PLAY", smallStyle(kCyan, 12));
  drawPanel(canvas, 190, 118, 440, 310);

  // The four buttons stand at x 209, tops 130, 210, 291 and 372, drawn by the game; the first
  // two choose the control, the last one starts the game.
  constexpr int kLabelX = 256;
  TextStyle label = titleStyle();
  label.scaleX = 2;
  label.scaleY = 2;
  const TextStyle hint = bodyStyle(kGrey, 13, 10);
  const TextStyle keyHint = bodyStyle(kCyan, 14, 11);
  struct Row {
    int top;
    std::string_view name;
    std::string_view key;
    std::string_view what;
  };
  // Only three of the four buttons are listed: the one at top 291 has a window in place of a name
  // and is drawn on its own below. The offsets in the loop count from a button's top, so a row
  // moves as a whole with its first number.
  const Row rows[] = {
      {130, "KEYBOARD", "K", ""},  // the game writes the keys that steer and fire
      {210, "MOUSE", "M", "POINTER STEERS, CLICK FIRES"},
      {372, "PLAY", "D", "D OR ESC STARTS THE GAME"},
  };
  for (const Row& row : rows) {
    drawText(canvas, kLabelX, row.top + 5, row.name, label);
    drawText(canvas, 470, row.top + 5, "KEY", keyHint);
    drawKeycap(canvas, 514, row.top - 1, row.key);
    drawText(canvas, kLabelX, row.top + 26, row.what, hint);
  }

  // The third row: the game writes "EXTENDED PLAY ON" or "OFF" into the dark window at
  // (286, 295) to (620, 331); the keycap beside it names the key.
  drawKeycap(canvas, 252, 300, "E");
  for (int y = 293; y < 333; ++y) {
    for (int x = 284; x < 622; ++x) {
      // The loops reach 2 pixels beyond the window on every side, and those pixels become the
      // steel rim. The ends 620 and 331 are outside the window, so the black part is 334 by 36.
      const bool rim = x < 286 || x >= 620 || y < 295 || y >= 331;
      canvas.set(x, y, rim ? shade(kSteel, 6) : kInk);
    }
  }
  drawText(canvas, kLabelX, 338, "LEVELS GO ON, BLASTS SOUND", hint);
  fillHintBox(canvas, key_hints::kSetupKeys);

  drawTextCentred(canvas, 96, 150, "CONTROL", bodyStyle(kGold, 15, 10));
  drawTextCentred(canvas, 96, 312, "RULES", bodyStyle(kGold, 15, 10));
  // The options are a key away from here too.
  drawTextCentred(canvas, 96, 380, "OPTIONS", bodyStyle(kGold, 15, 10));
  // A key of the least width, 26, starts 13 pixels to the left of x 96, which centres it under its
  // heading.
  drawKeycap(canvas, 83, 400, "O");
  drawFooter(canvas, "CLICK A BUTTON OR PRESS ITS KEY");
  return canvas;
}

Canvas levelCompleteScreen() {
  // The picture cannot know which level comes next: the game writes "WAVE 2 IS COMING" into the
  // dark window at (140, 286) to (500, 322).
  Canvas canvas = dimmedSpace(3);
  TextStyle big = titleStyle();
  big.scaleX = 6;
  big.scaleY = 6;
  drawTextCentred(canvas, kScreenWidth / 2, 70, "LEVEL", big);
  drawTextCentred(canvas, kScreenWidth / 2, 130, "CLEARED", big);
  drawRule(canvas, 184);
  drawTextCentred(canvas, kScreenWidth / 2, 204, "THE SKY IS CLEAR, PILOT.", bodyStyle());

  drawPanel(canvas, 110, 236, 420, 92);
  TextStyle bonus = titleStyle();
  bonus.scaleX = 3;
  bonus.scaleY = 3;
  drawTextCentred(canvas, kScreenWidth / 2, 256, "+1 SHIP  +10 POINTS", bonus);
  // With its rim the window ends at row 323, and the panel's own border takes rows 324 to 327. One
  // more row here would cut into that border, so a taller window needs a taller panel.
  for (int y = 284; y < 324; ++y) {
    for (int x = 138; x < 502; ++x) {
      const bool rim = x < 140 || x >= 500 || y < 286 || y >= 322;
      canvas.set(x, y, rim ? shade(kSteel, 6) : kInk);
    }
  }

  drawSprite(canvas, playerFrame(5), 200, 392, 2);
  drawSprite(canvas, laserFrame(), 330, 380, 2);
  drawFooter(canvas, "ANY KEY OR CLICK: NEXT LEVEL");
  return canvas;
}

Canvas endingScreen() {
  // The picture cannot know the score: the game writes "SCORE 1234" into the dark window that
  // ending_window.h places, inside the score panel.
  Canvas canvas = dimmedSpace(2);
  drawPlanet(canvas, 592, 176, 30);
  TextStyle big = titleStyle();
  big.scaleX = 6;
  big.scaleY = 6;
  drawTextCentred(canvas, kScreenWidth / 2, 28, "VICTORY", big);
  drawTextCentred(canvas, kScreenWidth / 2, 84, "THE GUARDIAN OF THE VELMARCH HAS FALLEN.",
                  bodyStyle());
  drawRule(canvas, 108);

  // The boss bursting behind the fighter as it flies clear.
  drawSprite(canvas, bossExplosionFrame(1), 24, 118, 2);
  drawSprite(canvas, playerFrame(5), 420, 196, 2);

  using namespace ending_window;
  // The panel is measured from the window, so moving the window in ending_window.h carries panel,
  // heading and rim along. It reaches 32 pixels above the window to make room for the heading, 12
  // below it and 30 to either side.
  const int panelTop = kTop - 32;
  drawPanel(canvas, kLeft - 30, panelTop, kRight - kLeft + 60, kBottom - panelTop + 12);
  drawTextCentred(canvas, kCentreX, panelTop + 10, "YOUR SCORE", bodyStyle(kGold, 15, 10));
  for (int y = kTop - 2; y < kBottom + 2; ++y) {
    for (int x = kLeft - 2; x < kRight + 2; ++x) {
      const bool rim = x < kLeft || x >= kRight || y < kTop || y >= kBottom;
      canvas.set(x, y, rim ? shade(kSteel, 6) : kInk);
    }
  }
  drawLines(
      canvas, 60, 384,
      {"THE SECTOR IS FREE, PILOT. BUT THE RAIDERS", "STILL COME: FLY ON AS LONG AS YOU LAST."},
      bodyStyle(kCyan, 14, 10), 22);
  drawFooter(canvas, "ANY KEY OR CLICK: PLAY ON");
  return canvas;
}

}  // namespace assets

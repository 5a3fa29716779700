#include "buttons.h"

#include <algorithm>
#include <cstdlib>

#include "noise.h"

namespace assets {

namespace {

// Distance inside a rectangle with rounded corners, 0 on its edge; negative outside.
int insideRounded(int x, int y, int w, int h, int radius) {
  const int cx = std::clamp(x, radius, w - 1 - radius);
  const int cy = std::clamp(y, radius, h - 1 - radius);
  const int dx = x - cx;
  const int dy = y - cy;
  if (dx * dx + dy * dy > radius * radius) {
    return -1;
  }
  return std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
}

}  // namespace

Canvas buttonPicture(bool pressed) {
  Canvas button(kButtonWidth, kButtonHeight);
  const int lampX = kButtonWidth / 2;
  const int lampY = kButtonHeight / 2 + (pressed ? 1 : 0);
  for (int y = 0; y < kButtonHeight; ++y) {
    for (int x = 0; x < kButtonWidth; ++x) {
      const int edge = insideRounded(x, y, kButtonWidth, kButtonHeight, 7);
      if (edge < 0) {
        continue;
      }
      std::uint8_t index = shade(kSteel, 6 + (bayer(x, y) > 9 ? 1 : 0));
      if (edge == 0) {
        index = shade(kSteel, 0);
      } else if (edge < 3) {
        // The bevel: lit from the top left when up, the other way round when pressed in.
        const bool litSide = (x + y) < (kButtonWidth - 1 - x) + (kButtonHeight - 1 - y);
        index = shade(kSteel, (litSide != pressed) ? 13 : 3);
      }
      button.set(x, y, index);
    }
  }
  // The lamp: a lens in a dark socket, glowing green when pressed.
  const int rx = 8;
  const int ry = 13;
  for (int y = -ry - 2; y <= ry + 2; ++y) {
    for (int x = -rx - 2; x <= rx + 2; ++x) {
      const int socket = x * x * (ry + 2) * (ry + 2) + y * y * (rx + 2) * (rx + 2);
      const int lens = x * x * ry * ry + y * y * rx * rx;
      if (socket > (rx + 2) * (rx + 2) * (ry + 2) * (ry + 2)) {
        continue;
      }
      std::uint8_t index = shade(kSteel, 1);
      if (lens <= rx * rx * ry * ry) {
        // Brighter towards the upper left of the lens, as if lit from inside.
        const int distance = std::abs(x + 3) + std::abs(y + 5) * rx / ry;
        const int glow = (pressed ? 15 : 9) - distance * (pressed ? 6 : 7) / (rx + 2);
        index = shade(pressed ? kGreen : kCyan, std::max(glow, pressed ? 6 : 2));
      }
      button.set(lampX + x, lampY + y, index);
    }
  }
  // A spark of reflected light on the glass.
  button.set(lampX - 3, lampY - 7, shade(kGrey, 15));
  button.set(lampX - 2, lampY - 8, shade(kGrey, 13));
  return button;
}

Canvas buttonSheet() {
  Canvas sheet(kButtonWidth, 2 * kButtonHeight);
  sheet.draw(buttonPicture(false), 0, 0);
  sheet.draw(buttonPicture(true), 0, kButtonHeight);
  return sheet;
}

}  // namespace assets

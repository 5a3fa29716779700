#pragma once

// The dark window that the ending picture, "Ending.bmp", leaves for the score: the picture
// cannot know it, so the game writes it there at run time. Plain numbers, so that the generator,
// which draws the picture round the window, reads this header too.
namespace ending_window {

// The window's rows and columns, right and bottom excluded; 18 glyph cells of the game's font
// fit across it, "SCORE" and a score of twelve digits.
inline constexpr int kLeft = 140;
inline constexpr int kTop = 318;
inline constexpr int kRight = 500;
inline constexpr int kBottom = 354;
// The row of the font's baseline in the window, and the column its text is centred on.
inline constexpr int kBaseline = 350;
inline constexpr int kCentreX = 320;

}  // namespace ending_window

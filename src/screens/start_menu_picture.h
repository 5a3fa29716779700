#pragma once

// The start menu's picture as the game shows it. Where no quit is offered (the page, which is
// closed rather than quit) its QUIT line is wiped to the panel's own ground.
void showStartMenuPicture();

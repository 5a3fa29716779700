// What the browser tests share: waits that poll, the canvas read back as the game's 640x480
// picture, and the X-server test's checker (tests/e2e/screen_check.py) run on it.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const checker = path.join(__dirname, '..', 'e2e', 'screen_check.py');
const GAME_WIDTH = 640;
const GAME_HEIGHT = 480;
// The start menu as the page shows it: without its QUIT line (a page is closed, not quit), whose
// band is left out of the comparison.
// The game writes the keys of play into the places the pictures leave for them
// (src/graphics/key_hint_places.h): those are left out too.
const QUIT_BAND = [296, 276, 516, 308];
const START_MENU = ['picture', 'Start.bmp', ...QUIT_BAND, 16, 410, 624, 478];
const HELP_KEYS = ['picture', 'Help001.bmp', 28, 88, 292, 305];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs until check gives true, every 100 ms, for at most seconds; the last reason on failure.
async function poll(seconds, what, check) {
  const deadline = Date.now() + seconds * 1000;
  let reason = '';
  for (;;) {
    const result = await check();
    if (result === true) {
      return;
    }
    reason = result || reason;
    if (Date.now() > deadline) {
      throw new Error(what + (reason ? ' (' + reason + ')' : ''));
    }
    await sleep(100);
  }
}

// The canvas's 640x480 pixels as a binary PPM, the checker's input.
async function canvasPpm(page, file) {
  const rgba = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    // Read through a copy made for reading, so that the page's own canvas stays as a player's.
    // The game's own 640x480, also from a canvas drawn larger for a smooth fill.
    if (!window.zandorReadback) {
      const copy = document.createElement('canvas');
      copy.width = 640;
      copy.height = 480;
      window.zandorReadback = copy.getContext('2d', {willReadFrequently: true});
    }
    const reader = window.zandorReadback;
    reader.imageSmoothingEnabled = false;
    reader.drawImage(canvas, 0, 0, 640, 480);
    const pixels = reader.getImageData(0, 0, 640, 480).data;
    let text = '';
    const chunk = 0x8000;
    for (let i = 0; i < pixels.length; i += chunk) {
      text += String.fromCharCode.apply(null, pixels.subarray(i, i + chunk));
    }
    return btoa(text);
  });
  const bytes = Buffer.from(rgba, 'base64');
  const rgb = Buffer.alloc(GAME_WIDTH * GAME_HEIGHT * 3);
  for (let i = 0, j = 0; i < bytes.length; i += 4, j += 3) {
    rgb[j] = bytes[i];
    rgb[j + 1] = bytes[i + 1];
    rgb[j + 2] = bytes[i + 2];
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from('P6\n640 480\n255\n'), rgb]));
  return rgb;
}

function check(args) {
  const run = childProcess.spawnSync('python3', [checker, ...args], {encoding: 'utf8'});
  return {ok: run.status === 0, line: (run.stdout + run.stderr).trim()};
}

// shows(page, command, ...args): a poll check, whether the canvas shows what the checker's
// command says (picture, text, banner, ...), read into the shots folder.
function screenChecker(shotsFolder, dataFolder) {
  return (page, command, ...args) => async () => {
    const file = path.join(shotsFolder, 'canvas.ppm');
    await canvasPpm(page, file);
    const result = check([command, file, dataFolder, ...args.map(String)]);
    return result.ok ? true : result.line;
  };
}

module.exports = {GAME_WIDTH, GAME_HEIGHT, QUIT_BAND, START_MENU, HELP_KEYS, sleep, poll, canvasPpm, check, screenChecker};

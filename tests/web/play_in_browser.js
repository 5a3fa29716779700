// The web build played in headless Chromium over the DevTools protocol, as a player would: the
// canvas read back and checked against the game's own pictures (by tests/e2e/screen_check.py,
// the X-server test's checker), keys, a click through the letterbox, a pad, the sound that left
// the mixer, hiding the page, and no error on the console.
//   node play_in_browser.js URL DATA_FOLDER SHOTS_FOLDER
// The browser: $ZANDOR_CHROMIUM, or chromium on the path. Every wait polls with a timeout.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {launchChromium} = require('./headless_chromium');

const [url, dataFolder, shotsFolder] = process.argv.slice(2);
const checker = path.join(__dirname, '..', 'e2e', 'screen_check.py');
const GAME_WIDTH = 640;
const GAME_HEIGHT = 480;
// Big enough for the picture at twice its size.
const VIEWPORT = {width: 1400, height: 1100};
const FIRST_PICTURE_GOAL_MS = 1000;

let passed = 0;
let failed = 0;
let shotNumber = 0;
const consoleErrors = [];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function step(name, body) {
  try {
    await body();
    passed += 1;
    console.log('ok: ' + name);
  } catch (error) {
    failed += 1;
    console.log('FAILED: ' + name + ': ' + error.message);
  }
}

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
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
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

// Whether the canvas shows what the checker's command says (picture, text, banner, ...).
function shows(page, command, ...args) {
  return async () => {
    const file = path.join(shotsFolder, 'canvas.ppm');
    await canvasPpm(page, file);
    const result = check([command, file, dataFolder, ...args.map(String)]);
    return result.ok ? true : result.line;
  };
}

async function screenshot(page, name) {
  shotNumber += 1;
  const file = path.join(shotsFolder, String(shotNumber).padStart(2, '0') + '-' + name + '.png');
  await page.screenshot({path: file});
}

// A click on a game pixel, through the letterbox the picture sits in.
async function clickGamePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  const pageX = box.left + ((x + 0.5) * box.width) / GAME_WIDTH;
  const pageY = box.top + ((y + 0.5) * box.height) / GAME_HEIGHT;
  await page.mouse.move(pageX, pageY);
  await page.mouse.down();
  await sleep(50);
  await page.mouse.up();
}

async function differingPixels(page, ms) {
  const first = await canvasPpm(page, path.join(shotsFolder, 'a.ppm'));
  await sleep(ms);
  const second = await canvasPpm(page, path.join(shotsFolder, 'b.ppm'));
  let count = 0;
  for (let i = 0; i < first.length; i += 3) {
    if (first[i] !== second[i] || first[i + 1] !== second[i + 1] || first[i + 2] !== second[i + 2]) {
      count += 1;
    }
  }
  return count;
}

// A scripted pad for the page's Gamepad API: the standard layout, buttons set by the test.
function padScript() {
  const pad = {
    id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
  };
  window.zandorPad = {
    set(button, down) {
      pad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
      pad.timestamp += 1;
    },
  };
  navigator.getGamepads = () => [pad, null, null, null];
}

function watchConsole(page) {
  page.on('console', (message) => {
    if (message.type() === 'error') {
      consoleErrors.push(message.text());
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  page.on('requestfailed', (request) => consoleErrors.push('request failed: ' + request.url()));
}

async function openGame(browser, beforeLoad) {
  const page = await browser.newPage();
  watchConsole(page);
  await page.setViewport(VIEWPORT);
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  await page.evaluateOnNewDocument(() => {
    // What the page did with each key: a key the game takes must not act on the page.
    window.zandorKeys = [];
    window.addEventListener('keydown', (e) => window.zandorKeys.push([e.code, e.defaultPrevented]));
  });
  await page.goto(url);
  return page;
}

async function playWholeGame(browser) {
  const page = await openGame(browser, padScript);
  const press = (key) => page.keyboard.press(key);

  await step('the maker\'s logo is drawn on the canvas', async () => {
    await poll(10, 'no first picture', () =>
      page.evaluate(() => !!(window.Module && Module.zandorFirstPictureAt)));
    await poll(10, 'TolvaneLogo.bmp is not on the canvas', shows(page, 'picture', 'TolvaneLogo.bmp'));
    const at = await page.evaluate(() => Module.zandorFirstPictureAt);
    console.log('first picture ' + at.toFixed(0) + ' ms after the page was opened');
    if (at > FIRST_PICTURE_GOAL_MS * 3) {
      throw new Error('the first picture took ' + at.toFixed(0) + ' ms');
    }
    await screenshot(page, 'maker-logo');
  });

  await step('keys move on through the title and the credits to the start menu', async () => {
    await press('Space');
    await poll(10, 'no title', shows(page, 'picture', 'ZandorLogo.bmp'));
    await screenshot(page, 'title');
    await press('Space');
    await poll(10, 'no credits', shows(page, 'picture', 'Credits.bmp'));
    await screenshot(page, 'credits');
    await press('Space');
    await poll(10, 'no start menu', shows(page, 'picture', 'Start.bmp'));
    await screenshot(page, 'start-menu');
  });

  await step('a click on PLAY starts a game with its status line, and play moves', async () => {
    await clickGamePoint(page, 155, 160);
    await poll(10, 'no status line', shows(page, 'text', 7, 40, 'LEVEL ENEMYS SCORE SHIELDS SHIPS'));
    await poll(5, 'not level 1', shows(page, 'text', 7, 75, '  1'));
    await poll(5, 'not score 0', shows(page, 'text', 7, 75, '                 0'));
    await press('ArrowRight');
    await press('ArrowUp');
    const moved = await differingPixels(page, 300);
    if (moved < 1000) {
      throw new Error('only ' + moved + ' pixels changed in 300 ms of play');
    }
    await screenshot(page, 'playing');
  });

  await step('Space fires, and the laser leaves the mixer for the audio output', async () => {
    await page.evaluate(() => {
      Module.zandorCaptureAudio = true;
      Module.zandorAudio.captured = [];
    });
    await press('Space');
    await screenshot(page, 'fired');
    const raw = path.join(shotsFolder, 'audio.raw');
    let lastShot = Date.now();
    await poll(10, 'the laser is not in the audio', async () => {
      // A ship hit before its first shot fires nothing until it is back; shots further apart
      // than the laser's sound leave each one whole in the stream.
      if (Date.now() - lastShot > 700) {
        await press('Space');
        lastShot = Date.now();
      }
      const blocks = await page.evaluate(() => Module.zandorAudio.captured || []);
      fs.writeFileSync(raw, Buffer.from([].concat(...blocks)));
      const result = check(['sound', raw, dataFolder]);
      return result.ok ? true : result.line;
    });
    await page.evaluate(() => { Module.zandorCaptureAudio = false; });
  });

  await step('the game\'s keys never act on the page', async () => {
    const keys = await page.evaluate(() => window.zandorKeys);
    const acted = keys.filter(([, prevented]) => !prevented).map(([code]) => code);
    if (keys.length === 0 || acted.length > 0) {
      throw new Error('the page acted on ' + (acted.join(', ') || 'no key seen'));
    }
    const scrolled = await page.evaluate(() => window.scrollY);
    if (scrolled !== 0) {
      throw new Error('the page scrolled by ' + scrolled);
    }
  });

  await step('F1 pauses under the banner and resumes', async () => {
    await press('F1');
    await poll(10, 'no pause banner', shows(page, 'banner'));
    await screenshot(page, 'paused');
    await press('F1');
    await poll(10, 'the banner stayed', shows(page, 'no-banner'));
  });

  await step('hiding the page pauses the game, and it stays paused when shown again', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await poll(5, 'the page is not hidden', () => page.evaluate(() => document.hidden));
    await sleep(300);
    await page.bringToFront();
    await other.close();
    await poll(5, 'the page is not shown', () => page.evaluate(() => !document.hidden));
    await poll(10, 'no pause banner after the page was hidden', shows(page, 'banner'));
    const moved = await differingPixels(page, 300);
    if (moved !== 0) {
      throw new Error(moved + ' pixels changed while paused');
    }
    await screenshot(page, 'paused-after-hiding');
    await press('F1');
    await poll(10, 'the banner stayed after F1', shows(page, 'no-banner'));
  });

  await step('Esc returns to the start menu', async () => {
    await press('Escape');
    await poll(10, 'no start menu', shows(page, 'picture', 'Start.bmp'));
    await screenshot(page, 'back-at-start-menu');
  });

  await step('H shows the help pages, a key turns them and Esc leaves, the page answering', async () => {
    await press('KeyH');
    await poll(10, 'no first help page', shows(page, 'picture', 'Help000.bmp'));
    await screenshot(page, 'help-1');
    await press('Space');
    await poll(10, 'no second help page', shows(page, 'picture', 'Help001.bmp'));
    await screenshot(page, 'help-2');
    await press('Escape');
    await poll(10, 'no start menu after help', shows(page, 'picture', 'Start.bmp'));
  });

  await step('the pad\'s A starts a game from the start menu, and Back ends it', async () => {
    const tap = async (button) => {
      await page.evaluate((b) => window.zandorPad.set(b, true), button);
      await sleep(250);
      await page.evaluate((b) => window.zandorPad.set(b, false), button);
    };
    await tap(0);
    await poll(10, 'no status line after A', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
    await screenshot(page, 'pad-playing');
    await tap(8);
    await poll(10, 'no start menu after Back', shows(page, 'picture', 'Start.bmp'));
  });

  await step('in extended play, chosen on the setup screen, the page plays the theme', async () => {
    await press('KeyS');
    await poll(10, 'the start menu stayed', shows(page, 'differs', 'Start.bmp'));
    await page.evaluate(() => {
      Module.zandorCaptureAudio = true;
      Module.zandorAudio.captured = [];
    });
    await press('KeyE');
    const raw = path.join(shotsFolder, 'music.raw');
    await poll(10, 'the theme is not in the audio', async () => {
      const blocks = await page.evaluate(() => Module.zandorAudio.captured || []);
      fs.writeFileSync(raw, Buffer.from([].concat(...blocks)));
      const result = check(['music', raw, dataFolder, 'MusicTheme.wav']);
      return result.ok ? true : result.line;
    });
    await page.evaluate(() => { Module.zandorCaptureAudio = false; });
    // Back to the classic game, which D or Esc starts, and from it to the start menu.
    await press('KeyE');
    await press('Escape');
    await poll(10, 'no status line after setup', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
    await press('Escape');
    await poll(10, 'no start menu after the game', shows(page, 'picture', 'Start.bmp'));
  });

  await step('Esc on the start menu ends the game, and the page says so', async () => {
    await press('Escape');
    await poll(10, 'no notice', () =>
      page.evaluate(() => document.getElementById('notice').textContent.includes('ended')));
    await screenshot(page, 'ended');
  });
  await page.close();
}

async function playWithoutWebAudio(browser) {
  const page = await openGame(browser, () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await step('without Web Audio the game runs silent', async () => {
    await poll(10, 'no maker\'s logo', shows(page, 'picture', 'TolvaneLogo.bmp'));
    await page.keyboard.press('Space');
    await poll(10, 'a key did not move on', shows(page, 'picture', 'ZandorLogo.bmp'));
    const blocks = await page.evaluate(() => Module.zandorAudio.blocks);
    if (blocks !== 0) {
      throw new Error(blocks + ' blocks of sound were pulled');
    }
  });
  await page.close();
}

async function main() {
  fs.mkdirSync(shotsFolder, {recursive: true});
  const {browser, close} = await launchChromium({protocolTimeout: 60000});
  try {
    await playWholeGame(browser);
    await playWithoutWebAudio(browser);
    await step('no error on the console', async () => {
      if (consoleErrors.length > 0) {
        throw new Error(consoleErrors.join(' | '));
      }
    });
  } finally {
    await close();
  }
  console.log('web: ' + passed + ' passed, ' + failed + ' failed');
  console.log('screenshots in ' + shotsFolder);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.log('FAILED: ' + error.stack);
  process.exitCode = 1;
});

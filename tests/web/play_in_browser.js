// The web build played in headless Chromium over the DevTools protocol, as a player would: the
// canvas read back and checked against the game's own pictures (by tests/e2e/screen_check.py,
// the X-server test's checker), keys, a click through the letterbox, a pad, the sound that left
// the mixer, hiding the page, and no error or warning on the console.
//   node play_in_browser.js URL DATA_FOLDER SHOTS_FOLDER
// The browser: $ZANDOR_CHROMIUM, or chromium on the path. Every wait polls with a timeout.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {GAME_WIDTH, GAME_HEIGHT, QUIT_BAND, START_MENU, HELP_KEYS, sleep, poll, canvasPpm, check, screenChecker} =
  require('./canvas_checks');
const {launchChromium} = require('./headless_chromium');

// With --scenario only the whole game is played (the build with the runtime's assertions).
const argv = process.argv.slice(2);
const scenarioOnly = argv[0] === '--scenario';
const [url, dataFolder, shotsFolder, pageFolder] = scenarioOnly ? argv.slice(1) : argv;
const server = path.join(__dirname, '..', '..', 'scripts', 'serve_web.py');
// Big enough for the picture at twice its size.
const VIEWPORT = {width: 1400, height: 1100};
const FIRST_PICTURE_GOAL_MS = 1000;
// How long the maker's logo and the title stay on their own.
const LOGO_TIME_MS = 3000;

let passed = 0;
let failed = 0;
let shotNumber = 0;
const consoleErrors = [];
const shows = screenChecker(shotsFolder, dataFolder);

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

async function screenshot(page, name) {
  shotNumber += 1;
  const file = path.join(shotsFolder, String(shotNumber).padStart(2, '0') + '-' + name + '.png');
  await page.screenshot({path: file});
}

// The picture's rectangle on the page, in CSS pixels.
function pictureBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

// Where a game pixel lies on the page, through the letterbox the picture sits in.
function pagePoint(box, x, y) {
  return {x: box.left + ((x + 0.5) * box.width) / GAME_WIDTH,
    y: box.top + ((y + 0.5) * box.height) / GAME_HEIGHT};
}

// A click on a game pixel.
async function clickGamePoint(page, x, y) {
  const point = pagePoint(await pictureBox(page), x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await sleep(50);
  await page.mouse.up();
}

// Back on the start menu after a game: a game that scored enters the best scores, whose name
// entry and table Esc leaves; on the start menu Esc does nothing in the page.
function backAtStartMenu(page, what, keyboard = page.keyboard) {
  return poll(20, what, async () => {
    const shown = await shows(page, ...START_MENU)();
    if (shown !== true) {
      await keyboard.press('Escape');
    }
    return shown;
  });
}

// The colours in a band of the canvas.
function bandShades(page, band) {
  return page.evaluate(([left, top, right, bottom]) => {
    const canvas = document.getElementById('canvas');
    const pixels = canvas.getContext('2d').getImageData(left, top, right - left, bottom - top).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    }
    return seen.size;
  }, band);
}

function differing(first, second) {
  let count = 0;
  for (let i = 0; i < first.length; i += 3) {
    if (first[i] !== second[i] || first[i + 1] !== second[i + 1] || first[i + 2] !== second[i + 2]) {
      count += 1;
    }
  }
  return count;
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

// Errors and warnings, the browser's own deprecation notes among them; allowed: what a case
// expects to see, by its words or by the address it is about.
function watchConsole(page, allowed, allowedAddress) {
  page.on('console', (message) => {
    const type = message.type();
    const address = (message.location() && message.location().url) || '';
    if ((type === 'error' || type === 'warn' || type === 'warning') &&
        !(allowed && allowed.test(message.text())) &&
        !(allowedAddress && allowedAddress.test(address))) {
      consoleErrors.push(type + ': ' + message.text());
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(error.message));
  page.on('requestfailed', (request) => consoleErrors.push('request failed: ' + request.url()));
}

async function openGame(browser, beforeLoad, allowed) {
  const page = await browser.newPage();
  watchConsole(page, allowed);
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

// The start layer's key, once the maker's logo is up.
async function startGame(page) {
  await poll(10, 'no start layer', () => page.evaluate(() =>
    document.getElementById('notice').className === 'start'));
  await page.keyboard.press('Space');
  await poll(5, 'the start layer stayed', () =>
    page.evaluate(() => document.getElementById('notice').hidden));
}

// Whether the page's audio context is in the state; what it is otherwise.
async function audioState(page, state) {
  const now = await page.evaluate(() => Module.zandorAudioContext && Module.zandorAudioContext.state);
  return now === state || 'it is ' + now;
}

async function playWholeGame(browser) {
  const page = await openGame(browser, padScript);
  const press = (key) => page.keyboard.press(key);

  await step('the maker\'s logo is drawn on the canvas behind the start layer', async () => {
    await poll(10, 'no first picture', () =>
      page.evaluate(() => !!(window.Module && Module.zandorFirstPictureAt)));
    await poll(10, 'TolvaneLogo.bmp is not on the canvas', shows(page, 'picture', 'TolvaneLogo.bmp'));
    const at = await page.evaluate(() => Module.zandorFirstPictureAt);
    console.log('first picture ' + at.toFixed(0) + ' ms after the page was opened');
    if (at > FIRST_PICTURE_GOAL_MS * 3) {
      throw new Error('the first picture took ' + at.toFixed(0) + ' ms');
    }
    await poll(5, 'no start layer', () => page.evaluate(() =>
      document.getElementById('notice').textContent.includes('Click or press a key to play')));
    await screenshot(page, 'maker-logo');
  });

  await step('until the first key the game\'s time stands still, and the key starts it', async () => {
    // Longer than the maker's logo stays once the game runs.
    await sleep(LOGO_TIME_MS + 500);
    await poll(1, 'the logo did not wait for the player', shows(page, 'picture', 'TolvaneLogo.bmp'));
    await press('Space');
    await poll(5, 'the start layer stayed', () =>
      page.evaluate(() => document.getElementById('notice').hidden));
    const focused = await page.evaluate(() => document.activeElement.id);
    if (focused !== 'canvas') {
      throw new Error('the focus is on ' + (focused || 'the page'));
    }
    // The starting key was the start layer's: the logo stays until the next one.
    await sleep(300);
    await poll(1, 'the starting key moved the game on', shows(page, 'picture', 'TolvaneLogo.bmp'));
  });

  await step('keys move on through the title and the credits to the start menu', async () => {
    await press('Space');
    await poll(10, 'no title', shows(page, 'picture', 'ZandorLogo.bmp'));
    await screenshot(page, 'title');
    await press('Space');
    await poll(10, 'no credits', shows(page, 'picture', 'Credits.bmp'));
    await screenshot(page, 'credits');
    await press('Space');
    await poll(10, 'no start menu', shows(page, ...START_MENU));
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

  await step('Space fires, and the laser leaves the mixer for the audio worklet', async () => {
    const output = await page.evaluate(() => Module.zandorAudio.output);
    if (output !== 'worklet') {
      throw new Error('the sound goes to the ' + (output || 'no output'));
    }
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

  await step('the worklet\'s margin stays bounded when the page\'s thread is held', async () => {
    const before = await page.evaluate(() => ({...Module.zandorAudio, captured: null}));
    // The page's thread held for 150 ms four times over, as a loaded machine holds it.
    for (let i = 0; i < 4; ++i) {
      await page.evaluate(() => {
        const from = performance.now();
        while (performance.now() - from < 150) {
          // busy
        }
      });
      await sleep(100);
    }
    const held = await page.evaluate(() => ({...Module.zandorAudio, captured: null}));
    await sleep(2000);
    const after = await page.evaluate(() => ({...Module.zandorAudio, captured: null}));
    const rate = after.sampleRate;
    console.log('worklet: ' + (held.underruns - before.underruns) + ' underruns held, margin at most ' +
      held.peakMargin + ' of ' + held.marginLimit + ' frames (' +
      ((1000 * held.marginLimit) / rate).toFixed(1) + ' ms at ' + rate + ' Hz), ' +
      after.margin + ' two seconds later; ' +
      ((after.requests - held.requests) / 2).toFixed(0) + ' requests a second');
    if (held.underruns <= before.underruns) {
      throw new Error('holding the page\'s thread ran the queue dry not once');
    }
    if (!(held.marginLimit > 0) || held.peakMargin > held.marginLimit ||
        (1000 * held.marginLimit) / rate > 40) {
      throw new Error('the margin reached ' + held.peakMargin + ' of ' + held.marginLimit);
    }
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
    await poll(5, 'the sound went on while paused', () => audioState(page, 'suspended'));
    await screenshot(page, 'paused');
    await press('F1');
    await poll(10, 'the banner stayed', shows(page, 'no-banner'));
    await poll(5, 'the sound did not come back', () => audioState(page, 'running'));
  });

  await step('hiding the page pauses the game, and it stays paused when shown again', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    await poll(5, 'the page is not hidden', () => page.evaluate(() => document.hidden));
    await poll(5, 'the sound went on while hidden', () => audioState(page, 'suspended'));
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
    // A pause the page made ends at a click on the picture, which fires no shot.
    await clickGamePoint(page, 600, 300);
    await poll(10, 'the banner stayed after a click', shows(page, 'no-banner'));
  });

  await step('Esc returns to the start menu', async () => {
    await backAtStartMenu(page, 'no start menu');
    await screenshot(page, 'back-at-start-menu');
  });

  await step('H shows the help pages, a key turns them and Esc leaves, the page answering', async () => {
    await press('KeyH');
    await poll(10, 'no first help page', shows(page, 'picture', 'Help000.bmp'));
    await screenshot(page, 'help-1');
    await press('Space');
    await poll(10, 'no second help page', shows(page, ...HELP_KEYS));
    await screenshot(page, 'help-2');
    await press('Escape');
    await poll(10, 'no start menu after help', shows(page, ...START_MENU));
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
    await poll(10, 'Back did not end the game', () =>
      page.evaluate(() => Module._zandor_web_in_play() === 0));
    await backAtStartMenu(page, 'no start menu after Back');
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
    await backAtStartMenu(page, 'no start menu after the game');
  });

  await step('a double-click is full screen on a picture screen, never while steering by mouse', async () => {
    const box = await pictureBox(page);
    const fullScreen = () => page.evaluate(() => !!document.fullscreenElement);
    // Off the start menu's buttons.
    await page.mouse.click(box.left + 20, box.top + box.height - 20, {count: 2});
    await poll(5, 'no full screen on the start menu', fullScreen);
    await page.evaluate(() => document.exitFullscreen());
    await poll(5, 'full screen stayed', async () => !(await fullScreen()));
    // The setup screen: mouse control, then done, which plays.
    await press('KeyS');
    await poll(10, 'no setup screen', shows(page, 'differs', 'Start.bmp'));
    await press('KeyM');
    await press('KeyD');
    await poll(10, 'no game after setup', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
    await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2, {count: 2});
    await sleep(500);
    if (await fullScreen()) {
      throw new Error('two quick shots made the page full screen');
    }
    await backAtStartMenu(page, 'no start menu after the mouse game');
  });

  await step('Esc, Q and the pad\'s Back leave the start menu standing, which shows no QUIT line', async () => {
    await backAtStartMenu(page, 'no start menu');
    await press('Escape');
    await press('KeyQ');
    await page.evaluate(() => window.zandorPad.set(8, true));
    await sleep(250);
    await page.evaluate(() => window.zandorPad.set(8, false));
    await sleep(300);
    // A note of the last game may still stand over it for a while.
    await poll(5, 'the start menu went', shows(page, ...START_MENU));
    if (!(await page.evaluate(() => document.getElementById('notice').hidden))) {
      throw new Error('the page says: ' + await page.evaluate(() =>
        document.getElementById('notice').textContent));
    }
    const shades = await bandShades(page, QUIT_BAND);
    if (shades > 2) {
      throw new Error('the QUIT line\'s band holds ' + shades + ' colours');
    }
    await press('KeyN');
    await poll(10, 'the game does not play on', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
    await backAtStartMenu(page, 'no start menu');
  });

  await step('Tab leaves the game for the page, which moves the focus on', async () => {
    await page.keyboard.press('Tab');
    const now = await page.evaluate(() => [document.activeElement.id || document.activeElement.tagName,
      window.zandorKeys[window.zandorKeys.length - 1]]);
    if (now[0] === 'canvas' || now[1][0] !== 'Tab' || now[1][1]) {
      throw new Error('after Tab the focus is on ' + now[0] + ', the key ' + JSON.stringify(now[1]));
    }
    await screenshot(page, 'tab-left');
  });
  // The page keeps the player's choices (mouse control among them): the next cases start anew.
  await page.evaluate(() => localStorage.clear());
  await page.close();
}

async function playWithoutWebAudio(browser) {
  const page = await openGame(browser, () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  await step('without Web Audio the game runs silent', async () => {
    await poll(10, 'no maker\'s logo', shows(page, 'picture', 'TolvaneLogo.bmp'));
    await startGame(page);
    await page.keyboard.press('Space');
    await poll(10, 'a key did not move on', shows(page, 'picture', 'ZandorLogo.bmp'));
    const blocks = await page.evaluate(() => Module.zandorAudio.blocks);
    if (blocks !== 0) {
      throw new Error(blocks + ' blocks of sound were pulled');
    }
  });
  await page.close();
}

// A browser without audio worklets plays through the script processor, whose deprecation the
// browser notes on the console.
async function playWithoutWorklets(browser) {
  const page = await openGame(browser, () => { delete window.AudioWorkletNode; },
    /ScriptProcessorNode/);
  await step('without audio worklets the laser is heard through the script processor', async () => {
    await poll(10, 'no maker\'s logo', shows(page, 'picture', 'TolvaneLogo.bmp'));
    await startGame(page);
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Space');
      await sleep(300);
    }
    await poll(10, 'no start menu', shows(page, ...START_MENU));
    await page.keyboard.press('KeyN');
    await poll(10, 'no status line', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
    const output = await page.evaluate(() => Module.zandorAudio.output);
    if (output !== 'script-processor') {
      throw new Error('the sound goes to the ' + (output || 'no output'));
    }
    await startCapture(page);
    await poll(10, 'the laser is not in the audio', async () => {
      await page.keyboard.press('Space');
      await sleep(700);
      return laserHeard(page)();
    });
  });
  await page.close();
}

// The ship's speed across the world, in pixels a second (rightward positive): the view follows
// the ship, so the ground slides the other way; the horizontal shift that best lays one frame's
// ground over one a little later.
function shipSpeed(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 640;
    copy.height = 480;
    const reader = copy.getContext('2d', {willReadFrequently: true});
    const grab = () => {
      reader.drawImage(canvas, 0, 0, 640, 480);
      return reader.getImageData(0, 0, 640, 480).data;
    };
    const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    await nextFrame();
    const before = grab();
    const from = performance.now();
    await new Promise((resolve) => setTimeout(resolve, 150));
    await nextFrame();
    const after = grab();
    const to = performance.now();
    let best = 0;
    let fewest = Infinity;
    for (let dx = -100; dx <= 100; ++dx) {
      let misses = 0;
      // The ground's silhouette along the bottom.
      for (let y = 380; y < 480; y += 4) {
        for (let x = 0; x < 640; x += 2) {
          const i = (y * 640 + x) * 4;
          const j = (y * 640 + ((x - dx + 640) % 640)) * 4;
          misses += before[i] !== after[j] || before[i + 1] !== after[j + 1] ||
            before[i + 2] !== after[j + 2] ? 1 : 0;
        }
      }
      if (misses < fewest) {
        fewest = misses;
        best = dx;
      }
    }
    return (best * 1000) / (to - from);
  });
}

// Whether the laser is in the sound that left the mixer since capture began.
function laserHeard(page) {
  return async () => {
    const raw = path.join(shotsFolder, 'audio.raw');
    const blocks = await page.evaluate(() => Module.zandorAudio.captured || []);
    fs.writeFileSync(raw, Buffer.from([].concat(...blocks)));
    const result = check(['sound', raw, dataFolder]);
    return result.ok ? true : result.line;
  };
}

function startCapture(page) {
  return page.evaluate(() => {
    Module.zandorCaptureAudio = true;
    Module.zandorAudio.captured = [];
  });
}

// The frames a portal puts the game in: the portal's page on the game's origin or another one
// (the same server by another name), the frame's size, its sandbox and what it allows; on a
// phone, played by touch. In each: the first press starts, keys play without moving the
// portal, a press on the portal's page pauses, and one press back on the picture resumes play
// with the keys the game's again.
const FRAMES = [
  {origin: 'other', width: 800, height: 640, sandbox: null, allow: 'fullscreen; autoplay; gamepad'},
  {origin: 'other', width: 720, height: 540, sandbox: null, allow: null},
  {origin: 'other', width: 480, height: 360, sandbox: null, allow: null},
  {origin: 'same', width: 800, height: 640, sandbox: null, allow: null},
  {origin: 'other', width: 390, height: 300, sandbox: null, allow: null, phone: true},
  // Portals' common sandbox: scripts, and no origin of the page's own, from a plain host.
  {origin: 'other', width: 800, height: 640, sandbox: 'allow-scripts', allow: null},
  {origin: 'other', width: 800, height: 640, sandbox: 'allow-scripts allow-same-origin',
    allow: 'fullscreen; autoplay'},
];

function frameName(row) {
  return row.origin + ' origin, ' + row.width + 'x' + row.height +
    (row.sandbox !== null ? ', sandbox="' + row.sandbox + '"' : '') +
    (row.allow !== null ? ', allow="' + row.allow + '"' : '') + (row.phone ? ', phone' : '');
}

// The portal's page: the game's frame near its top, far taller than the window. It lies on a
// file of a server that is no HTML, on a secure origin as a portal's https page is (a page made
// from nothing, about:blank, is no secure context); it asks for a /favicon.ico none has.
async function openPortal(browser, row, gameUrl) {
  const page = await browser.newPage();
  const portalUrl = row.origin === 'same' ? url : url.replace('127.0.0.1', 'localhost');
  await page.setViewport(row.phone
    ? {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true}
    : {width: 1000, height: 700});
  await page.goto(portalUrl + 'manifest.webmanifest');
  watchConsole(page, row.consoleAllowed || null, /\/favicon\.ico$/);
  const attributes = (row.sandbox !== null ? ' sandbox="' + row.sandbox + '"' : '') +
    (row.allow !== null ? ' allow="' + row.allow + '"' : '');
  await page.setContent('<!doctype html><body style="margin:0"><p style="margin:0;height:40px">' +
    'The portal</p><iframe id="game" src="' + (gameUrl || url) + '"' + attributes +
    ' style="width:' + row.width + 'px;height:' + row.height + 'px;border:0;display:block">' +
    '</iframe><div id="below" style="height:5000px">The portal\'s own page</div></body>');
  const frame = await (await page.$('#game')).contentFrame();
  const client = row.phone ? await page.createCDPSession() : null;
  // A press at a point of the portal's page: a click, or a finger's tap on a phone.
  const pressAt = async (x, y) => {
    if (client) {
      await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
      await sleep(50);
      await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    } else {
      await page.mouse.click(x, y);
    }
  };
  const pressPicture = async (x, y) => {
    const offset = await page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return {x: r.left, y: r.top};
    });
    const point = pagePoint(await pictureBox(frame), x, y);
    await pressAt(offset.x + point.x, offset.y + point.y);
  };
  return {page, frame, pressAt, pressPicture};
}

async function playInFrame(browser, row) {
  const {page, frame, pressAt, pressPicture} = await openPortal(browser, row);
  const portalScroll = () => page.evaluate(() => window.scrollY);
  const keysTaken = async () => {
    const fault = await frame.evaluate(() => {
      const acted = window.zandorFrameKeys.filter((k) => !k[1]).map((k) => k[0]);
      return window.zandorFrameKeys.length === 0 ? 'no key reached the frame'
        : acted.length > 0 ? 'the frame acted on ' + acted.join() : '';
    });
    const scrolled = await portalScroll();
    if (fault || scrolled !== 0) {
      throw new Error(fault || 'the portal scrolled by ' + scrolled);
    }
  };
  const focused = () => frame.evaluate(() => document.hasFocus() && document.activeElement.id);
  try {
    await poll(15, 'no start layer in the frame', () => frame.evaluate(() =>
      document.getElementById('notice').className === 'start'));
    await frame.evaluate(() => {
      window.zandorFrameKeys = [];
      window.addEventListener('keydown', (e) => window.zandorFrameKeys.push([e.code, e.defaultPrevented]));
    });
    await pressPicture(320, 240);
    await poll(5, 'the start layer stayed', () =>
      frame.evaluate(() => document.getElementById('notice').hidden));
    await poll(2, 'the frame\'s canvas has no focus', async () => (await focused()) === 'canvas');
    for (const picture of ['ZandorLogo.bmp', 'Credits.bmp']) {
      await page.keyboard.press('Space');
      await poll(10, 'a key did not reach ' + picture, shows(frame, 'picture', picture));
    }
    await page.keyboard.press('Space');
    await poll(10, 'no start menu', shows(frame, ...START_MENU));
    await page.keyboard.press('KeyN');
    await poll(10, 'no game', shows(frame, 'text', 7, 40, 'LEVEL ENEMYS'));
    await keysTaken();
    // Off to the portal's page, and back by one press on the picture.
    await pressAt(200, 20);
    await poll(5, 'the frame kept the focus', async () => (await focused()) !== 'canvas');
    const paused = () => frame.evaluate(() => Module._zandor_web_paused() !== 0);
    await poll(5, 'the game did not pause', paused);
    await pressPicture(600, 300);
    await poll(2, 'the press did not bring the focus back', async () => (await focused()) === 'canvas');
    await poll(5, 'the press did not resume play', async () => !(await paused()));
    for (const key of ['ArrowDown', 'ArrowDown', 'Space', 'PageDown', 'ArrowDown']) {
      await page.keyboard.press(key);
    }
    await keysTaken();
    const moved = await differingPixels(frame, 300);
    if (moved < 500) {
      throw new Error('only ' + moved + ' pixels moved after the way back');
    }
    // No quit in a page: Esc ends the game, and on the start menu does nothing.
    await page.keyboard.press('Escape');
    await poll(10, 'Esc did not end the game', () =>
      frame.evaluate(() => Module._zandor_web_in_play() === 0));
    await backAtStartMenu(frame, 'no start menu after the game', page.keyboard);
    await page.keyboard.press('Escape');
    await sleep(300);
    await page.keyboard.press('KeyN');
    await poll(10, 'after Esc on the start menu N plays no game',
      shows(frame, 'text', 7, 40, 'LEVEL ENEMYS'));
    if (row.phone) {
      await screenshot(page, 'phone-in-frame');
    }
  } finally {
    await page.close();
  }
}

async function playInFrames(browser) {
  for (const row of FRAMES) {
    await step('frame: ' + frameName(row), () => playInFrame(browser, row));
  }
}

// The picture's place for a window and the player's scaling rule: whole multiples of CSS
// pixels where they fit, else the largest 4:3 area ('fill' rows: the stage's full height).
const LAYOUTS = [
  {width: 1280, height: 621, scale: 1.5, rule: 'whole', picture: [640, 480]},
  {width: 1280, height: 621, scale: 1.5, rule: 'fill', picture: 'fill'},
  {width: 390, height: 664, scale: 3, rule: 'whole', picture: [390, 292], bare: true},
  {width: 390, height: 664, scale: 3, rule: 'fill', picture: [390, 292], bare: true},
  {width: 1366, height: 669, scale: 1, rule: 'whole', picture: [640, 480]},
  {width: 1366, height: 669, scale: 1, rule: 'fill', picture: 'fill'},
];

function layoutOf(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return {x: r.left, y: r.top, width: r.width, height: r.height};
    };
    const canvas = document.getElementById('canvas');
    return {stage: box(document.getElementById('stage')), picture: box(canvas),
      rendering: getComputedStyle(canvas).imageRendering,
      header: getComputedStyle(document.querySelector('h1')).display,
      control: document.getElementById('scaling').getClientRects().length > 0,
      prescale: Module.zandorPrescale, backing: [canvas.width, canvas.height],
      rule: document.getElementById('scaling').value};
  });
}

function layoutFault(row, layout) {
  const {stage, picture} = layout;
  const near = (a, b) => Math.abs(a - b) <= 1;
  const [width, height] = row.picture === 'fill'
    ? [Math.floor((Math.floor(stage.height) * 4) / 3), Math.floor(stage.height)] : row.picture;
  if (!near(picture.width, width) || !near(picture.height, height)) {
    return 'the picture is ' + picture.width + 'x' + picture.height + ', not ' + width + 'x' + height +
      ' on a stage of ' + stage.width + 'x' + stage.height;
  }
  if (!near(picture.x - stage.x, (stage.width - picture.width) / 2) ||
      !near(picture.y - stage.y, (stage.height - picture.height) / 2)) {
    return 'the picture is not centred: ' + JSON.stringify(layout);
  }
  // Whole multiples crisp; else drawn at the largest whole multiple, then smoothly on.
  const whole = picture.width % GAME_WIDTH === 0 && picture.height % GAME_HEIGHT === 0;
  const times = Math.max(1, Math.floor(picture.width / GAME_WIDTH));
  if (layout.rendering !== (whole ? 'pixelated' : 'auto') ||
      (!whole && layout.backing.join() !== [GAME_WIDTH * times, GAME_HEIGHT * times].join())) {
    return 'the picture ' + picture.width + 'x' + picture.height + ' is drawn ' +
      layout.rendering + ' from ' + layout.backing.join('x');
  }
  if (row.bare !== undefined && (layout.header === 'none') !== row.bare) {
    return 'the title is ' + layout.header;
  }
  if (!layout.control) {
    return 'no Picture control';
  }
  return true;
}

async function checkLayouts(browser) {
  const page = await openGame(browser);
  await poll(15, 'no first picture', () =>
    page.evaluate(() => !!(window.Module && Module.zandorFirstPictureAt)));
  for (const row of LAYOUTS) {
    const name = row.width + 'x' + row.height + ' at ' + row.scale + ', ' + row.rule;
    await step('layout ' + name, async () => {
      await page.setViewport({width: row.width, height: row.height, deviceScaleFactor: row.scale});
      await page.select('#scaling', row.rule);
      await poll(5, name, async () => layoutFault(row, await layoutOf(page)));
    });
  }
  await step('the scaling rule is kept for the next visit', async () => {
    await page.select('#scaling', 'fill');
    await page.reload();
    await poll(15, 'no first picture', () =>
      page.evaluate(() => !!(window.Module && Module.zandorFirstPictureAt)));
    await poll(5, 'the rule was not kept', async () => layoutFault(LAYOUTS[5], await layoutOf(page)));
    await page.select('#scaling', 'whole');
  });
  await page.close();
}

// The touch controls around the picture on a phone held upright and sideways: none of them
// over it, the bomb only in extended play.
const PHONES = [
  {name: 'upright', width: 390, height: 664},
  {name: 'sideways', width: 844, height: 390},
];

async function touchLayouts(browser) {
  const page = await browser.newPage();
  watchConsole(page);
  const client = await page.createCDPSession();
  const tap = async (x, y) => {
    await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    await sleep(50);
    await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  };
  const overlaps = () => page.evaluate(() => {
    const picture = document.getElementById('canvas').getBoundingClientRect();
    const over = [];
    for (const button of document.querySelectorAll('#touch button')) {
      const r = button.getBoundingClientRect();
      if (r.width === 0) {
        continue;
      }
      if (r.left < picture.right && r.right > picture.left && r.top < picture.bottom &&
          r.bottom > picture.top) {
        over.push(button.textContent);
      }
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) {
        over.push(button.textContent + ' (off the screen)');
      }
    }
    return {over, picture: [picture.width, picture.height],
      bomb: getComputedStyle(document.querySelector('#touch .bomb')).display !== 'none'};
  });
  try {
    for (const phone of PHONES) {
      await step('touch controls off the picture, phone ' + phone.name, async () => {
        await page.setViewport({width: phone.width, height: phone.height, deviceScaleFactor: 3,
          isMobile: true, hasTouch: true});
        await page.goto(url);
        await poll(15, 'no start layer', () => page.evaluate(() =>
          document.getElementById('notice').className === 'start'));
        const said = await page.evaluate(() => document.getElementById('notice').textContent);
        if (said !== 'Tap to play') {
          throw new Error('the start layer says ' + said);
        }
        await tap(phone.width / 2, phone.height / 2);
        for (const picture of ['ZandorLogo.bmp', 'Credits.bmp']) {
          const box = await pictureBox(page);
          await tap(box.left + box.width / 2, box.top + box.height / 2);
          await poll(5, 'no ' + picture, shows(page, 'picture', picture));
        }
        await page.keyboard.press('Space');
        await poll(10, 'no start menu', shows(page, ...START_MENU));
        // The keyboard hid the controls: a tap off the menu's buttons shows them again.
        await tap(4, phone.height - 4);
        await poll(5, 'no touch controls', () => page.evaluate(() =>
          !document.getElementById('touch').hidden));
        let layout = null;
        await poll(5, 'controls over the picture', async () => {
          layout = await overlaps();
          return layout.over.length === 0 || layout.over.join();
        });
        if (layout.bomb) {
          throw new Error('BOMB shown in the classic game');
        }
        await page.keyboard.press('KeyS');
        await poll(10, 'no setup screen', shows(page, 'differs', 'Start.bmp'));
        await page.keyboard.press('KeyE');
        await tap(4, phone.height - 4);
        await poll(5, 'no BOMB in extended play', async () => (await overlaps()).bomb);
        await page.keyboard.press('Escape');
        await poll(10, 'no game', shows(page, 'text', 7, 40, 'LEVEL ENEMYS'));
        await tap(4, phone.height - 4);
        await poll(5, 'controls over the picture in play', async () => {
          layout = await overlaps();
          return layout.over.length === 0 || layout.over.join();
        });
        console.log('touch: phone ' + phone.name + ', the picture ' + layout.picture.join('x'));
        await screenshot(page, 'phone-' + phone.name);
        await page.evaluate(() => localStorage.clear());
      });
    }
  } finally {
    await page.close();
  }
}

// The page's own controls: the mute button and the volume's, the progress bar on a slow line,
// full screen filling the screen, and the message where a frame refuses it.
async function pageControls(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watchConsole(page);
  await page.setViewport(VIEWPORT);
  try {
    await step('loading shows the bytes of the three files come in', async () => {
      const client = await page.createCDPSession();
      await client.send('Network.enable');
      await client.send('Network.emulateNetworkConditions', {offline: false, latency: 20,
        downloadThroughput: (4e6 / 8), uploadThroughput: 1e5});
      await page.evaluateOnNewDocument(() => {
        window.zandorProgress = [];
        const look = () => {
          const bar = document.getElementById('loadbar');
          if (bar) {
            window.zandorProgress.push([bar.value, bar.max, bar.hidden]);
          }
          if (!bar || !bar.hidden) {
            setTimeout(look, 50);
          }
        };
        document.addEventListener('DOMContentLoaded', look);
      });
      await page.goto(url);
      await poll(20, 'no first picture', () => page.evaluate(() => !!Module.zandorFirstPictureAt));
      await client.send('Network.emulateNetworkConditions', {offline: false, latency: 0,
        downloadThroughput: -1, uploadThroughput: -1});
      const seen = await page.evaluate(() => window.zandorProgress);
      const between = seen.filter(([value, max, hidden]) => !hidden && value > 0 && value < max);
      const last = seen[seen.length - 1];
      console.log('progress: ' + seen.length + ' looks, ' + between.length + ' part way, of ' +
        (seen.length ? seen[seen.length - 2][1] : 0) + ' bytes');
      if (between.length < 3 || !last[2]) {
        throw new Error('the bar went ' + JSON.stringify(seen.slice(0, 8)) + ' ... ' + JSON.stringify(last));
      }
      await startGame(page);
      await page.keyboard.press('Space');
      await page.keyboard.press('Space');
      await page.keyboard.press('Space');
      await poll(10, 'no start menu', shows(page, ...START_MENU));
    });
    await step('the mute button silences the game and brings it back; the volume buttons step it', async () => {
      await page.click('#mute');
      await poll(5, 'no mute note', noteShows(page, 'MUTED', 'startMenu'));
      const muted = await page.evaluate(() => [Module._zandor_web_volume(),
        document.getElementById('mute').getAttribute('aria-pressed'), document.activeElement.id]);
      if (muted.join() !== '-1,true,canvas') {
        throw new Error('muted: ' + muted.join());
      }
      await page.click('#mute');
      await poll(5, 'no volume note after the mute', noteShows(page, 'VOLUME 100', 'startMenu'));
      await page.click('#quieter');
      await poll(5, 'no volume note', noteShows(page, 'VOLUME 90', 'startMenu'));
      const shown = await page.evaluate(() => document.getElementById('volume').textContent);
      if (shown !== '90') {
        throw new Error('the page shows the volume ' + shown);
      }
      await page.click('#louder');
    });
    await step('full screen fills the screen: the largest whole multiple, then smoothly', async () => {
      await page.click('#fullscreen');
      await poll(5, 'no full screen', () => page.evaluate(() => !!document.fullscreenElement));
      let layout = null;
      await poll(5, 'the picture does not fill', async () => {
        layout = await page.evaluate(() => {
          const r = document.getElementById('canvas').getBoundingClientRect();
          const c = document.getElementById('canvas');
          return {width: r.width, height: r.height, screen: [innerWidth, innerHeight],
            backing: [c.width, c.height], rendering: getComputedStyle(c).imageRendering};
        });
        const [w, h] = layout.screen;
        const fill = Math.min(w, Math.floor((h * 4) / 3));
        return Math.abs(layout.width - fill) <= 1 || JSON.stringify(layout);
      });
      console.log('full screen: ' + JSON.stringify(layout));
      await poll(5, 'not the start menu in full screen', shows(page, ...START_MENU));
      await screenshot(page, 'full-screen');
      await page.evaluate(() => document.exitFullscreen());
    });
  } finally {
    await page.close();
    await context.close();
  }
  const {page: portal, frame} = await openPortal(browser, {origin: 'other', width: 720, height: 540,
    sandbox: null, allow: null});
  try {
    await step('in a frame that does not allow full screen the button says so', async () => {
      await poll(15, 'no start layer in the frame', () => frame.evaluate(() =>
        document.getElementById('notice').className === 'start'));
      await frame.click('#fullscreen');
      await poll(5, 'nothing said', async () => {
        const said = await frame.evaluate(() => document.getElementById('toast').textContent);
        return /not allowed here/.test(said) || 'it says: ' + said;
      });
    });
  } finally {
    await portal.close();
  }
}

// A phone held upright, played with its touch screen alone.
async function playByTouch(browser) {
  const page = await browser.newPage();
  watchConsole(page);
  await page.setViewport({width: 390, height: 664, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true});
  await page.goto(url);
  const client = await page.createCDPSession();
  // Every finger on the screen at once, each {x, y, id}; none lifts them all.
  const fingers = (type, points) => client.send('Input.dispatchTouchEvent',
    {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: p.id}))});
  const control = (code, id) => page.evaluate((c) => {
    const r = document.querySelector('#touch [data-code="' + c + '"]').getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  }, code).then((point) => ({...point, id}));
  const tapGame = async (x, y) => {
    const point = {...pagePoint(await pictureBox(page), x, y), id: 0};
    await fingers('touchStart', [point]);
    await sleep(50);
    await fingers('touchEnd', []);
  };
  const touchShown = () => page.evaluate(() => !document.getElementById('touch').hidden);
  // Pixels that change in 300 ms of play.
  const motion = () => differingPixels(page, 300);

  await step('touch: a tap starts the game, and the touch controls show', async () => {
    await poll(15, 'no start layer', () => page.evaluate(() =>
      document.getElementById('notice').className === 'start'));
    await tapGame(320, 240);
    await poll(5, 'the start layer stayed', () =>
      page.evaluate(() => document.getElementById('notice').hidden));
    await poll(5, 'no touch controls', touchShown);
    await screenshot(page, 'touch-controls');
  });

  await step('touch: taps move through the picture screens, and PLAY starts a game', async () => {
    await tapGame(320, 240);
    await poll(10, 'no title', shows(page, 'picture', 'ZandorLogo.bmp'));
    await tapGame(320, 240);
    await poll(10, 'no credits', shows(page, 'picture', 'Credits.bmp'));
    await tapGame(320, 240);
    await poll(10, 'no start menu', shows(page, ...START_MENU));
    await tapGame(155, 160);
    await poll(10, 'no status line', shows(page, 'text', 7, 40, 'LEVEL ENEMYS SCORE SHIELDS SHIPS'));
  });

  await step('touch: a held direction steers, the ship gathering speed', async () => {
    const atRest = await shipSpeed(page);
    const right = await control('ArrowRight', 1);
    await fingers('touchStart', [right]);
    await sleep(1500);
    const steered = await shipSpeed(page);
    await fingers('touchEnd', []);
    console.log('touch: the ship flies ' + atRest.toFixed(0) + ' pixels a second, ' +
      steered.toFixed(0) + ' after Right was held');
    if (steered < atRest + 40) {
      throw new Error('the ship\'s speed stayed ' + atRest.toFixed(0) + ' pixels a second');
    }
  });

  await step('touch: a finger slides from one direction of the pad to the next', async () => {
    const held = () => page.evaluate(() =>
      Array.from(document.querySelectorAll('#touch .held')).map((b) => b.dataset.code).join());
    const up = await control('ArrowUp', 1);
    const right = await control('ArrowRight', 1);
    await fingers('touchStart', [up]);
    try {
      await poll(2, 'Up is not held', async () => (await held()) === 'ArrowUp' || await held());
      await fingers('touchMove', [{x: (up.x + right.x) / 2, y: (up.y + right.y) / 2, id: 1}]);
      await fingers('touchMove', [right]);
      await poll(2, 'the slide did not reach Right', async () =>
        (await held()) === 'ArrowRight' || 'held: ' + await held());
    } finally {
      await fingers('touchEnd', []);
    }
  });

  await step('touch: steering and fire at once, the laser heard', async () => {
    await startCapture(page);
    const up = await control('ArrowUp', 1);
    const fire = await control('Space', 2);
    await fingers('touchStart', [up]);
    let both = '';
    try {
      // Short presses of fire, further apart than the laser's sound, keep each one whole in the
      // stream; the steering finger stays down all along.
      await poll(10, 'the laser is not in the audio', async () => {
        await fingers('touchStart', [up, fire]);
        await sleep(60);
        both = both || await page.evaluate(() =>
          Array.from(document.querySelectorAll('#touch .held')).map((b) => b.dataset.code).sort().join());
        await fingers('touchMove', [up]);
        await sleep(600);
        return laserHeard(page)();
      });
      if (both !== 'ArrowUp,Space') {
        throw new Error('held at once: ' + both);
      }
    } finally {
      await fingers('touchEnd', []);
      await page.evaluate(() => { Module.zandorCaptureAudio = false; });
    }
  });

  await step('touch: enemy ships shot down by touch alone, the score rising', async () => {
    const fire = await control('Space', 2);
    const up = await control('ArrowUp', 1);
    const down = await control('ArrowDown', 1);
    let sweep = 0;
    await fingers('touchStart', [fire]);
    try {
      await poll(60, 'the score stayed 0', async () => {
        // Fire held throughout; the ship sweeps up and down through the enemies' lanes.
        const steer = Math.floor(sweep++ / 12) % 2 === 0 ? up : down;
        await fingers('touchMove', [steer, fire]);
        const playing = await shows(page, 'text', 7, 40, 'LEVEL ENEMYS SCORE SHIELDS SHIPS')();
        if (playing !== true) {
          return 'not in play: ' + playing;
        }
        return (await shows(page, 'text', 7, 75, '                 0')()) === true ? 'score 0' : true;
      });
    } finally {
      await fingers('touchEnd', []);
    }
    await screenshot(page, 'touch-scored');
  });

  await step('touch: a keyboard key hides the touch controls', async () => {
    await page.keyboard.press('ShiftLeft');
    await poll(5, 'the touch controls stayed', async () => !(await touchShown()));
  });
  await page.close();
}

// The shell's comforts, as on the desktop: a note's words where the shell puts them, centred
// across the picture (the font's cells 19 pixels wide and 30 high, on a 6-pixel plate), above
// the bottom edge in play and under the buttons on the start menu.
const NOTE_GLYPH_WIDTH = 19;
const NOTE_PADDING = 6;
const NOTE_PEN_Y = {play: 449, startMenu: 353};
function noteShows(page, text, where) {
  const width = text.length * NOTE_GLYPH_WIDTH + 2 * NOTE_PADDING;
  return shows(page, 'text', Math.floor((GAME_WIDTH - width) / 2) + NOTE_PADDING,
    NOTE_PEN_Y[where], text);
}

const STATUS_LINE = 'LEVEL ENEMYS SCORE SHIELDS SHIPS';
const SCORE_ZERO = '                 0';

async function openIn(context, beforeLoad) {
  const page = await context.newPage();
  watchConsole(page);
  await page.setViewport(VIEWPORT);
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  await page.goto(url);
  return page;
}

// From the start layer through the maker's logo, the title and the credits.
async function toStartMenu(page) {
  await startGame(page);
  for (const picture of [['picture', 'ZandorLogo.bmp'], ['picture', 'Credits.bmp'], START_MENU]) {
    await page.keyboard.press('Space');
    await poll(10, 'no ' + picture[1], shows(page, ...picture));
  }
}

async function newGame(page) {
  await page.keyboard.press('KeyN');
  await poll(10, 'no status line', shows(page, 'text', 7, 40, STATUS_LINE));
}

// The loudest sample, away from silence, of laser shots in the sound that left the mixer; at
// full volume the laser is heard as it is first.
async function laserLevel(page, full) {
  await startCapture(page);
  if (full) {
    await poll(10, 'the laser is not in the audio', async () => {
      await page.keyboard.press('Space');
      await sleep(700);
      return laserHeard(page)();
    });
  } else {
    await pressTimes(page, 'Space', 1);
    await sleep(700);
    await pressTimes(page, 'Space', 1);
    await sleep(700);
  }
  const blocks = await page.evaluate(() => Module.zandorAudio.captured || []);
  await page.evaluate(() => { Module.zandorCaptureAudio = false; });
  return Math.max(...[].concat(...blocks).map((sample) => Math.abs(sample - 128)));
}

async function pressTimes(page, key, times) {
  for (let i = 0; i < times; ++i) {
    await page.keyboard.press(key);
  }
}

// The classic table's games as the page's storage keeps them, the best first.
async function keptScores(page) {
  const text = await page.evaluate(() => localStorage.getItem('zandor-velmarch.best-scores'));
  return (text || '').split('\n').filter((line) => line.startsWith('classic '))
    .map((line) => Number(line.split(' ')[1]));
}

async function bestScoreKept(context) {
  const page = await openIn(context);
  await toStartMenu(page);
  await newGame(page);
  // Shots up and down the enemies' lanes until one is hit.
  let sweep = 0;
  await poll(60, 'the score stayed 0', async () => {
    await page.keyboard.press('Space');
    await page.keyboard.press(Math.floor(sweep++ / 6) % 2 === 0 ? 'ArrowUp' : 'ArrowDown');
    await sleep(120);
    const playing = await shows(page, 'text', 7, 40, STATUS_LINE)();
    if (playing !== true) {
      return 'not in play: ' + playing;
    }
    return (await shows(page, 'text', 7, 75, SCORE_ZERO)()) === true ? 'score 0' : true;
  });
  await page.keyboard.press('Escape');
  // The game enters the best scores: the name's entry, then the table.
  await poll(10, 'no best scores after the game', shows(page, 'differs', 'Start.bmp'));
  await backAtStartMenu(page, 'no start menu after the best scores');
  let best = 0;
  await poll(5, 'no score kept in the page\'s storage', async () => {
    best = (await keptScores(page))[0] || 0;
    return best > 0 || 'kept: ' + (await keptScores(page)).join();
  });
  await screenshot(page, 'best-scores');
  await page.reload();
  await toStartMenu(page);
  await newGame(page);
  await page.keyboard.press('Escape');
  await poll(10, 'the game did not end', () => page.evaluate(() => Module._zandor_web_in_play() === 0));
  // A game of no points enters no table; the one kept before the reload is still the best.
  const kept = await keptScores(page);
  if (kept.length !== 1 || kept[0] !== best) {
    throw new Error('the best score was not kept over the reload (kept: ' + kept.join() + ')');
  }
  await page.close();
}

async function volumeAndMute(context) {
  const page = await openIn(context);
  await toStartMenu(page);
  await newGame(page);
  const full = await laserLevel(page, true);
  await pressTimes(page, 'Minus', 5);
  await poll(5, 'no volume note', noteShows(page, 'VOLUME 50', 'play'));
  const half = await laserLevel(page, false);
  console.log('comforts: the laser peaks ' + full + ' from silence at volume 100, ' + half + ' at 50');
  if (!(half >= full * 0.35 && half <= full * 0.65)) {
    throw new Error('at volume 50 the laser peaks ' + half + ', at 100 ' + full);
  }
  await page.keyboard.press('F9');
  await poll(5, 'no mute note', noteShows(page, 'MUTED', 'play'));
  await sleep(200);
  await startCapture(page);
  await pressTimes(page, 'Space', 3);
  await sleep(1000);
  const muted = await page.evaluate(() => [].concat(...(Module.zandorAudio.captured || [])));
  const loud = muted.filter((sample) => sample !== 128).length;
  if (muted.length === 0 || loud > 0) {
    throw new Error(loud + ' of ' + muted.length + ' samples sounded while muted');
  }
  await page.keyboard.press('F9');
  await poll(5, 'no volume note after mute', noteShows(page, 'VOLUME 50', 'play'));
  // The volume is kept for the next visit.
  await sleep(1500);
  await page.reload();
  await toStartMenu(page);
  await page.keyboard.press('Equal');
  await poll(5, 'the volume was not kept over the reload',
    noteShows(page, 'VOLUME 60', 'startMenu'));
  await page.close();
}

async function garbageSettings(context) {
  const lines = [];
  const page = await context.newPage();
  page.on('console', (message) => lines.push(message.type() + ': ' + message.text()));
  await page.setViewport(VIEWPORT);
  await page.evaluateOnNewDocument(() => {
    localStorage.setItem('zandor-velmarch.settings', 'PK\u0003\u0004\u0000\u00ff not settings {{{');
  });
  await page.goto(url);
  await toStartMenu(page);
  if (lines.length !== 1 || !/settings/.test(lines[0])) {
    throw new Error('the console said: ' + (lines.join(' | ') || 'nothing'));
  }
  console.log('comforts: ' + lines[0]);
  await page.keyboard.press('Minus');
  await poll(5, 'not the default volume', noteShows(page, 'VOLUME 90', 'startMenu'));
  await page.close();
}

// The PNG's picture as a PPM, from a file of 8-bit RGB rows.
function pngToPpm(bytes, file) {
  const zlib = require('zlib');
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2) {
        throw new Error('the PNG is not 8-bit RGB');
      }
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const rows = zlib.inflateSync(Buffer.concat(data));
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = y * (width * 3 + 1);
    if (rows[row] !== 0) {
      throw new Error('row ' + y + ' is filtered');
    }
    rows.copy(rgb, y * width * 3, row + 1, row + 1 + width * 3);
  }
  fs.writeFileSync(file, Buffer.concat([Buffer.from('P6\n' + width + ' ' + height + '\n255\n'), rgb]));
  return {width, height};
}

async function screenshotDownload(context) {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zandor-downloads-'));
  try {
    const page = await openIn(context);
    const client = await page.createCDPSession();
    await client.send('Page.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
    await toStartMenu(page);
    // Taken while a note stands over the picture.
    await page.keyboard.press('Minus');
    await poll(5, 'no volume note', noteShows(page, 'VOLUME 90', 'startMenu'));
    await page.keyboard.press('F12');
    await poll(5, 'no note', noteShows(page, 'SAVED', 'startMenu'));
    let name = '';
    await poll(10, 'no picture downloaded', () => {
      name = fs.readdirSync(folder).find((file) => /^zandor-\d{4}-\d\d-\d\d-\d{6}\.png$/.test(file));
      return !!name || 'downloads: ' + fs.readdirSync(folder).join();
    });
    const ppm = path.join(shotsFolder, 'download.ppm');
    const size = pngToPpm(fs.readFileSync(path.join(folder, name)), ppm);
    if (size.width !== GAME_WIDTH || size.height !== GAME_HEIGHT) {
      throw new Error('the picture is ' + size.width + 'x' + size.height);
    }
    const result = check(['picture', ppm, dataFolder, ...START_MENU.slice(1)]);
    if (!result.ok) {
      throw new Error('the download is not the start menu: ' + result.line);
    }
    await page.close();
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Each in a browser profile of its own, with storage of its own.
const COMFORTS = [
  {name: 'a game\'s score is the best score after a reload', play: bestScoreKept},
  {name: 'volume and mute change the sound\'s level, with their notes, and the volume is kept',
    play: volumeAndMute},
  {name: 'stored settings that are garbage give the defaults and one console line',
    play: garbageSettings},
  {name: 'F12 saves the frame without its note as a PNG download', play: screenshotDownload},
];

async function playComforts(browser) {
  for (const row of COMFORTS) {
    const context = await browser.createBrowserContext();
    try {
      await step('comforts: ' + row.name, () => row.play(context));
    } finally {
      await context.close();
    }
  }
}

// What the overlay says when the page cannot run, in a browser profile of its own.
const FAILURES = [
  {name: 'without WebAssembly', before: () => { delete window.WebAssembly; },
    says: /cannot run WebAssembly/},
  {name: 'without the program file', missing: /\.wasm$/,
    says: /could not be loaded: index\.[0-9a-f]{12}\.wasm/},
  {name: 'without the data file', missing: /\.data$/,
    says: /could not be loaded: index\.[0-9a-f]{12}\.data/},
];

async function showFailures(browser) {
  for (const row of FAILURES) {
    // A profile of its own each: no service worker from an earlier load answers for the server.
    const context = await browser.createBrowserContext();
    try {
      await step('failure ' + row.name + ': the overlay says so, and it stays', async () => {
        const page = await context.newPage();
        if (row.before) {
          await page.evaluateOnNewDocument(row.before);
        }
        if (row.missing) {
          await page.setRequestInterception(true);
          page.on('request', (request) => (row.missing.test(new URL(request.url()).pathname)
            ? request.respond({status: 404, contentType: 'text/plain', body: 'not here'})
            : request.continue()));
        }
        await page.goto(url);
        const said = () => page.evaluate(() => document.getElementById('notice').textContent);
        await poll(10, 'the overlay does not say what failed', async () =>
          row.says.test(await said()) || 'it says: ' + (await said()));
        await sleep(1000);
        const later = await said();
        if (!row.says.test(later)) {
          throw new Error('the overlay went on to say: ' + later);
        }
        await page.close();
      });
    } finally {
      await context.close();
    }
  }
}

// Opened once, the page plays with its server gone; a new build's worker replaces the files kept.
async function playOffline(browser) {
  // A copy of the page, which the case changes as a new build would.
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zandor-offline-'));
  fs.cpSync(pageFolder, folder, {recursive: true});
  const serving = childProcess.spawn('python3', [server, folder, '0'],
    {stdio: ['ignore', 'pipe', 'inherit']});
  const context = await browser.createBrowserContext();
  try {
    const address = await new Promise((resolve, reject) => {
      serving.stdout.once('data', (line) => resolve(String(line).trim()));
      serving.once('exit', () => reject(new Error('the server did not start')));
    });
    const page = await context.newPage();
    const keptBuilds = () => page.evaluate(() => caches.keys());
    await step('offline: a new build\'s worker replaces the files kept for the last one', async () => {
      await page.goto(address);
      await poll(15, 'no logo online', shows(page, 'picture', 'TolvaneLogo.bmp'));
      await poll(15, 'no service worker in control', () => page.evaluate(() =>
        navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)));
      const first = await keptBuilds();
      const worker = path.join(folder, 'service-worker.js');
      const next = 'zandor-velmarch-0123456789ab';
      fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/zandor-velmarch-[0-9a-f]+/, next));
      fs.rmSync(worker + '.gz');
      fs.rmSync(worker + '.br');
      await page.reload();
      await poll(15, 'the kept files are still ' + first.join(), async () =>
        (await keptBuilds()).join() === next || 'kept: ' + (await keptBuilds()).join());
    });
    await step('offline: a page opened once reaches the maker\'s logo with its server stopped', async () => {
      const stopped = new Promise((resolve) => serving.once('exit', resolve));
      serving.kill();
      await stopped;
      await page.reload();
      await poll(15, 'no logo offline', shows(page, 'picture', 'TolvaneLogo.bmp'));
    });
    await page.close();
  } finally {
    serving.kill();
    await context.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The ways a host may send the packed files: as they lie (a plain host), or with the .gz or the
// .br beside each as the encoding. Each must give the runtime the data as built, byte for byte.
const HOSTS = [
  {name: 'a plain host', drop: /\.(gz|br)$/},
  {name: 'a host sending the .gz files', drop: /\.br$/},
  {name: 'a host sending the .br files', drop: /\.gz$/},
];

// The data file as the file packager built it: the data folder's files in the order and at the
// places its table of contents (in the runtime) names.
function dataAsBuilt() {
  const runtime = fs.readdirSync(pageFolder).find((name) => /^index\.[0-9a-f]{12}\.js$/.test(name));
  const packed = fs.readFileSync(path.join(pageFolder, runtime));
  const script = String(packed[0] === 0x1f ? require('zlib').gunzipSync(packed) : packed);
  const entries = JSON.parse(/"files":(\[[^\]]*\])/.exec(script)[1]);
  entries.sort((a, b) => a.start - b.start);
  const parts = entries.map((entry, i) => {
    const part = fs.readFileSync(path.join(dataFolder, path.basename(entry.filename)));
    if (part.length !== entry.end - entry.start || (i > 0 && entries[i - 1].end !== entry.start)) {
      throw new Error('the data file\'s table does not match ' + entry.filename);
    }
    return part;
  });
  return Buffer.concat(parts);
}

async function unpackFromEveryHost(browser) {
  const digest = (bytes) => require('crypto').createHash('sha256').update(bytes).digest('hex');
  const expected = digest(dataAsBuilt());
  for (const host of HOSTS) {
    const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'zandor-host-'));
    fs.cpSync(pageFolder, folder, {recursive: true});
    for (const name of fs.readdirSync(folder).filter((name) => host.drop.test(name))) {
      fs.rmSync(path.join(folder, name));
    }
    const serving = childProcess.spawn('python3', [server, folder, '0'],
      {stdio: ['ignore', 'pipe', 'inherit']});
    const context = await browser.createBrowserContext();
    try {
      const address = await new Promise((resolve, reject) => {
        serving.stdout.once('data', (line) => resolve(String(line).trim()));
        serving.once('exit', () => reject(new Error('the server did not start')));
      });
      const page = await context.newPage();
      // The data the page hands to the runtime, taken as the runtime asks for them.
      await page.evaluateOnNewDocument(() => {
        let kept;
        Object.defineProperty(window, 'Module', {configurable: true, get: () => kept, set: (module) => {
          kept = module;
          const take = module.getPreloadedPackage;
          if (!take || take.watched) {
            return;
          }
          module.getPreloadedPackage = function () {
            const data = take.apply(this, arguments);
            window.zandorDataDigest = crypto.subtle.digest('SHA-256', data).then((sum) =>
              Array.from(new Uint8Array(sum), (b) => b.toString(16).padStart(2, '0')).join(''));
            return data;
          };
          module.getPreloadedPackage.watched = true;
        }});
      });
      await step('from ' + host.name + ', the page unpacks the data as built', async () => {
        await page.goto(address);
        await poll(15, 'no logo', shows(page, 'picture', 'TolvaneLogo.bmp'));
        const got = await page.evaluate(() => window.zandorDataDigest);
        if (got !== expected) {
          throw new Error('the data unpacked differ: ' + got + ', built ' + expected);
        }
      });
      await page.close();
    } finally {
      serving.kill();
      await context.close();
      fs.rmSync(folder, {recursive: true, force: true});
    }
  }
}

async function main() {
  fs.mkdirSync(shotsFolder, {recursive: true});
  const {browser, close} = await launchChromium({protocolTimeout: 60000});
  try {
    // ZANDOR_WEB_ONLY=playInFrames,playByTouch runs those parts alone, for the work on them.
    const only = (process.env.ZANDOR_WEB_ONLY || '').split(',').filter(Boolean);
    const parts = scenarioOnly ? [playWholeGame] : [playWholeGame, playWithoutWebAudio,
      playWithoutWorklets, playInFrames, playByTouch, touchLayouts, pageControls, checkLayouts, playComforts, showFailures,
      unpackFromEveryHost, playOffline];
    for (const part of parts) {
      if (only.length === 0 || only.includes(part.name)) {
        const from = Date.now();
        await part(browser);
        console.log('web: ' + part.name + ' took ' + ((Date.now() - from) / 1000).toFixed(1) + ' s');
      }
    }
    await step('no error and no warning on the console in any session', async () => {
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

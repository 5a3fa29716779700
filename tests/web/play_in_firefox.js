// The page's scenario in Debian's headless Firefox ESR, over WebDriver BiDi: the start layer,
// the maker's logo, the start menu, a game started with N and left with Esc, each seen on the
// canvas through the checker the Chromium test uses, and no error on the console.
// No sound cases: headless Firefox here has no audio output device, so the page's AudioContext
// stays suspended after the starting gesture and no block ever reaches the worklet.
//   node play_in_firefox.js URL DATA_FOLDER SHOTS_FOLDER
// The browser: $ZANDOR_FIREFOX, or /usr/bin/firefox-esr. Every wait polls with a timeout,
// generous enough for two busy cores.
'use strict';

const fs = require('fs');
const puppeteer = require('puppeteer-core');
const {START_MENU, poll, screenChecker} = require('./canvas_checks');

const [url, dataFolder, shotsFolder] = process.argv.slice(2);
const VIEWPORT = {width: 1400, height: 1100};
// Firefox starts slowly on a loaded machine, and its first load compiles the program afresh.
const WAIT_S = 60;

const shows = screenChecker(shotsFolder, dataFolder);
const consoleErrors = [];
let failed = 0;

async function step(name, body) {
  try {
    await body();
    console.log('ok: firefox: ' + name);
  } catch (error) {
    failed += 1;
    console.log('FAILED: firefox: ' + name + ': ' + error.message);
  }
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

// BiDi's keyboard names keys by the characters they type (' ', 'n'), or as Puppeteer's names
// for the others (Escape).
async function playScenario(page) {
  const press = (key) => page.keyboard.press(key);
  const notice = () => page.evaluate(() => {
    const element = document.getElementById('notice');
    return {start: element.className === 'start', hidden: element.hidden};
  });

  await step('the maker\'s logo behind the start layer', async () => {
    await poll(WAIT_S, 'TolvaneLogo.bmp is not on the canvas', shows(page, 'picture', 'TolvaneLogo.bmp'));
    await poll(WAIT_S, 'no start layer', async () => (await notice()).start);
    const at = await page.evaluate(() => Module.zandorFirstPictureAt);
    console.log('firefox: first picture ' + at.toFixed(0) + ' ms after the page was opened');
  });

  await step('a key passes the start layer and gives the canvas the focus', async () => {
    await press(' ');
    await poll(WAIT_S, 'the start layer stayed', async () => (await notice()).hidden);
    const focused = await page.evaluate(() => document.activeElement.id);
    if (focused !== 'canvas') {
      throw new Error('the focus is on ' + (focused || 'the page'));
    }
  });

  await step('keys move on through the title and the credits to the start menu', async () => {
    for (const picture of [['picture', 'ZandorLogo.bmp'], ['picture', 'Credits.bmp'], START_MENU]) {
      await press(' ');
      await poll(WAIT_S, 'no ' + picture[1], shows(page, ...picture));
    }
  });

  await step('N starts a game with its status line, and Esc leaves it for the start menu', async () => {
    await press('n');
    await poll(WAIT_S, 'no status line', shows(page, 'text', 7, 40, 'LEVEL ENEMYS SCORE SHIELDS SHIPS'));
    await poll(WAIT_S, 'not level 1', shows(page, 'text', 7, 75, '  1'));
    await page.screenshot({path: shotsFolder + '/firefox-playing.png'});
    await press('Escape');
    await poll(WAIT_S, 'no start menu after the game', shows(page, ...START_MENU));
  });
}

// A portal's frame of another origin, sandboxed with allow-scripts alone, from a plain host as
// far as the page can tell (it reads the files through their scripts): a click starts, Esc on
// the start menu leaves it standing, a click outside and one back on the picture bring the
// keyboard back, and the portal never scrolls.
async function playInSandboxedFrame(browser) {
  const page = await browser.newPage();
  watchConsole(page);
  await page.setViewport({width: 1000, height: 700});
  // The portal's page made from nothing, of no origin the game's has (headless Firefox here
  // does not reach the server by another name).
  await page.setContent('<!doctype html><body style="margin:0"><p style="margin:0;height:40px">' +
    'The portal</p><iframe id="game" sandbox="allow-scripts" src="' + url + '" ' +
    'style="width:800px;height:640px;border:0;display:block"></iframe>' +
    '<div style="height:5000px">The portal\'s own page</div></body>');
  const frame = await (await page.$('#game')).contentFrame();
  await step('a sandboxed frame of another origin plays, and a click brings the keyboard back', async () => {
    await poll(WAIT_S, 'no start layer in the frame', () => frame.evaluate(() =>
      document.getElementById('notice').className === 'start'));
    const box = await frame.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2 + 40};
    });
    await page.mouse.click(box.x, box.y);
    await poll(WAIT_S, 'the start layer stayed', () =>
      frame.evaluate(() => document.getElementById('notice').hidden));
    for (const picture of [['picture', 'ZandorLogo.bmp'], ['picture', 'Credits.bmp'], START_MENU]) {
      await page.keyboard.press(' ');
      await poll(WAIT_S, 'no ' + picture[1], shows(frame, ...picture));
    }
    await page.mouse.click(200, 20);
    await page.mouse.click(box.x, box.y);
    await page.keyboard.press('Escape');
    await page.keyboard.press('n');
    await poll(WAIT_S, 'no game after the way back', shows(frame, 'text', 7, 40, 'LEVEL ENEMYS'));
    const scrolled = await page.evaluate(() => window.scrollY);
    if (scrolled !== 0) {
      throw new Error('the portal scrolled by ' + scrolled);
    }
  });
  await page.close();
}

async function main() {
  fs.mkdirSync(shotsFolder, {recursive: true});
  // Puppeteer gives Firefox a fresh profile of its own and removes it on close.
  const browser = await puppeteer.launch({browser: 'firefox', protocol: 'webDriverBiDi',
    executablePath: process.env.ZANDOR_FIREFOX || '/usr/bin/firefox-esr', headless: true,
    protocolTimeout: 120000});
  try {
    const page = await browser.newPage();
    watchConsole(page);
    await page.setViewport(VIEWPORT);
    await page.goto(url);
    await playScenario(page);
    await playInSandboxedFrame(browser);
    await step('no error on the console', async () => {
      if (consoleErrors.length > 0) {
        throw new Error(consoleErrors.join(' | '));
      }
    });
  } finally {
    await browser.close();
  }
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.log('FAILED: firefox: ' + error.stack);
  process.exitCode = 1;
});

// The browser's figures for BENCHMARKS.md (scripts/web_bench.sh): the time from opening the
// game's page to its first picture, over several fresh loads, and the play frame timer's line.
//   node measure_in_browser.js BASE_URL   (the game in game/, the timer in timer/)
'use strict';

const {launchChromium} = require('./headless_chromium');

const base = process.argv[2];
const LOADS = 7;

// The share of the page's main thread that is busy on the picture screens, a help page and in
// play, from the browser's own task time over a stretch of each.
async function measureBusyness(browser) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  await page.goto(base + 'game/');
  await page.waitForFunction(() => window.Module && Module.zandorFirstPictureAt, {timeout: 20000});
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const busy = async (name) => {
    const stretch = 4000;
    const before = (await page.metrics()).TaskDuration;
    await sleep(stretch);
    const after = (await page.metrics()).TaskDuration;
    console.log('Main thread busy, ' + name + ': ' +
      ((100 * (after - before) * 1000) / stretch).toFixed(1) + ' % over ' + stretch / 1000 + ' s');
  };
  await busy('maker\'s logo');
  // The start layer's key, then the logo, the title and the credits.
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Space');
    await sleep(300);
  }
  await busy('start menu');
  await page.keyboard.press('KeyH');
  await sleep(300);
  await busy('help page');
  await page.keyboard.press('Escape');
  await sleep(300);
  await page.keyboard.press('KeyN');
  await sleep(300);
  await busy('playing');
  await page.close();
}

async function main() {
  const {browser, close} = await launchChromium();
  try {
    const times = [];
    for (let i = 0; i < LOADS; ++i) {
      const page = await browser.newPage();
      // Every load fetches every file afresh, as a first visit does.
      await page.setCacheEnabled(false);
      await page.setBypassServiceWorker(true);
      await page.goto(base + 'game/');
      await page.waitForFunction(() => window.Module && Module.zandorFirstPictureAt,
        {timeout: 20000});
      times.push(await page.evaluate(() => Module.zandorFirstPictureAt));
      await page.close();
    }
    times.sort((a, b) => a - b);
    console.log('First picture, ' + LOADS + ' fresh loads: median ' +
      times[Math.floor(LOADS / 2)].toFixed(0) + ' ms, from ' + times[0].toFixed(0) + ' to ' +
      times[LOADS - 1].toFixed(0) + ' ms');

    await measureBusyness(browser);

    const page = await browser.newPage();
    const line = new Promise((resolve) => {
      page.on('console', (message) => {
        if (message.text().startsWith('frame_timer:')) {
          resolve(message.text());
        }
      });
    });
    await page.goto(base + 'timer/frame_timer.html');
    console.log('Browser play frame: ' + await line);
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});

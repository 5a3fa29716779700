// The browser's figures for BENCHMARKS.md (scripts/web_bench.sh): the time from opening the
// game's page to its first picture, over several fresh loads, and the play frame timer's line.
//   node measure_in_browser.js BASE_URL   (the game in game/, the timer in timer/)
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const base = process.argv[2];
const LOADS = 7;

function findChromium() {
  if (process.env.ZANDOR_CHROMIUM) {
    return process.env.ZANDOR_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error('no chromium on the path; set ZANDOR_CHROMIUM');
}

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
  for (let i = 0; i < 3; ++i) {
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
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zandor-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});
  try {
    const times = [];
    for (let i = 0; i < LOADS; ++i) {
      const page = await browser.newPage();
      // Every load fetches every file afresh, as a first visit does.
      await page.setCacheEnabled(false);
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
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});

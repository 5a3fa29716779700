// The time from opening the page to its first picture, over fresh loads, from the server at
// BASE_URL as it is, and again with the download held to a slow line (1.6 Mbit/s), where the
// page's bytes rather than its start-up decide (scripts/web_bench.sh, BENCHMARKS.md).
//   node first_picture.js BASE_URL [LOADS]
'use strict';

const {launchChromium} = require('./headless_chromium');

const base = process.argv[2];
const LOADS = Number(process.argv[3] || 7);
const SLOW_LINE = {offline: false, latency: 40, download: 1.6e6 / 8, upload: 1.6e6 / 8};

async function firstPicture(browser, line) {
  const page = await browser.newPage();
  // Every load fetches every file afresh, as a first visit does.
  await page.setCacheEnabled(false);
  await page.setBypassServiceWorker(true);
  if (line) {
    await page.emulateNetworkConditions(line);
  }
  await page.goto(base);
  await page.waitForFunction(() => window.Module && Module.zandorFirstPictureAt,
    {timeout: 60000});
  const at = await page.evaluate(() => Module.zandorFirstPictureAt);
  await page.close();
  return at;
}

async function main() {
  const {browser, close} = await launchChromium();
  try {
    for (const [name, line, loads] of [['as served', null, LOADS],
      ['at 1.6 Mbit/s', SLOW_LINE, Math.min(LOADS, 3)]]) {
      const times = [];
      for (let i = 0; i < loads; ++i) {
        times.push(await firstPicture(browser, line));
      }
      times.sort((a, b) => a - b);
      console.log('First picture ' + name + ', ' + loads + ' fresh loads: median ' +
        times[Math.floor(loads / 2)].toFixed(0) + ' ms, from ' + times[0].toFixed(0) + ' to ' +
        times[loads - 1].toFixed(0) + ' ms');
    }
  } finally {
    await close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

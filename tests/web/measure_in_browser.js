// The browser's figures for BENCHMARKS.md (scripts/web_bench.sh): the time from opening the
// game's page to its first picture, over several fresh loads, and the play frame timer's line.
//   node measure_in_browser.js [--sound] BASE_URL   (the game in game/, the timer in timer/)
'use strict';

const {launchChromium} = require('./headless_chromium');

// With --sound only the key-to-sound figures are taken.
const soundOnly = process.argv[2] === '--sound';
const base = process.argv[soundOnly ? 3 : 2];
const LOADS = 7;

// Key-to-sound: from a Space's key event in play to the laser's first sample at the audio
// output (the output's clock mapped to the page's, with the latency the context reports), over
// several shots; through the worklet, and through the script processor as a browser without
// worklets plays it.
async function measureKeyToSound(browser, name, beforeLoad) {
  const page = await browser.newPage();
  await page.setViewport({width: 1400, height: 1100});
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  await page.goto(base + 'game/');
  await page.waitForFunction(() => window.Module && Module.zandorFirstPictureAt, {timeout: 20000});
  await page.waitForFunction(() => document.getElementById('notice').className === 'start');
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // The start layer's key makes the sound: how long the page's thread is held by it.
  await page.evaluate(() => {
    const start = Module.zandorStart;
    Module.zandorStart = () => {
      const from = performance.now();
      start();
      window.zandorStartMs = performance.now() - from;
    };
  });
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Space');
    await sleep(300);
  }
  const startMs = await page.evaluate(() => window.zandorStartMs);
  await page.keyboard.press('KeyN');
  await sleep(1500);
  const times = [];
  // From the key to the mixer's first block with the sound in it, on the page's thread.
  const mixed = [];
  for (let shot = 0; shot < 20; ++shot) {
    await page.evaluate(() => {
      window.zandorLatency = null;
      window.addEventListener('keydown', (event) => {
        const pressed = event.timeStamp;
        Module.zandorAudio.loudPulledAt = undefined;
        Module.zandorWatchSound((at) => {
          window.zandorLatency = [at - pressed, Module.zandorAudio.loudPulledAt - pressed];
        });
      }, {once: true, capture: true});
    });
    await page.keyboard.press('Space');
    await sleep(700);
    const latency = await page.evaluate(() => window.zandorLatency);
    if (latency !== null) {
      times.push(latency[0]);
      mixed.push(latency[1]);
    }
  }
  const stats = await page.evaluate(() => Module.zandorAudio);
  // What the browser itself says its output lags behind the context (the device's buffers).
  const lag = await page.evaluate(() => 1000 * (Module.zandorAudioContext.baseLatency +
    Module.zandorAudioContext.outputLatency));
  times.sort((a, b) => a - b);
  mixed.sort((a, b) => a - b);
  if (times.length === 0) {
    console.log('Key to sound, ' + name + ': no shot heard');
  } else {
    console.log('Key to sound, ' + name + ' (' + stats.output + ' at ' + stats.sampleRate +
      ' Hz, margin ' + (stats.margin || 0) + ', ' + (stats.underruns || 0) + ' underruns): median ' +
      times[Math.floor(times.length / 2)].toFixed(1) + ' ms over ' + times.length + ' shots, from ' +
      times[0].toFixed(1) + ' to ' + times[times.length - 1].toFixed(1) + ' ms; mixed after ' +
      mixed[Math.floor(mixed.length / 2)].toFixed(1) + ' ms, heard ' +
      (times[Math.floor(times.length / 2)] - mixed[Math.floor(mixed.length / 2)]).toFixed(1) +
      ' ms later; of it the browser\'s own output lag ' + lag.toFixed(1) + ' ms, ours ' +
      (times[Math.floor(times.length / 2)] - lag).toFixed(1) + ' ms; the starting key held the page ' +
      startMs.toFixed(1) + ' ms');
  }
  await page.close();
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
    if (soundOnly) {
      await measureKeyToSound(browser, 'worklet');
      await measureKeyToSound(browser, 'script processor', () => { delete window.AudioWorkletNode; });
      return;
    }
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
    await measureKeyToSound(browser, 'worklet');
    await measureKeyToSound(browser, 'script processor', () => { delete window.AudioWorkletNode; });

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

// The page's cost in play beside the native game's, measured over the same seconds on the same
// X server (scripts/web_cost.sh starts both): the share of a core that the native game's main
// thread takes, that the page's main thread takes (the renderer's), and that the whole browser
// takes (every process of it: renderer, GPU or compositor, audio, browser; headless, so that the
// native game keeps the X server's focus and both play), for the picture shown
// at several sizes.
//   node measure_cost.js URL NATIVE_PID
'use strict';

const fs = require('fs');
const puppeteer = require('puppeteer-core');

const [url, nativePid] = process.argv.slice(2);
const SECONDS = 8;
const TICKS = 100;  // the kernel's clock ticks a second (getconf CLK_TCK)
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// User and system ticks of a process or thread so far.
function ticks(statPath) {
  try {
    const fields = fs.readFileSync(statPath, 'utf8').replace(/^.*\) /, '').split(' ');
    return Number(fields[11]) + Number(fields[12]);
  } catch (error) {
    return 0;
  }
}

function children(pid) {
  const found = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) {
      continue;
    }
    try {
      const stat = fs.readFileSync('/proc/' + name + '/stat', 'utf8').replace(/^.*\) /, '').split(' ');
      if (Number(stat[1]) === pid) {
        found.push(Number(name), ...children(Number(name)));
      }
    } catch (error) {
      // gone
    }
  }
  return found;
}

// The main threads of the browser's renderers: the thread of each renderer process whose id is
// the process's.
function rendererMains(pids) {
  return pids.filter((pid) => {
    try {
      return fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8').includes('--type=renderer');
    } catch (error) {
      return false;
    }
  }).map((pid) => '/proc/' + pid + '/task/' + pid + '/stat');
}

async function measure(browserPid, label) {
  const pids = [browserPid, ...children(browserPid)];
  const mains = rendererMains(pids);
  const before = {native: ticks('/proc/' + nativePid + '/task/' + nativePid + '/stat'),
    mains: mains.map(ticks), all: pids.map((pid) => ticks('/proc/' + pid + '/stat'))};
  await sleep(SECONDS * 1000);
  const native = ticks('/proc/' + nativePid + '/task/' + nativePid + '/stat') - before.native;
  const page = Math.max(...mains.map((m, i) => ticks(m) - before.mains[i]));
  const all = pids.map((pid) => ticks('/proc/' + pid + '/stat')).reduce((a, b) => a + b, 0) -
    before.all.reduce((a, b) => a + b, 0);
  const share = (t) => ((100 * t) / (TICKS * SECONDS)).toFixed(1) + ' %';
  console.log(label + ': native main thread ' + share(native) + ', page main thread ' +
    share(page) + ' (' + (native > 0 ? (page / native).toFixed(2) : '-') + 'x), whole browser ' +
    share(all));
}

async function main() {
  const browser = await puppeteer.launch({executablePath: process.env.ZANDOR_CHROMIUM || '/usr/bin/chromium',
    headless: true, defaultViewport: null,
    args: ['--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--window-size=1400,1100', '--disable-gpu',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])]});
  try {
    const page = (await browser.pages())[0] || await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('notice').className === 'start',
      {timeout: 20000});
    for (const key of ['Space', 'Space', 'Space', 'Space']) {
      await page.keyboard.press(key);
      await sleep(400);
    }
    await page.keyboard.press('KeyN');
    await sleep(1500);
    const pid = browser.process().pid;
    const sizes = [['crisp', 1400, 1100], ['crisp', 700, 620], ['fill', 1400, 1100]];
    for (const [rule, width, height] of sizes) {
      await page.setViewport({width, height});
      await page.select('#scaling', rule);
      await page.focus('#canvas');
      await sleep(500);
      const shown = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return r.width + 'x' + r.height + ' from ' + document.getElementById('canvas').width;
      });
      await measure(pid, 'in play, ' + rule + ', picture ' + shown);
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.log('FAILED: ' + error.stack);
  process.exitCode = 1;
});

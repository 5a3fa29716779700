// Headless Chromium for the page's browser test and its figures: the browser on the path (or
// ZANDOR_CHROMIUM), on a fresh profile of its own that close() removes with the browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

function findChromium() {
  if (process.env.ZANDOR_CHROMIUM) {
    return process.env.ZANDOR_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('no chromium on the path; set ZANDOR_CHROMIUM');
}

// Launches the browser with the given puppeteer options beside its own; resolves to
// {browser, close}.
async function launchChromium(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zandor-chromium-'));
  const removeProfile = () => fs.rmSync(profile, {recursive: true, force: true});
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  let browser;
  try {
    browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
      ...options});
  } catch (error) {
    removeProfile();
    throw error;
  }
  const close = async () => {
    try {
      await browser.close();
    } finally {
      removeProfile();
    }
  };
  return {browser, close};
}

module.exports = {launchChromium};

// Measures how soon the page reaches its first frame (the splash) on phone networks, in
// Debian's headless chromium with DevTools network throttling: the first visit (nothing
// cached), the second (the service worker's cache, where the build has one) and the second
// offline. Prints the bytes the first visit downloaded, raw and as sent. A figure, not a test:
//   node load-figures.js --site DIR --chromium PATH [--runs N]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('./serve.js');

const PROFILES = [
  {name: '9 Mbit/s, 170 ms', kbit: 9000, latency: 170},
  {name: '1.6 Mbit/s, 300 ms', kbit: 1600, latency: 300},
];
const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

function options() {
  const result = {runs: '1'};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) result[args[i].replace(/^--/, '')] = args[i + 1];
  return result;
}

async function visit(page, cdp, profile, offline) {
  await cdp.send('Network.emulateNetworkConditions', {offline, latency: profile.latency,
    downloadThroughput: profile.kbit * 1000 / 8, uploadThroughput: profile.kbit * 1000 / 8});
  await page.goto(page.url() === 'about:blank' ? page.baseUrl : page.url(), {waitUntil: 'domcontentloaded'});
  await page.waitForFunction(() => typeof pelvaroPage !== 'undefined' && pelvaroPage.firstFrameMs !== null,
    {timeout: 300000, polling: 20});
  const splash = Math.round(await page.evaluate(() => pelvaroPage.firstFrameMs));
  // When the play picture answers: the whole pack in (the same moment where it comes at once).
  await page.waitForFunction(() => typeof pelvaroLoader === 'undefined' || pelvaroLoader.complete,
    {timeout: 300000, polling: 20});
  const whole = await page.evaluate(() => typeof pelvaroLoader === 'undefined' ? null : pelvaroLoader.completeMs);
  return whole === null ? `${splash} ms` : `${splash} ms (whole pack ${Math.round(whole)} ms)`;
}

async function measure(browser, base, profile) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.baseUrl = `${base}/index.html`;
  await page.setViewport(PHONE);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  const bytes = {sent: 0, raw: 0};
  const sizes = new Map();
  cdp.on('Network.responseReceived', (event) => sizes.set(event.requestId, event.response));
  cdp.on('Network.dataReceived', (event) => { bytes.raw += event.dataLength; });
  cdp.on('Network.loadingFinished', (event) => { bytes.sent += event.encodedDataLength; });
  const first = await visit(page, cdp, profile, false);
  const firstBytes = {...bytes};
  // Let the service worker (if any) fill its cache before the second visit.
  await page.waitForFunction(async () => {
    if (!document.querySelector('script[src="pelvaro-loader.js"]')) return true;  // no worker
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && navigator.serviceWorker.controller !== null &&
      (await caches.has('pelvaro-' + pelvaroPage.build));
  }, {timeout: 300000, polling: 200});
  const second = await visit(page, cdp, profile, false);
  let offline = null;
  try {
    offline = await visit(page, cdp, profile, true);
  } catch (error) {
    offline = 'fails';
  }
  await context.close();
  return {first, second, offline, firstBytes};
}

async function main() {
  const opts = options();
  const server = await serve(path.resolve(opts.site), 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: opts.chromium, headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'pelvaro-figures-'))});
  try {
    for (const profile of PROFILES) {
      for (let run = 0; run < Number(opts.runs); ++run) {
        const r = await measure(browser, base, profile);
        console.log(`${profile.name}: first visit ${r.first} (${(r.firstBytes.raw / 1e6).toFixed(2)} MB raw, ` +
          `${(r.firstBytes.sent / 1e6).toFixed(2)} MB sent), second ${r.second}, second offline ${r.offline}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

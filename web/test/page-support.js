// What the browser test programs share: chromium started the same way, the site served, and
// the game's page waited for and touched through its canvas.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('./serve.js');

// Sound starts only after a tap, as on a phone.
const USER_GESTURE_AUDIO = '--autoplay-policy=user-gesture-required';
// Tabs behind others keep their timers and frames, as on a desktop with two windows.
const BACKGROUND_TABS_RUN = ['--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];

function chromiumArgs(extra = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', ...extra];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Headless, with a profile of its own. puppeteer-core is loaded only here: app-tests.js runs
// its server tests without it.
function launchChromium(executablePath, extraArgs = []) {
  return require('puppeteer-core').launch({executablePath, headless: true,
    args: chromiumArgs(extraArgs), userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'pelvaro-chromium-'))});
}

// The built site on a free port, and the address to open it at.
async function serveSite(site, options) {
  const server = await serve(path.resolve(site), 0, options);
  return {server, base: `http://127.0.0.1:${server.address().port}`};
}

// The page's title once it starts with `prefix` (the page's end: "done" or an error).
async function untilTitle(page, timeout, prefix = 'pelvaro:') {
  await page.waitForFunction((prefix) => document.title.startsWith(prefix), {timeout}, prefix);
  return page.title();
}

const PHONE = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

// A point of the design canvas, through the canvas's box on the page.
async function designPoint(page, x, y) {
  return page.$eval('#canvas', (canvas, x, y) => {
    const rect = canvas.getBoundingClientRect();
    return {x: rect.left + (x / 768) * rect.width, y: rect.top + ((1024 - y) / 1024) * rect.height};
  }, x, y);
}

async function untilLog(page, text, timeout = 60000) {
  await page.waitForFunction((text) => document.getElementById('log').textContent.includes(text),
    {timeout}, text);
}

// Waits until the game has run `seconds` more of its own time.
async function gameWait(page, seconds) {
  const until = (await page.evaluate(() => Module._pelvaro_time())) + seconds;
  await page.waitForFunction((until) => Module._pelvaro_time() >= until, {timeout: 60000}, until);
}

async function touchTap(page, x, y) {
  // The game takes touches once the rest of the pack (after the splash's part) is in.
  await page.waitForFunction(() => pelvaroLoader.complete, {timeout: 60000});
  const at = await designPoint(page, x, y);
  await page.touchscreen.touchStart(at.x, at.y);
  await gameWait(page, 0.05);
  await page.touchscreen.touchEnd();
}

// From the splash, by its play picture, to the main menu ready for touches.
async function splashToMainMenu(page) {
  await untilLog(page, '"name":"SplashActivity"');
  await gameWait(page, 0.5);
  await touchTap(page, 398, 236);
  await untilLog(page, '"name":"HelloWorld_Main"');
  await gameWait(page, 4.5);
}

// From the main menu (ready for touches) by the character and the first treatment to Phase1.
async function mainMenuToPhase1(page) {
  await touchTap(page, 371, 266);
  await untilLog(page, '"name":"Choose_Character"');
  await gameWait(page, 1.2);
  await touchTap(page, 127, 686);
  await untilLog(page, '"name":"LevelSelection"');
  await gameWait(page, 3.5);
  await touchTap(page, 115, 686);
  await untilLog(page, '"name":"Phase1"');
}

module.exports = {USER_GESTURE_AUDIO, BACKGROUND_TABS_RUN, launchChromium, serveSite, untilTitle,
  PHONE, designPoint, untilLog, gameWait, touchTap, splashToMainMenu, mainMenuToPhase1};

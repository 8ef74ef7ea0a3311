// The page as an app, in Debian's chromium (headless): the dev server under bad requests and
// its pre-compressed files; the fit of the canvas on portrait and landscape screens and the
// touches through it; a broken download ending in the failure screen with a retry; the web
// app manifest with no installability errors; the service worker's offline play and its
// replacement by a new build. Ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {serve} = require('./serve.js');
const {stamp} = require('../page/stamp-build.js');
const {USER_GESTURE_AUDIO, launchChromium, serveSite, PHONE, untilLog, gameWait, touchTap,
  splashToMainMenu, mainMenuToPhase1} = require('./page-support.js');

function options() {
  const result = {};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i].startsWith('--')) result[args[i].slice(2)] = args[++i];
  }
  for (const needed of ['site', 'out']) {
    if (!result[needed]) {
      console.error(`app-tests: --${needed} is missing`);
      process.exit(2);
    }
  }
  return result;
}

const results = {passed: 0, failed: 0};
async function check(name, test) {
  try {
    await test();
    ++results.passed;
    console.log(`ok   ${name}`);
  } catch (error) {
    ++results.failed;
    console.log(`FAIL ${name}\n${String(error && error.stack || error).trimEnd()}`);
  }
}

// One raw request (the path exactly as given, not normalised by a URL parser).
function request(port, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: rawPath, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

async function serverTests(opts) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pelvaro-serve-'));
  fs.writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(site, 'big.data'), 'raw bytes');
  fs.writeFileSync(path.join(site, 'big.data.gz'), 'gzip bytes');
  fs.writeFileSync(path.join(site, 'big.data.br'), 'brotli bytes');
  fs.writeFileSync(path.join(site, 'only.wasm'), 'wasm');
  fs.writeFileSync(path.join(site, 'only.wasm.gz'), 'gzip wasm');
  fs.writeFileSync(path.join(site, 'stale.js.gz'), 'old gzip');
  fs.writeFileSync(path.join(site, 'stale.js'), 'new raw');
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(path.join(site, 'stale.js.gz'), past, past);
  const server = await serve(site, 0);
  const port = server.address().port;
  try {
    await check('server: every bad path gets a 4xx and the server stays up', async () => {
      const bad = ['/%00', '/index.html%00.png', '/%0a', '/a%7f', '/%', '/%zz', '/../../etc/passwd',
        '/..%2f..%2fetc%2fpasswd', '/%2e%2e/%2e%2e/etc/passwd', '//etc/passwd', '/nothere',
        '/big.data/', '/' + 'a'.repeat(5000)];
      const wrong = [];
      for (const rawPath of bad) {
        const answer = await request(port, rawPath);
        if (answer.status < 400 || answer.status >= 500) wrong.push(`${rawPath}: ${answer.status}`);
        const alive = await request(port, '/index.html');
        if (alive.status !== 200) wrong.push(`after ${rawPath} the page gets ${alive.status}`);
      }
      if (wrong.length) throw new Error(wrong.join('\n'));
    });
    await check('server: a pre-compressed file is sent with its encoding, the raw one otherwise',
      async () => {
        const cases = [
          ['/big.data', 'br, gzip', 'brotli bytes', 'br'],
          ['/big.data', 'gzip, deflate', 'gzip bytes', 'gzip'],
          ['/big.data', '', 'raw bytes', undefined],
          ['/big.data', 'gzip;q=0.5, br', 'brotli bytes', 'br'],
          ['/only.wasm', 'br, gzip', 'gzip wasm', 'gzip'],
          ['/index.html', 'br, gzip', '<p>page</p>', undefined],
          ['/stale.js', 'gzip', 'new raw', undefined],  // a copy older than its file
        ];
        const wrong = [];
        for (const [file, accepted, body, encoding] of cases) {
          const answer = await request(port, file, accepted ? {'Accept-Encoding': accepted} : {});
          if (answer.body.toString() !== body || answer.headers['content-encoding'] !== encoding ||
              !/accept-encoding/i.test(answer.headers.vary || ''))
            wrong.push(`${file} with "${accepted}": ${answer.headers['content-encoding']} "${answer.body}"`);
        }
        const wasm = await request(port, '/only.wasm', {'Accept-Encoding': 'gzip'});
        if (wasm.headers['content-type'] !== 'application/wasm')
          wrong.push(`the .wasm's type is ${wasm.headers['content-type']}`);
        if (wrong.length) throw new Error(wrong.join('\n'));
      });
  } finally {
    server.close();
  }
}

const PHONE_TURNED = {width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true};

async function untilStarted(page, timeout = 60000) {
  await page.waitForFunction(() => pelvaroPage.firstFrameMs !== null || pelvaroPage.failed !== null,
    {timeout});
  const failed = await page.evaluate(() => pelvaroPage.failed);
  if (failed) throw new Error(`the page failed: ${JSON.stringify(failed)}`);
}

// A fresh context of its own, or the browser's default one (where installing is possible).
async function withPage(browser, test, inDefault = false) {
  const context = inDefault ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  try {
    await test(page, context);
    if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
  } finally {
    if (inDefault) await page.close();
    else await context.close();
  }
}

// Portrait fills the screen exactly, landscape keeps 3:4 between bars with the picture; a tap
// on the splash's play picture, through the same box, opens the main menu either way.
async function fitTests(browser, base, out) {
  const cases = [
    {viewport: PHONE, query: '', box: [0, 0, 390, 844], turn: false},
    {viewport: PHONE_TURNED, query: '', box: [275.75, 0, 292.5, 390], turn: true},
    {viewport: PHONE, query: '&fit=keep', box: [0, 162, 390, 520], turn: false},
    {viewport: PHONE_TURNED, query: '&fit=exact', box: [0, 0, 844, 390], turn: false},
  ];
  for (const c of cases) {
    const name = `fit: ${c.viewport.width}x${c.viewport.height}${c.query || ' (auto)'}: ` +
      `canvas ${c.box.join(',')}, turn picture ${c.turn ? 'shown' : 'hidden'}, a tap opens the menu`;
    await check(name, () => withPage(browser, async (page) => {
      await page.setViewport(c.viewport);
      await page.goto(`${base}/index.html?log=1${c.query}`);
      await untilStarted(page);
      const seen = await page.evaluate(() => {
        const rect = canvas.getBoundingClientRect();
        return {box: [rect.left, rect.top, rect.width, rect.height], pixels: [canvas.width, canvas.height],
          turn: !document.getElementById('turn').hidden};
      });
      const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 0.6);
      const ratio = c.viewport.deviceScaleFactor;
      if (!near(seen.box, c.box) || !near(seen.pixels, [c.box[2] * ratio, c.box[3] * ratio]) ||
          seen.turn !== c.turn)
        throw new Error(`the page shows ${JSON.stringify(seen)}`);
      await untilLog(page, '"name":"SplashActivity"');
      await gameWait(page, 0.5);
      // Just outside the play picture's bottom edge first: nothing happens.
      await touchTap(page, 398, 160);
      await gameWait(page, 0.3);
      if (await page.$eval('#log', (e) => e.textContent.includes('"name":"HelloWorld_Main"')))
        throw new Error('a tap below the play picture opened the menu');
      await touchTap(page, 398, 236);
      await untilLog(page, '"name":"HelloWorld_Main"', 20000);
      // The README's pictures: the main menu with its buttons in, on the phone either way up.
      if (c.query === '') {
        await gameWait(page, 5);
        await page.screenshot({path: path.join(out, `menu-${c.viewport.width}x${c.viewport.height}.png`)});
      }
    }));
  }
}

// The splash comes with its own part of the pack; until the rest is in, a tap on its play
// picture does nothing (and the bar shows the rest coming); then the same tap opens the menu.
async function streamTests(browser, base) {
  await check('stream: the splash shows before the rest of the pack, which touches wait for',
    () => withPage(browser, async (page) => {
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().includes('pelvaro-rest.data')) held.then(() => request.continue());
        else request.continue();
      });
      await page.setViewport(PHONE);
      await page.goto(`${base}/index.html?log=1`);
      await untilStarted(page);
      await untilLog(page, '"name":"SplashActivity"');
      await gameWait(page, 0.5);
      const state = await page.evaluate(() => ({complete: pelvaroLoader.complete,
        bar: !document.getElementById('loading').hidden}));
      if (state.complete || !state.bar) throw new Error(`while the rest is held: ${JSON.stringify(state)}`);
      const at = await page.$eval('#canvas', (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return {x: rect.left + (398 / 768) * rect.width, y: rect.top + ((1024 - 236) / 1024) * rect.height};
      });
      await page.touchscreen.touchStart(at.x, at.y);
      await gameWait(page, 0.05);
      await page.touchscreen.touchEnd();
      await gameWait(page, 0.5);
      if (await page.$eval('#log', (e) => e.textContent.includes('"name":"HelloWorld_Main"')))
        throw new Error('a tap before the rest of the pack opened the menu');
      release();
      await page.waitForFunction(() => pelvaroLoader.complete &&
        document.getElementById('loading').hidden, {timeout: 30000});
      await touchTap(page, 398, 236);
      await untilLog(page, '"name":"HelloWorld_Main"', 20000);
      await untilLog(page, '"ev":"music","file":"main_Back ground score.ogg"', 20000);
    }));
}

// Each broken download ends in the one failure screen, which stays; its retry, with the
// files whole again, starts the game.
async function failureTests(browser, base, site) {
  const file = (name) => fs.readFileSync(path.join(site, name));
  const build = JSON.parse(file('pelvaro-build.json'));
  const noPack = JSON.parse(JSON.stringify(build));
  delete noPack.files['pelvaro.data'];
  const random = Buffer.alloc(build.files['pelvaro.data'].size);
  for (let i = 0; i < random.length; ++i) random[i] = (i * 2654435761) >>> 24;
  const cases = [
    {name: '.wasm missing', file: 'pelvaro.wasm', status: 404, words: 'could not be downloaded'},
    {name: '.wasm cut short', file: 'pelvaro.wasm', body: () => file('pelvaro.wasm').subarray(0, 500000),
      words: 'arrived damaged'},
    {name: '.data missing', file: 'pelvaro.data', status: 404, words: 'could not be downloaded'},
    {name: '.data of random bytes', file: 'pelvaro.data', body: () => random, words: 'arrived damaged'},
    {name: '.data cut in half', file: 'pelvaro.data',
      body: () => file('pelvaro.data').subarray(0, random.length >> 1), words: 'arrived damaged'},
    {name: '.js missing', file: 'pelvaro.js', status: 404, words: 'could not be downloaded'},
    {name: 'the rest of the pack cut short', file: 'pelvaro-rest.data',
      body: () => file('pelvaro-rest.data').subarray(0, 1000000), words: 'arrived damaged',
      afterSplash: true},
    {name: 'no asset pack', file: 'pelvaro-build.json', body: () => Buffer.from(JSON.stringify(noPack)),
      words: 'no pictures or sounds'},
  ];
  for (const c of cases) {
    await check(`failure: ${c.name}: the failure screen with a retry, never overwritten; the retry starts the game`,
      () => withPage(browser, async (page) => {
        let broken = true;
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          const name = new URL(request.url()).pathname.split('/').pop();
          if (!broken || name !== c.file) return request.continue();
          if (c.status) return request.respond({status: c.status, contentType: 'text/plain', body: 'Not Found'});
          return request.respond({status: 200, contentType: 'application/octet-stream', body: c.body()});
        });
        page.removeAllListeners('pageerror');
        await page.setViewport(PHONE);
        await page.goto(`${base}/index.html`);
        await page.waitForFunction(() => pelvaroPage.failed !== null ||
          (pelvaroPage.firstFrameMs !== null && pelvaroLoader.complete), {timeout: 60000});
        const shown = () => page.evaluate(() => ({
          failure: !document.getElementById('failure').hidden,
          text: document.getElementById('failure-text').textContent,
          retry: document.getElementById('retry').getBoundingClientRect().height > 0,
          loading: !document.getElementById('loading').hidden,
          started: pelvaroPage.firstFrameMs !== null,
          title: document.title,
        }));
        const first = await shown();
        if (!first.failure || !first.text.includes(c.words) || !first.retry || first.loading ||
            (first.started && !c.afterSplash) || !first.title.startsWith('pelvaro: error: '))
          throw new Error(`the page shows ${JSON.stringify(first)}`);
        await new Promise((resolve) => setTimeout(resolve, 1500));
        const later = await shown();
        if (later.text !== first.text || !later.failure || (later.started && !c.afterSplash))
          throw new Error(`the failure screen changed to ${JSON.stringify(later)}`);
        broken = false;
        await Promise.all([page.waitForNavigation(), page.click('#retry')]);
        await untilStarted(page);
      }));
  }
}

async function installTests(browser, base) {
  await check('install: the manifest, its icons and the favicon; no installability errors',
    () => withPage(browser, async (page) => {
      await page.setViewport(PHONE);
      await page.goto(`${base}/index.html`);
      await untilStarted(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await page.target().createCDPSession();
      const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
      const problems = installabilityErrors.map((e) => e.errorId);
      const manifest = await page.evaluate(async () =>
        (await fetch(document.querySelector('link[rel=manifest]').href)).json());
      if (manifest.display !== 'fullscreen' || !(manifest.display_override || []).includes('standalone'))
        problems.push(`display ${manifest.display}, then ${manifest.display_override}`);
      if (manifest.orientation !== 'portrait') problems.push(`orientation ${manifest.orientation}`);
      if (!manifest.theme_color || !manifest.background_color) problems.push('no theme or background colour');
      for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
        const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
        if (!icon) {
          problems.push(`no ${purpose} icon of ${sizes}`);
          continue;
        }
        const size = await page.evaluate(async (src) => {
          const image = await createImageBitmap(await (await fetch(src)).blob());
          return `${image.width}x${image.height}`;
        }, icon.src);
        if (size !== sizes) problems.push(`${icon.src} is ${size}`);
      }
      const favicon = await page.evaluate(async () => {
        const response = await fetch('favicon.ico');
        return {ok: response.ok, size: (await response.arrayBuffer()).byteLength};
      });
      if (!favicon.ok || favicon.size < 100) problems.push(`favicon.ico: ${JSON.stringify(favicon)}`);
      if (problems.length) throw new Error(problems.join('\n'));
    }, true));
}

// Played from the start offline after one visit (the server gone and the network off); then
// a new build on the server is what the next visit runs, and the old cache goes.
async function offlineTests(browser, site, figures) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'pelvaro-site-'));
  for (const name of fs.readdirSync(site)) {
    if (fs.statSync(path.join(site, name)).isFile()) fs.copyFileSync(path.join(site, name), path.join(copy, name));
  }
  let server = await serve(copy, 0);
  const port = server.address().port;
  const base = `http://127.0.0.1:${port}`;
  const firstBuild = JSON.parse(fs.readFileSync(path.join(copy, 'pelvaro-build.json'))).build;
  try {
    await check('offline: after one visit the game opens and plays with no network; a new build is the next visit\'s',
      () => withPage(browser, async (page) => {
        await page.setViewport(PHONE);
        await page.goto(`${base}/index.html?log=1`);
        await untilStarted(page);
        await page.waitForFunction(async (build) => navigator.serviceWorker.controller !== null &&
          (await caches.has('pelvaro-' + build)), {timeout: 60000, polling: 200}, firstBuild);

        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
        await page.setOfflineMode(true);
        const started = Date.now();
        await page.reload();
        await untilStarted(page);
        figures.offlineFirstFrameMs = await page.evaluate(() => Math.round(pelvaroPage.firstFrameMs));
        figures.offlineReloadMs = Date.now() - started;
        if (await page.evaluate(() => pelvaroPage.build) !== firstBuild) throw new Error('another build offline');
        await splashToMainMenu(page);
        await mainMenuToPhase1(page);

        // A new build: the page script changed, so its description and worker changed too.
        fs.appendFileSync(path.join(copy, 'pelvaro-page.js'), '\npelvaroPage.secondBuild = true;\n');
        const secondBuild = stamp(copy, path.join(__dirname, '..', 'page', 'sw.js'));
        server = await serve(copy, port);
        await page.setOfflineMode(false);
        await page.goto(`${base}/index.html?log=1`);
        await untilStarted(page);
        const seen = await page.evaluate(() => ({build: pelvaroPage.build, second: pelvaroPage.secondBuild === true}));
        if (seen.build !== secondBuild || !seen.second)
          throw new Error(`the visit after the new build ran ${JSON.stringify(seen)}, not ${secondBuild}`);
        await page.waitForFunction(async (build) => {
          const names = (await caches.keys()).filter((name) => name.startsWith('pelvaro-'));
          return names.length === 1 && names[0] === 'pelvaro-' + build;
        }, {timeout: 60000, polling: 250}, secondBuild);
      }));
  } finally {
    server.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

async function browserTests(opts, figures) {
  const {server, base} = await serveSite(opts.site);
  const browser = await launchChromium(opts.chromium, [USER_GESTURE_AUDIO]);
  try {
    await fitTests(browser, base, opts.out);
    await streamTests(browser, base);
    await failureTests(browser, base, path.resolve(opts.site));
    await installTests(browser, base);
    await offlineTests(browser, path.resolve(opts.site), figures);
  } finally {
    await browser.close();
    server.close();
  }
}

async function main() {
  const opts = options();
  fs.mkdirSync(opts.out, {recursive: true});
  await serverTests(opts);
  const figures = {};
  if (opts.chromium) await browserTests(opts, figures);
  console.log(`app figures: ${JSON.stringify(figures)}`);
  console.log(`app: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

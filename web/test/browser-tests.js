// The browser build's tests, in Debian's chromium (headless, WebGL through SwiftShader):
//  - scenarios of tests/scripts run in the page (index.html?script=…&seed=1); each log is
//    checked by pelvaro-logcheck against the script's expectations and against the native
//    headless log of the same script and seed;
//  - one game played with real touch events of the DevTools protocol on a phone-sized page:
//    the splash, the main menu, the road to Phase1 and a dragged thermometer; then a reload
//    finds the saved settings again.
// Prints figures (first frame, frame times) and ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const path = require('path');
const {spawnSync} = require('child_process');
const {USER_GESTURE_AUDIO, launchChromium, serveSite, untilTitle, PHONE, designPoint, untilLog,
  gameWait, touchTap, splashToMainMenu, mainMenuToPhase1} = require('./page-support.js');
const {refusedQueries, checkPageStats, webglFallback, bunnymarkSamePixels} =
  require('./page-perf-tests.js');

function options() {
  const result = {scenarios: []};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    const arg = args[i];
    if (arg.startsWith('--')) result[arg.slice(2)] = args[++i];
    else result.scenarios.push(arg);
  }
  for (const needed of ['site', 'scripts', 'pelvaro', 'logcheck', 'assets', 'out', 'chromium']) {
    if (!result[needed]) {
      console.error(`browser-tests: --${needed} is missing`);
      process.exit(2);
    }
  }
  return result;
}

const results = {passed: 0, failed: 0};
function report(name, failure) {
  if (failure) {
    ++results.failed;
    console.log(`FAIL ${name}\n${failure.trimEnd()}`);
  } else {
    ++results.passed;
    console.log(`ok   ${name}`);
  }
}

async function runScenario(browser, base, opts, name) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  try {
    // The options a scenario asks for, as the page's query.
    const text = fs.readFileSync(path.join(opts.scripts, `${name}.script`), 'utf8');
    const args = ((text.match(/^#\s*args:\s*(.*)$/m) || [null, ''])[1]).trim().split(/\s+/);
    let query = '';
    for (let i = 0; i < args.length; ++i) {
      if (args[i] === '--size') query += `&size=${args[++i]}`;
      else if (args[i] === '--stats') query += '&stats=1';
      else if (args[i] !== '') throw new Error(`the page has no option ${args[i]}`);
    }
    const started = Date.now();
    await page.goto(`${base}/index.html?script=scripts/${name}.script&seed=1${query}`);
    const title = await untilTitle(page, 300000);
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    const log = await page.$eval('#log', (element) => element.textContent);
    const logFile = path.join(opts.out, `${name}.browser.jsonl`);
    fs.writeFileSync(logFile, log);
    // A script the driver refuses ends the page with its reason, as the program's stderr.
    const status = Number((text.match(/^#\s*status:\s*(\d+)/m) || [0, 0])[1]);
    if (status !== 0) {
      const wanted = (text.match(/^#\s*stderr:\s*(.*)$/m) || [null, ''])[1].trim();
      const reason = wanted.replace(/^\S*\.script:/, '');
      if (!title.startsWith('pelvaro: error: ') || !title.includes(reason))
        problems.push(`the page ended with "${title}", not an error with "${reason}"`);
      if (log !== '') problems.push('the refused script still wrote events');
      return;
    }
    if (title !== 'pelvaro: done') problems.push(`the page ended with "${title}"`);
    // The native run and both checks.
    const check = spawnSync(opts.logcheck, ['--pelvaro', opts.pelvaro, '--assets', opts.assets,
      '--compare', logFile, path.join(opts.scripts, `${name}.script`)], {encoding: 'utf8'});
    if (check.status !== 0) problems.push((check.stdout + check.stderr).slice(0, 3000));
    console.log(`     ${name}: ${log.split('\n').length - 1} events in ${seconds} s in the page`);
  } catch (error) {
    problems.push(String(error));
  } finally {
    await context.close();
    report(`browser scenario ${name}`, problems.join('\n'));
  }
}

// The game on a phone-sized page, by touch.
async function touchDrag(page, from, to, steps) {
  await page.waitForFunction(() => pelvaroLoader.complete, {timeout: 60000});
  const start = await designPoint(page, from[0], from[1]);
  const end = await designPoint(page, to[0], to[1]);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let i = 1; i <= steps; ++i) {
    const f = i / steps;
    await page.touchscreen.touchMove(start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f);
    await gameWait(page, 0.03);
  }
  // The thermometer measures while it stays in the mouth.
  await gameWait(page, 3.5);
  await page.touchscreen.touchEnd();
}

async function touchTest(browser, base, opts, figures) {
  const started = Date.now();
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  const step = async (what, action) => {
    try {
      await action();
    } catch (error) {
      const log = await page.$eval('#log', (e) => e.textContent).catch(() => '');
      fs.writeFileSync(path.join(opts.out, 'touch.browser.jsonl'), log);
      throw new Error(`${what}: ${error.message}`);
    }
  };
  try {
    await page.setViewport(PHONE);
    await page.goto(`${base}/index.html?log=1`);
    await step('the splash is drawn', async () => {
      await page.waitForFunction(() => pelvaroPage.firstFrameMs !== null, {timeout: 60000});
      await untilLog(page, '"name":"SplashActivity"');
    });
    figures.firstFramePhoneMs = await page.evaluate(() => pelvaroPage.firstFrameMs);
    figures.loadTimeline = await page.evaluate(() => pelvaroPage.loadTimeline());
    await gameWait(page, 0.5);
    await step('the splash\'s play picture opens the main menu', async () => {
      await touchTap(page, 398, 236);
      await untilLog(page, '"name":"HelloWorld_Main"');
      await untilLog(page, '"ev":"music","file":"main_Back ground score.ogg","loop":true');
    });
    await step('the tap started the sound: the music decoded and playing', async () => {
      await page.waitForFunction(() => pelvaroAudio.running() && pelvaroAudio.music &&
        pelvaroAudio.music.source !== null, {timeout: 20000});
    });
    await step('the main menu leads to Phase1', async () => {
      await gameWait(page, 4.5);
      await mainMenuToPhase1(page);
    });
    await step('the thermometer dragged into the mouth measures', async () => {
      await gameWait(page, 1);
      await touchDrag(page, [150, 162], [378, 663], 16);
      await untilLog(page, '"file":"PH1_check my tempreture.ogg"');
      await untilLog(page, '"file":"PH1_thermometer.ogg"');
    });
    await page.screenshot({path: path.join(opts.out, 'phone.png')});
    await step('the page hidden silences the game, shown again restores it', async () => {
      const count = (text) => page.$eval('#log', (e, text) => e.textContent.split(text).length - 1, text);
      const silent = '"ev":"volume","music":0,"effects":0';
      const full = '"ev":"volume","music":10,"effects":10';
      const [silentBefore, fullBefore] = [await count(silent), await count(full)];
      const setHidden = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        Object.defineProperty(document, 'visibilityState',
          {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      await page.waitForFunction((text, n) => document.getElementById('log').textContent.split(text).length - 1 > n,
        {timeout: 10000}, silent, silentBefore);
      await setHidden(false);
      await page.waitForFunction((text, n) => document.getElementById('log').textContent.split(text).length - 1 > n,
        {timeout: 10000}, full, fullBefore);
    });
    figures.phoneFrame = await page.evaluate(() => pelvaroPage.frameFigures());

    await step('the browser\'s back is the back key: Phase1 returns to the treatments', async () => {
      const before = await page.$eval('#log', (e) => e.textContent.split('"name":"LevelSelection"').length);
      await page.evaluate(() => history.back());
      await page.waitForFunction((n) => document.getElementById('log').textContent
        .split('"name":"LevelSelection"').length > n, {timeout: 10000}, before);
      if (await page.evaluate(() => location.pathname) !== '/index.html')
        throw new Error('the page was left');
    });
    // The settings flushed so far come back when the page is opened again; with seed 1 the
    // memory cards lie as in the swapcard_play scenario.
    const stored = await page.evaluate(() => Module.FS.readFile('/data/UserDefault.xml', {encoding: 'utf8'}));
    await step('the flushed settings reached IndexedDB', async () => {
      await page.waitForFunction(() => !pelvaroPage.saving, {timeout: 10000});
      const saved = await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA')
            .get('/data/UserDefault.xml');
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => reject(get.error);
        };
      }));
      if (saved !== stored) throw new Error(`IndexedDB holds ${saved === null ? 'no settings' : 'other settings'}`);
    });
    await page.goto(`${base}/index.html?log=1&seed=1`);
    await step('the page opened again finds the saved settings', async () => {
      await page.waitForFunction(() => pelvaroPage.firstFrameMs !== null, {timeout: 60000});
      const again = await page.evaluate(() => Module.FS.readFile('/data/UserDefault.xml', {encoding: 'utf8'}));
      if (again !== stored) throw new Error('the settings file differs after the reload');
    });
    await step('the main menu leads to the memory cards', async () => {
      await splashToMainMenu(page);
      await touchTap(page, 133, 191);
      await untilLog(page, '"name":"MiniGames"');
      await gameWait(page, 1);
      await touchTap(page, 374, 714);
      await untilLog(page, '"name":"SwapCard"');
      await gameWait(page, 1);
    });
    await step('two cards of a pair are found', async () => {
      await touchTap(page, 648, 770);
      await gameWait(page, 0.1);
      await touchTap(page, 648, 260);
      await untilLog(page, '"file":"when both pairs match.ogg"');
    });
    await step('damaged saved settings give the defaults and one log line', async () => {
      await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
          const get = store.get('/data/UserDefault.xml');
          get.onsuccess = () => {
            const entry = get.result;
            entry.contents = new TextEncoder().encode('<?xml version="1.0"?><userDefaultRoot><int key=');
            entry.timestamp = new Date();
            const put = store.put(entry, '/data/UserDefault.xml');
            put.onsuccess = () => resolve();
            put.onerror = () => reject(put.error);
          };
        };
      }));
      await page.goto(`${base}/index.html?log=1&seed=1`);
      await untilLog(page, '"name":"SplashActivity"');
      const lines = await page.$eval('#log', (e) => e.textContent.split('\n')
        .filter((line) => line.includes('"ev":"log","text":"settings:')));
      if (lines.length !== 1) throw new Error(`${lines.length} settings lines: ${lines.join(' ')}`);
      const stored = await page.$eval('#log', (e) => e.textContent.includes('"key":"Scale_Ratio"'));
      if (!stored) throw new Error('the start-up settings were not written afresh');
    });
    await step('the main menu\'s share downloads the saved picture', async () => {
      await page.goto(`${base}/index.html?log=1&seed=1`);
      await page.evaluate(() => {
        window.downloads = [];
        HTMLAnchorElement.prototype.click = function () {
          window.downloads.push({name: this.download, href: this.href});
        };
      });
      await splashToMainMenu(page);
      await touchTap(page, 90, 970);
      await gameWait(page, 1.2);
      await touchTap(page, 296, 970);
      await untilLog(page, 'share: picture written to /data/Image_Save.png');
      await page.waitForFunction(() => window.downloads.length > 0, {timeout: 10000});
      const file = await page.evaluate(async () => {
        const bytes = new Uint8Array(await (await fetch(window.downloads[0].href)).arrayBuffer());
        return {name: window.downloads[0].name, size: bytes.length, png: bytes[1] === 0x50 && bytes[2] === 0x4e};
      });
      if (file.name !== 'Image_Save.png' || !file.png || file.size < 1000)
        throw new Error(`the download is ${JSON.stringify(file)}`);
      // The one MP3 (the panel's button sound) decodes as the OGG files do.
      const mp3 = await page.evaluate(async () => {
        const buffer = await pelvaroAudio.buffers.get('/assets/other button.mp3');
        return buffer ? buffer.duration : null;
      });
      if (!(mp3 > 0)) throw new Error('the MP3 button sound did not decode');
    });
  } catch (error) {
    problems.push(String(error.message || error));
  } finally {
    await context.close();
  }
  console.log(`     touch: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  report('browser touch: splash, main menu, Phase1, a dragged thermometer, hidden and shown, history back; reopened, memory cards; damaged settings; share', problems.join('\n'));
}

// The heaviest scenes (where each scenario leaves the game) drawn in the page with the GPU's
// work waited for (a one-pixel read) and stepped on (the game's step, no GL), each set beside
// the same scene drawn by bench/game_draw_bench and stepped by bench/game_step_bench (their
// JSON output in --native-draw DIR/SCENE.json and --native-step DIR/SCENE.json). A side
// missing is a failure: a ratio with one side is no figure.
async function drawBench(browser, base, opts, figures) {
  const scenes = (opts['draw-scenes'] || 'flappyfruit_play').split(',');
  figures.draw = {};
  for (const scene of scenes) {
    const problems = [];
    const figure = {};
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.goto(`${base}/index.html?script=scripts/${scene}.script&seed=1&drawbench=200&stepbench=1&stats=1`);
      const title = await untilTitle(page, 120000);
      if (title !== 'pelvaro: done') problems.push(`the page ended with "${title}"`);
      checkPageStats(await page.$eval('#log', (e) => e.textContent), problems);
      // After the benches too, which upload every picture of the scene again.
      figure.wasmMemoryKb = await page.evaluate(() => Module.HEAPU8.length / 1024);
      const bench = await page.evaluate(() => pelvaroPage.drawBench);
      if (bench && bench.ms > 0) Object.assign(figure, {pageMs: bench.ms, drawCalls: bench.drawCalls, gl: bench.gl});
      else problems.push('the page gave no draw figure');
      const steps = await page.evaluate(() => pelvaroPage.stepBench);
      if (steps && steps.us > 0) figure.pageStepUs = steps.us;
      else problems.push('the page gave no step figure');
    } catch (error) {
      problems.push(String(error.message || error));
    } finally {
      await context.close();
    }
    const native = nativeBenchTime(opts['native-draw'], scene, 'ms');
    if (native.time > 0) figure.nativeMs = native.time;
    else problems.push(`no native draw figure: ${native.problem}`);
    const nativeStep = nativeBenchTime(opts['native-step'], scene, 'us');
    if (nativeStep.time > 0) figure.nativeStepUs = nativeStep.time;
    else problems.push(`no native step figure: ${nativeStep.problem}`);
    if (figure.pageMs && figure.nativeMs) figure.ratio = figure.pageMs / figure.nativeMs;
    if (figure.pageStepUs && figure.nativeStepUs) figure.stepRatio = figure.pageStepUs / figure.nativeStepUs;
    figures.draw[scene] = figure;
    if (figure.ratio)
      console.log(`     ${scene}: page ${figure.pageMs.toFixed(2)} ms, native ${figure.nativeMs.toFixed(2)} ms a frame: ${figure.ratio.toFixed(2)}x`);
    if (figure.stepRatio)
      console.log(`     ${scene}: step page ${figure.pageStepUs.toFixed(2)} us, native ${figure.nativeStepUs.toFixed(2)} us: ${figure.stepRatio.toFixed(2)}x`);
    report(`browser draw and step figures beside native: ${scene}`, problems.join('\n'));
  }
}

// The time of one iteration in `unit` from a Google Benchmark JSON file DIR/SCENE.json, or
// why there is none.
function nativeBenchTime(dir, scene, unit) {
  if (!dir) return {problem: 'no native folder given'};
  const file = path.join(dir, `${scene}.json`);
  let output;
  try {
    output = JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (error) {
    return {problem: `${file}: ${error.message}`};
  }
  const run = (output.benchmarks || []).find((b) => b.run_type === 'iteration');
  if (!run) return {problem: `${file} has no run`};
  if (run.error_occurred) return {problem: `${file}: ${run.error_message}`};
  if (run.time_unit !== unit || !(run.real_time > 0)) return {problem: `${file}: no time in ${unit}`};
  return {time: run.real_time};
}

async function main() {
  const opts = options();
  fs.mkdirSync(opts.out, {recursive: true});
  const {server, base} = await serveSite(opts.site, {scripts: path.resolve(opts.scripts)});
  const browser = await launchChromium(opts.chromium, [USER_GESTURE_AUDIO]);
  const figures = {};
  try {
    for (const name of opts.scenarios) await runScenario(browser, base, opts, name);
    await touchTest(browser, base, opts, figures);
    await drawBench(browser, base, opts, figures);
    await refusedQueries(browser, base, report);
    await webglFallback(browser, base, report);
    await bunnymarkSamePixels(browser, base, report);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`figures: ${JSON.stringify(figures)}`);
  fs.writeFileSync(path.join(opts.out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

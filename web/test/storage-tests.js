// The page's saved data in IndexedDB, in Debian's headless chromium:
//  - several tabs saving into one store: every tab's scores are kept (two and three tabs,
//    repeated with scores made at the same moment);
//  - damaged stored records: read what can be read, a copy kept aside, one line said, and
//    saving goes on; a failed save ends and says so once;
//  - a record outside the data folder is not loaded;
//  - a score followed at once by a reload or a closed tab is kept.
// A "score" here is what the game's settings store does on a best score: it writes the whole
// UserDefault.xml (its own values) through a temporary file, then tells the page
// (pelvaroPage.saveData). --trials N repeats the timing-dependent cases (default 4).
// Prints the counts of lost scores and ends with "N passed, N failed".
'use strict';
const {USER_GESTURE_AUDIO, BACKGROUND_TABS_RUN, launchChromium, serveSite, PHONE, designPoint,
  gameWait, touchTap, untilLog, splashToMainMenu} = require('./page-support.js');

function options() {
  const result = {trials: '4', slowdown: '4'};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) result[args[i].replace(/^--/, '')] = args[i + 1];
  for (const needed of ['site', 'chromium']) {
    if (!result[needed]) {
      console.error(`storage-tests: --${needed} is missing`);
      process.exit(2);
    }
  }
  result.trials = Number(result.trials);
  result.slowdown = Number(result.slowdown);
  return result;
}

const results = {passed: 0, failed: 0};
const figures = {};
function report(name, problems) {
  if (problems.length > 0) {
    ++results.failed;
    console.log(`FAIL ${name}\n${problems.join('\n').trimEnd()}`);
  } else {
    ++results.passed;
    console.log(`ok   ${name}`);
  }
}

const SETTINGS = '/data/UserDefault.xml';

// The settings file as the engine writes it.
function settingsText(values) {
  const keys = Object.keys(values).sort();
  if (keys.length === 0) return '<?xml version="1.0"?>\n<settings />\n';
  const lines = keys.map((key) => {
    const value = values[key];
    const type = typeof value === 'boolean' ? 'bool' : Number.isInteger(value) ? 'int' : 'float';
    const text = type === 'float' && Number.isInteger(value) ? value.toFixed(1) : String(value);
    return `    <${type} key="${key}">${text}</${type}>\n`;
  });
  return `<?xml version="1.0"?>\n<settings>\n${lines.join('')}</settings>\n`;
}

// Values of a settings text; null when it is not a settings file.
function settingsValues(text) {
  if (typeof text !== 'string' || !/<settings[\s>/]/.test(text)) return null;
  const values = {};
  for (const match of text.matchAll(/<(int|float|bool|string) key="([^"]*)">([^<]*)<\/\1>/g))
    values[match[2]] = match[1] === 'bool' ? match[3] === 'true' : Number(match[3]);
  return values;
}

// Page-side IndexedDB access, in the layout the page has always used.
async function idb(page, action, key, value) {
  return page.evaluate((action, key, value) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction('FILE_DATA', action === 'read' ? 'readonly' : 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      let result;
      const text = (record) => {
        if (!record || typeof record !== 'object' || !record.contents) return null;
        return new TextDecoder().decode(record.contents);
      };
      if (action === 'read') {
        // Every record: key, contents as text, and the shape of the record.
        result = [];
        store.openCursor().onsuccess = (event) => {
          const cursor = event.target.result;
          if (!cursor) return;
          const record = cursor.value;
          result.push({key: cursor.key, text: text(record),
            mode: record && record.mode, timestampIsDate: !!record && record.timestamp instanceof Date});
          cursor.continue();
        };
      } else if (action === 'put') {
        // value: {text, mode, timestamp: 'now' | string | undefined} or a plain value.
        let record = value;
        if (value && typeof value === 'object' && 'text' in value) {
          record = {contents: new TextEncoder().encode(value.text)};
          if (value.mode !== undefined) record.mode = value.mode;
          if (value.timestamp === 'now') record.timestamp = new Date();
          else if (value.timestamp !== undefined) record.timestamp = value.timestamp;
        }
        store.put(record, key);
      }
      transaction.oncomplete = () => {
        db.close();
        resolve(result);
      };
      transaction.onabort = () => reject(transaction.error);
    };
  }), action, key, value === undefined ? null : value);
}

async function storedSettings(page) {
  const records = await idb(page, 'read');
  const record = records.find((r) => r.key === SETTINGS);
  return record ? settingsValues(record.text) : null;
}

// A page of the site's origin that runs no game, to prepare the store before the game opens.
async function originPage(context, base) {
  const page = await context.newPage();
  await page.goto(`${base}/storage-tests-origin`);
  return page;
}

// A tab with the game on its splash, its launch save done. Its console lines are kept.
async function openTab(context, base, page = null, navigate = true) {
  if (!page) page = await context.newPage();
  page.consoleLines = page.consoleLines || [];
  page.pageErrors = page.pageErrors || [];
  if (!page.listening) {
    page.on('console', (message) => page.consoleLines.push(message.text()));
    page.on('pageerror', (error) => page.pageErrors.push(error.message));
    page.listening = true;
  }
  if (navigate) await page.goto(`${base}/index.html?seed=1`);
  await untilSaved(page);
  return page;
}

async function untilSaved(page, timeout = 60000) {
  await page.waitForFunction(() => typeof pelvaroPage !== 'undefined' && pelvaroPage.firstFrameMs !== null,
    {timeout});
  // Polled by a timer: a tab behind others may draw no frames.
  await page.waitForFunction(() => !pelvaroPage.saving, {timeout, polling: 50});
}

// What the settings store does on a best score: the whole file with this tab's values and
// the new one, written through a temporary file, then the flush is reported to the page.
// With `then` 'reload', the page reloads in the same task, right after the report.
async function score(page, key, value, then = null) {
  await page.evaluate((key, value, then) => {
    const FS = Module.FS;
    const path = '/data/UserDefault.xml';
    let text;
    try {
      text = FS.readFile(path, {encoding: 'utf8'});
    } catch (error) {
      text = '<?xml version="1.0"?>\n<settings>\n</settings>\n';
    }
    const entry = `    <int key="${key}">${value}</int>\n`;
    const existing = new RegExp(`^ *<int key="${key}">[^<]*</int>\\n`, 'm');
    if (existing.test(text)) text = text.replace(existing, entry);
    else text = text.replace(/<settings \/>\n?$|<\/settings>\n?$/, (end) =>
      (end.startsWith('<settings') ? '<settings>\n' : '') + entry + '</settings>\n');
    FS.writeFile(path + '.tmp.42', text);
    FS.rename(path + '.tmp.42', path);
    pelvaroPage.saveData();
    if (then === 'reload') location.reload();
    if (then === 'close') window.close();
  }, key, value, then).catch((error) => {
    // The page went with its answer.
    if (!then) throw error;
  });
}

async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    Object.defineProperty(document, 'visibilityState',
      {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Runs `body(context, problems)` in a browser context of its own (its own IndexedDB).
async function inContext(browser, name, body) {
  const context = await browser.createBrowserContext();
  const problems = [];
  try {
    await body(context, problems);
  } catch (error) {
    problems.push(String(error.stack || error));
  } finally {
    await context.close().catch(() => {});
    report(name, problems);
  }
}

// Scores in several tabs. Each tab plays its own game and a game all tabs play (the same
// key, scores that differ); the scores of one round are made at the same moment. The store
// must end with every key's best: nothing a tab made is lost.
async function tabsTest(browser, base, tabs, trials) {
  const own = ['Best_Arknoid', 'Best_Flappy_bird', 'Best_Teddy'];
  const shared = 'Best_Jump_now';
  let lost = 0, made = 0;
  const problems = [];
  for (let trial = 0; trial < trials; ++trial) {
    // A fresh store for each trial.
    const context = await browser.createBrowserContext();
    const best = {};
    let stored = null;
    try {
      const pages = [];
      for (let i = 0; i < tabs; ++i) pages.push(await openTab(context, base));
      for (let round = 1; round <= 3; ++round) {
        await Promise.all(pages.map((page, i) => {
          const value = 10 * trial + round * (i + 1);
          best[own[i]] = Math.max(best[own[i]] || 0, value);
          return score(page, own[i], value);
        }));
        // The tab that plays the shared game best is a different one each round.
        const sharedScores = pages.map((page, i) => 100 * trial + 10 * round + ((i + round) % tabs));
        best[shared] = Math.max(best[shared] || 0, ...sharedScores);
        await Promise.all(pages.map((page, i) => score(page, shared, sharedScores[i])));
      }
      // Each tab hidden (another tab in front) saves too.
      for (const page of pages) await setHidden(page, true);
      for (const page of pages) await untilSaved(page);
      stored = await storedSettings(pages[0]);
    } catch (error) {
      const states = await Promise.all((await context.pages()).map((page) => page.evaluate(() =>
        JSON.stringify({first: pelvaroPage.firstFrameMs, saving: pelvaroPage.saving,
          hidden: document.visibilityState})).catch((e) => String(e))));
      problems.push(`trial ${trial + 1}: ${error.message || error} (tabs: ${states.join(' ')})`);
    } finally {
      await context.close().catch(() => {});
    }
    for (const [key, value] of Object.entries(best)) {
      ++made;
      if (!stored || stored[key] !== value) {
        ++lost;
        problems.push(`trial ${trial + 1}: ${key} is ${stored ? stored[key] : 'not stored'}, not ${value}`);
      }
    }
  }
  report(`${tabs} tabs save their scores into one store (${trials} trials)`, problems);
  figures[`tabs${tabs}`] = {trials, bestScores: made, lost};
  console.log(`     ${tabs} tabs: ${lost} of ${made} best scores lost in ${trials} trials`);
}

// The case, with the game's own launch save: tab A scores, tab B is then only
// hidden; then B scores in another game. A new tab finds both.
async function hiddenTabTest(browser, base) {
  await inContext(browser, 'a tab only hidden keeps another tab\'s score', async (context, problems) => {
    const a = await openTab(context, base);
    const b = await openTab(context, base);
    await score(a, 'Best_Arknoid', 1);
    await untilSaved(a);
    await setHidden(b, true);
    await untilSaved(b);
    let stored = await storedSettings(a);
    if (!stored || stored.Best_Arknoid !== 1) problems.push(`after B was hidden: ${JSON.stringify(stored)}`);
    await setHidden(b, false);
    await score(b, 'Best_OddBooOut', 2);
    await untilSaved(b);
    const c = await openTab(context, base);
    const file = settingsValues(await c.evaluate(() => Module.FS.readFile('/data/UserDefault.xml', {encoding: 'utf8'})));
    if (!file || file.Best_Arknoid !== 1 || file.Best_OddBooOut !== 2)
      problems.push(`a new tab reads ${JSON.stringify(file)}`);
    stored = await storedSettings(c);
    if (!stored || stored.Scale_Ratio !== 1 || stored.Ad_Gravity_Bottom !== true)
      problems.push(`the launch values are missing: ${JSON.stringify(stored)}`);
  });
}

// The settings file read and written back by the page as the engine reads it, and the rules
// of a merge, on texts the engine writes.
async function settingsRulesTest(browser, base) {
  await inContext(browser, 'settings files read back byte for byte; merge rules', async (context, problems) => {
    const page = await openTab(context, base);
    const found = await page.evaluate(() => {
      const out = {};
      // In the engine's order of keys (bytes).
      const engine = '<?xml version="1.0"?>\n<settings>\n    <bool key="Ad_Gravity_Bottom">true</bool>\n' +
        '    <float key="Scale_Ratio">1.0</float>\n' +
        '    <string key="a&amp;b &quot;c&quot;">x &lt; y &#13;</string>\n    <string key="empty" />\n</settings>\n';
      out.roundTrip = pelvaroStore.settingsText(pelvaroStore.parseSettings(engine)) === engine;
      out.keys = Array.from(pelvaroStore.parseSettings(engine).keys());
      out.empty = pelvaroStore.settingsText(pelvaroStore.parseSettings('<?xml version="1.0"?>\n<settings />\n'));
      out.notSettings = ['<?xml version="1.0"?><userDefaultRoot><int key=', '<settings><int key="a">1</int>',
        'garbage', '<settings></settings>trailing'].map((text) => pelvaroStore.parseSettings(text) === null);
      const entries = (values) => pelvaroStore.parseSettings('<settings>' +
        Object.entries(values).map(([k, v]) => `<int key="${k}">${v}</int>`).join('') + '</settings>');
      const merge = (stored, changes) => {
        const change = new Map(Object.entries(changes).map(([key, [before, after]]) => [key, {
          before: before === null ? null : entries({[key]: before}).get(key),
          entry: after === null ? null : entries({[key]: after}).get(key)}]));
        const merged = pelvaroStore.mergeSettings(entries(stored), change);
        return Object.fromEntries(Array.from(merged, ([k, e]) => [k, Number(e.text)]));
      };
      out.merges = [
        // Another tab's better score stays; a better one of this tab replaces it.
        merge({Best_Arknoid: 9}, {Best_Arknoid: [0, 3]}),
        merge({Best_Arknoid: 2, HighScore: 5}, {Best_Arknoid: [0, 3], HighScore: [5, 4]}),
        // Any other key: this tab's change is the newest.
        merge({Other: 9}, {Other: [1, 3]}),
        // A key this tab no longer has goes, unless another tab changed it since.
        merge({Gone: 1, Changed: 7}, {Gone: [1, null], Changed: [1, null]}),
        // Keys this tab never had are kept.
        merge({Best_Teddy: 4}, {Best_Jump_now: [null, 2]}),
      ];
      return out;
    });
    const want = {
      roundTrip: true,
      keys: ['Ad_Gravity_Bottom', 'Scale_Ratio', 'a&b "c"', 'empty'],
      empty: '<?xml version="1.0"?>\n<settings />\n',
      notSettings: [true, true, true, true],
      merges: [{Best_Arknoid: 9}, {Best_Arknoid: 3, HighScore: 5}, {Other: 3}, {Changed: 7},
        {Best_Teddy: 4, Best_Jump_now: 2}],
    };
    for (const [name, value] of Object.entries(want)) {
      if (JSON.stringify(found[name]) !== JSON.stringify(value))
        problems.push(`${name}: ${JSON.stringify(found[name])}, wanted ${JSON.stringify(value)}`);
    }
  });
}

// From the splash to a lost ball in the brick breaker: the game writes its best score.
async function playBrickBreaker(page) {
  await splashToMainMenu(page);
  await touchTap(page, 133, 191);
  await untilLog(page, '"name":"MiniGames"');
  await gameWait(page, 1);
  await touchTap(page, 182, 714);
  await untilLog(page, '"name":"HelloWorld"');
  await gameWait(page, 1);
  await touchTap(page, 381, 130);
  await gameWait(page, 0.5);
  // The paddle dragged out of the ball's way.
  const start = await designPoint(page, 384, 150), end = await designPoint(page, 90, 150);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let i = 1; i <= 15; ++i) {
    await page.touchscreen.touchMove(start.x + (end.x - start.x) * i / 15, start.y);
    await gameWait(page, 1 / 30);
  }
  await page.touchscreen.touchEnd();
}

// The case with the game itself: tab A plays a game to its best score and is
// reloaded the moment the score is flushed; tab B, open since before, is then hidden (which
// saves). The score must be in the store and in A when it is back.
async function playedTabsTest(browser, base) {
  await inContext(browser, 'a best score played in one tab, reloaded at once, then another tab hidden', async (context, problems) => {
    const a = await context.newPage();
    await a.setViewport(PHONE);
    a.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    await a.goto(`${base}/index.html?log=1&seed=1`);
    await untilSaved(a);
    const b = await openTab(context, base);
    await a.bringToFront();
    // The reload is asked for in the task that flushed the score.
    await a.evaluate(() => {
      const append = pelvaroPage.appendLog.bind(pelvaroPage);
      pelvaroPage.appendLog = (text) => {
        append(text);
        const stored = /"ev":"store","key":"Best_Arknoid","value":(\d+)/.exec(text);
        if (stored) {
          sessionStorage.setItem('scored', stored[1]);
          setTimeout(() => location.reload(), 0);
        }
      };
    });
    const reloaded = a.waitForNavigation({timeout: 120000});
    await playBrickBreaker(a);
    await reloaded;
    await untilSaved(a);
    const scored = Number(await a.evaluate(() => sessionStorage.getItem('scored')));
    const file = settingsValues(await a.evaluate(() => Module.FS.readFile('/data/UserDefault.xml', {encoding: 'utf8'})));
    if (!file || file.Best_Arknoid !== scored)
      problems.push(`after the reload A reads ${JSON.stringify(file)}, not Best_Arknoid ${scored}`);
    await setHidden(b, true);
    await untilSaved(b);
    const stored = await storedSettings(b);
    if (!stored || stored.Best_Arknoid !== scored)
      problems.push(`after B was hidden the store holds ${JSON.stringify(stored)}, not Best_Arknoid ${scored}`);
  });
}

const INTACT = settingsText({Ad_Gravity_Bottom: true, Best_Arknoid: 4, Scale_Ratio: 1});
const ASIDE = /^\/data\/UserDefault\.xml\.\d{8}-\d{6}(-\d+)?\.bad$/;

// Stored records that are not what the page writes. Where the XML inside can be read, the
// game starts with its values; a copy is kept aside; one line says so; saving goes on.
async function damagedRecordTest(browser, base) {
  const cases = [
    {name: 'no mode', record: {text: INTACT, timestamp: 'now'}, readable: true},
    {name: 'no timestamp', record: {text: INTACT, mode: 33206}, readable: true},
    {name: 'a timestamp that is a string', record: {text: INTACT, mode: 33206, timestamp: 'yesterday'}, readable: true},
    {name: 'the number 42', record: 42, readable: false},
  ];
  for (const item of cases) {
    await inContext(browser, `a stored settings record with ${item.name}`, async (context, problems) => {
      const setup = await originPage(context, base);
      await idb(setup, 'put', SETTINGS, item.record);
      await setup.close();
      const page = await context.newPage();
      page.consoleLines = [];
      page.on('console', (message) => page.consoleLines.push(message.text()));
      page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
      await page.goto(`${base}/index.html?seed=1`);
      try {
        await untilSaved(page, 20000);
      } catch (error) {
        problems.push(`the launch save did not end (saving: ${await page.evaluate(() => pelvaroPage.saving)})`);
        return;
      }
      // A score after the launch save is saved as well.
      await score(page, 'Best_Teddy', 3);
      try {
        await untilSaved(page, 10000);
      } catch (error) {
        problems.push('the score\'s save did not end');
      }
      const records = await idb(page, 'read');
      const settings = records.find((r) => r.key === SETTINGS);
      const values = settings && settingsValues(settings.text);
      if (!values || values.Best_Teddy !== 3 || values.Scale_Ratio !== 1)
        problems.push(`stored settings: ${settings ? JSON.stringify(settings) : 'none'}`);
      if (item.readable && (!values || values.Best_Arknoid !== 4))
        problems.push('the readable settings inside the record were not kept');
      const aside = records.filter((r) => ASIDE.test(r.key));
      if (aside.length !== 1) problems.push(`${aside.length} copies kept aside: ${records.map((r) => r.key).join(' ')}`);
      else if (item.readable && aside[0].text !== INTACT) problems.push(`the copy kept aside holds ${aside[0].text}`);
      const said = page.consoleLines.filter((line) => line.includes('UserDefault.xml'));
      if (said.length !== 1) problems.push(`${said.length} lines about it: ${said.join(' | ')}`);
    });
  }
}

// A save that fails (here IndexedDB refuses the write) ends, says so once, and the next save
// carries what it could not.
async function failedSaveTest(browser, base) {
  await inContext(browser, 'a failed save ends, says so once, and the next one saves', async (context, problems) => {
    const page = await openTab(context, base);
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('refused by the test', 'QuotaExceededError');
      };
    });
    const before = page.consoleLines.length;
    await score(page, 'Best_Arknoid', 6);
    await score(page, 'Best_Arknoid', 7);
    try {
      await untilSaved(page, 10000);
    } catch (error) {
      problems.push('the failed save never ended');
    }
    const said = page.consoleLines.slice(before).filter((line) => /sav/i.test(line));
    if (said.length !== 1) problems.push(`${said.length} lines said: ${said.join(' | ')}`);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = window.realPut;
    });
    await score(page, 'Best_Teddy', 2);
    await untilSaved(page, 10000);
    const stored = await storedSettings(page);
    if (!stored || stored.Best_Arknoid !== 7 || stored.Best_Teddy !== 2)
      problems.push(`stored after the failure: ${JSON.stringify(stored)}`);
  });
}

// A stored record keyed outside the data folder must not replace a file of the game.
async function outsideRecordTest(browser, base) {
  await inContext(browser, 'records outside the data folder are not loaded', async (context, problems) => {
    const setup = await originPage(context, base);
    for (const key of ['/assets/play_portrait.png', '/data/../assets/splash_quorbit_portarit.png', '/play.script'])
      await idb(setup, 'put', key, {text: 'not a picture', mode: 33206, timestamp: 'now'});
    await setup.close();
    const page = await openTab(context, base);
    for (const file of ['/assets/play_portrait.png', '/assets/splash_quorbit_portarit.png']) {
      const head = await page.evaluate((file) => {
        try {
          return Array.from(Module.FS.readFile(file).subarray(0, 4));
        } catch (error) {
          return null;
        }
      }, file);
      if (!head || head[1] !== 0x50 || head[2] !== 0x4e || head[3] !== 0x47)
        problems.push(`${file} is no longer the pack's picture (${JSON.stringify(head)})`);
    }
    if (await page.evaluate(() => Module.FS.analyzePath('/play.script').exists))
      problems.push('/play.script was written from the store');
  });
}

// A score followed at once by a reload (in the same task) or a closed tab.
async function leaveTest(browser, base, how, trials, opts) {
  let lost = 0, broken = 0;
  await inContext(browser, `a score right before ${how === 'reload' ? 'a reload' : 'the tab is closed'} is kept (${trials} trials)`,
    async (context, problems) => {
      // The tab is opened by a script of the site, so that its own script may close it.
      const opener = await originPage(context, base);
      for (let trial = 1; trial <= trials; ++trial) {
        let page;
        if (how === 'reload') {
          page = await openTab(context, base);
        } else {
          const opened = new Promise((resolve) => opener.once('popup', resolve));
          await opener.evaluate((url) => {
            window.open(url, '_blank');
          }, `${base}/index.html?seed=1`);
          page = await openTab(context, base, await opened, false);
        }
        // An earlier score, saved: whatever happens to the next save, it must stay whole.
        await score(page, 'Best_SortTheTool', trial);
        await untilSaved(page);
        // As slow as a phone or a busy tablet: a save takes longer, leaving does not.
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setCPUThrottlingRate', {rate: opts.slowdown});
        if (how === 'reload') {
          const navigated = page.waitForNavigation({timeout: 60000});
          await score(page, 'Best_Arknoid', trial, 'reload');
          await navigated;
        } else {
          const closed = new Promise((resolve) => page.once('close', resolve));
          await score(page, 'Best_Arknoid', trial, 'close');
          await closed;
          page = await context.newPage();
        }
        page = await openTab(context, base, page);
        const values = settingsValues(await page.evaluate(() => {
          try {
            return Module.FS.readFile('/data/UserDefault.xml', {encoding: 'utf8'});
          } catch (error) {
            return null;
          }
        }));
        if (!values || values.Best_SortTheTool !== trial) {
          ++broken;
          problems.push(`trial ${trial}: the earlier copy is not whole: ${JSON.stringify(values)}`);
        }
        if (!values || values.Best_Arknoid !== trial) {
          ++lost;
          problems.push(`trial ${trial}: the score was lost (${values ? values.Best_Arknoid : 'no settings'})`);
        }
        await page.close();
      }
    });
  figures[how] = {trials, lost, broken};
  console.log(`     ${how}: ${lost} of ${trials} scores lost, ${broken} earlier copies broken`);
}

async function main() {
  const opts = options();
  const {server, base} = await serveSite(opts.site);
  const browser = await launchChromium(opts.chromium, [USER_GESTURE_AUDIO, ...BACKGROUND_TABS_RUN]);
  const only = opts.only ? new RegExp(opts.only) : null;
  const tests = {
    rules: () => settingsRulesTest(browser, base),
    hidden: () => hiddenTabTest(browser, base),
    played: () => playedTabsTest(browser, base),
    tabs2: () => tabsTest(browser, base, 2, opts.trials),
    tabs3: () => tabsTest(browser, base, 3, opts.trials),
    damaged: () => damagedRecordTest(browser, base),
    failed: () => failedSaveTest(browser, base),
    outside: () => outsideRecordTest(browser, base),
    reload: () => leaveTest(browser, base, 'reload', opts.trials, opts),
    close: () => leaveTest(browser, base, 'close', opts.trials, opts),
  };
  const started = Date.now();
  try {
    for (const [name, test] of Object.entries(tests)) if (!only || only.test(name)) await test();
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`storage figures: ${JSON.stringify(figures)}`);
  console.log(`storage: ${results.passed} passed, ${results.failed} failed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

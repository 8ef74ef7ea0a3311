// The page's own checks of what a scripted run may ask, of the figures its stats line gives,
// of its WebGL version and of the bunnymark's pictures, run by browser-tests.js in the same
// chromium.
'use strict';
const {untilTitle} = require('./page-support.js');

// Queries beyond what the page can do end at once with a message that names the limit,
// where a huge frame aborted with an empty error and a huge draw bench froze the tab.
const REFUSED_QUERIES = [
  {query: '&size=16384x16384', says: 'size=16384x16384: the page draws frames of at most 4096x4096'},
  {query: '&size=768x40000', says: 'at most 4096x4096'},
  {query: '&drawbench=100000000', says: 'drawbench=100000000: the draw bench takes 1 to 1000 frames'},
  {query: '&drawbench=0', says: 'the draw bench takes 1 to 1000 frames'},
  {query: '&drawbench=ten', says: 'the draw bench takes 1 to 1000 frames'},
];

async function refusedQueries(browser, base, report) {
  const problems = [];
  const context = await browser.createBrowserContext();
  try {
    for (const {query, says} of REFUSED_QUERIES) {
      const page = await context.newPage();
      await page.goto(`${base}/index.html?script=scripts/splash_to_menu.script&seed=1${query}`);
      const title = await untilTitle(page, 20000).catch((error) => `no end: ${error.message}`);
      if (!title.startsWith('pelvaro: error: ') || !title.includes(says))
        problems.push(`${query}: the page ended with "${title}", not an error saying "${says}"`);
      const shown = await page.evaluate(() => document.body.innerText);
      if (!shown.includes(says)) problems.push(`${query}: the page does not show it: "${shown.slice(0, 200)}"`);
      await page.close();
    }
  } finally {
    await context.close();
  }
  report('page limits: a huge frame or draw bench is refused with a clear message', problems.join('\n'));
}

// The stats line of a scripted page run (&stats=1): the WebAssembly memory is there, the
// game thread's CPU time (which the browser does not measure: it used to be a constant) is not.
// Returns the stats event, or null.
function checkPageStats(log, problems) {
  const line = log.split('\n').find((l) => l.includes('"ev":"stats"'));
  if (!line) {
    problems.push('no stats line');
    return null;
  }
  const stats = JSON.parse(line);
  if (!(stats.wasm_memory_kb > 0)) problems.push(`wasm_memory_kb is ${stats.wasm_memory_kb}`);
  if ('thread_cpu_ms' in stats) problems.push(`thread_cpu_ms is given (${stats.thread_cpu_ms}) but not measured`);
  return stats;
}

// The page asks for WebGL 2 and, in a browser without it, draws with WebGL 1: the same
// screenshot on each, pixel for pixel.
async function webglFallback(browser, base, report) {
  const problems = [];
  const pictures = {};
  for (const version of [2, 1]) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      if (version === 1) {
        await page.evaluateOnNewDocument(() => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
            return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
          };
        });
      }
      await page.goto(`${base}/index.html?script=scripts/screenshot.script&seed=1`);
      const title = await untilTitle(page, 120000);
      if (title !== 'pelvaro: done') problems.push(`WebGL ${version}: the page ended with "${title}"`);
      const drawnWith = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return canvas.getContext('webgl2') ? 2 : canvas.getContext('webgl') ? 1 : 0;
      });
      if (drawnWith !== version) problems.push(`WebGL ${version} asked for, ${drawnWith} used`);
      pictures[version] = await page.$$eval('#files a', (links) =>
        (links.find((link) => link.download === 'splash.png') || {}).href);
      if (!pictures[version]) problems.push(`WebGL ${version}: no splash.png`);
    } catch (error) {
      problems.push(`WebGL ${version}: ${error.message}`);
    } finally {
      await context.close();
    }
  }
  if (pictures[1] && pictures[2] && pictures[1] !== pictures[2])
    problems.push('the screenshots of WebGL 1 and 2 differ');
  report('page WebGL: 2 where there, else 1, the same pixels', problems.join('\n'));
}

// The bunnymark page refuses to time pictures that differ: a couple of frames of it check
// that the engine draws sprites exactly as raw WebGL does, on both sides of the counts where
// 16-bit indices run out (WebGL 2 takes index 65535 as a primitive restart).
const BUNNYMARK_CASES = [
  'sprites=500&motion=whole', 'sprites=500&motion=fractional', 'sprites=500&motion=whole&webgl=1',
  'sprites=16383&motion=whole', 'sprites=16384&motion=whole', 'sprites=20000&motion=fractional',
];

async function bunnymarkSamePixels(browser, base, report) {
  const problems = [];
  const context = await browser.createBrowserContext();
  try {
    for (const query of BUNNYMARK_CASES) {
      const page = await context.newPage();
      await page.goto(`${base}/bunnymark/bunnymark.html?${query}&frames=2&warmup=0&repetitions=1`);
      const title = await untilTitle(page, 60000, 'bunnymark:');
      const last = (await page.$eval('#log', (e) => e.textContent)).trim().split('\n').pop();
      if (title !== 'bunnymark: done') problems.push(`${query}: ${title}`);
      else if (!/^\{"sprites":\d+,"motion":"(whole|fractional)","host":"page",.*"ratio":/.test(last))
        problems.push(`${query}: the last line is ${last}`);
      await page.close();
    }
  } finally {
    await context.close();
  }
  report('page bunnymark: the engine draws the raw loop\'s pixels', problems.join('\n'));
}

module.exports = {refusedQueries, checkPageStats, webglFallback, bunnymarkSamePixels};

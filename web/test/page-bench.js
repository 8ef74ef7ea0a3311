// The browser build's benchmarks beside the desktop's, side by side in one run: each native
// figure is taken right before the page's (headless chromium, WebGL through SwiftShader,
// against the offscreen Mesa context the desktop benchmarks draw on).
//  - bunnymark: engine and raw loop at each sprite count and motion, in the page
//    (bunnymark/bunnymark.html) and natively (bench/bunnymark); the raw loops' ratio is what the two
//    GL drivers differ by;
//  - draw: the heaviest scenes drawn in the page (&drawbench) and by bench/game_draw_bench;
//  - step: the game's step (actions, timers, the draw list; no GL) of those scenes, run on
//    after the scenario, in the page (&stepbench=1) and by bench/game_step_bench.
// Prints one JSON line per figure and writes them all to --out/bench.json. A side that is
// missing is printed as an error and makes the exit status 1.
'use strict';
const fs = require('fs');
const path = require('path');
const {spawnSync} = require('child_process');
const {launchChromium, serveSite, untilTitle} = require('./page-support.js');

function options() {
  const result = {sprites: '1000,10000,50000', motions: 'whole,fractional',
    scenes: 'flappyfruit_play,fishing_play,phase5_complete'};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) result[args[i].replace(/^--/, '')] = args[i + 1];
  for (const needed of ['site', 'scripts', 'assets', 'bunnymark', 'draw-bench', 'step-bench', 'out', 'chromium']) {
    if (!result[needed]) {
      console.error(`page-bench: --${needed} is missing`);
      process.exit(2);
    }
  }
  return result;
}

const NATIVE_ENV = {...process.env, SDL_VIDEODRIVER: 'offscreen'};
let failures = 0;

function lastJsonLine(text) {
  const lines = text.split('\n').filter((line) => line.startsWith('{'));
  try {
    return lines.length ? JSON.parse(lines[lines.length - 1]) : null;
  } catch (error) {
    return null;
  }
}

// Short turns, many of them: engine and floor alternate often, so a machine whose load
// drifts over seconds slows both alike (turns of 20 frames at 50k sprites gave 0.93 to 1.27,
// turns of 4 frames 1.02 to 1.04).
function framesFor(sprites) {
  return sprites >= 50000 ? 4 : sprites >= 10000 ? 15 : 60;
}
function repetitionsFor(opts, sprites) {
  return opts.repetitions || String(sprites >= 50000 ? 25 : 15);
}

function nativeBunnymark(opts, sprites, motion) {
  const run = spawnSync(opts.bunnymark, ['--sprites', String(sprites), '--motion', motion,
    '--frames', String(framesFor(sprites)), '--warmup', '10', '--repetitions', repetitionsFor(opts, sprites)],
  {encoding: 'utf8', env: NATIVE_ENV, maxBuffer: 1 << 26});
  const line = run.status === 0 ? lastJsonLine(run.stdout) : null;
  return line || {error: (run.stderr || run.stdout || String(run.error)).trim().split('\n').slice(-2).join(' ')};
}

async function pageBunnymark(browser, base, opts, sprites, motion) {
  const page = await browser.newPage();
  try {
    await page.goto(`${base}/bunnymark/bunnymark.html?sprites=${sprites}&motion=${motion}` +
      `&frames=${framesFor(sprites)}&warmup=10&repetitions=${repetitionsFor(opts, sprites)}`);
    const title = await untilTitle(page, 1800000, 'bunnymark:');
    if (title !== 'bunnymark: done') return {error: title};
    return lastJsonLine(await page.$eval('#log', (e) => e.textContent)) || {error: 'no JSON line'};
  } finally {
    await page.close();
  }
}

// One iteration's time of a Google Benchmark program for `scene`, or why there is none.
function nativeSceneBench(opts, program, scene) {
  const run = spawnSync(program, ['--benchmark_format=json'], {encoding: 'utf8',
    env: {...NATIVE_ENV, PELVARO_DRAW_SCRIPT: path.join(opts.scripts, `${scene}.script`),
      PELVARO_ASSETS: opts.assets}, maxBuffer: 1 << 26});
  try {
    const bench = JSON.parse(run.stdout).benchmarks.find((b) => b.run_type === 'iteration');
    if (bench.error_occurred) return {error: bench.error_message};
    return {time: bench.real_time};
  } catch (error) {
    return {error: (run.stderr || String(error)).trim().split('\n').slice(-1)[0]};
  }
}

async function pageScene(browser, base, scene) {
  const page = await browser.newPage();
  try {
    await page.goto(`${base}/index.html?script=scripts/${scene}.script&seed=1&stats=1&drawbench=200&stepbench=1`);
    const title = await untilTitle(page, 300000);
    if (title !== 'pelvaro: done') return {error: title};
    const line = await page.$eval('#log', (e) => e.textContent.split('\n').find((l) => l.includes('"ev":"stats"')));
    const draw = await page.evaluate(() => pelvaroPage.drawBench);
    const steps = await page.evaluate(() => pelvaroPage.stepBench);
    const stats = line ? JSON.parse(line) : null;
    return {drawMs: draw ? draw.ms : null, gl: draw ? draw.gl : null, stepUs: steps ? steps.us : null,
      wasmMemoryKb: stats ? stats.wasm_memory_kb : null};
  } finally {
    await page.close();
  }
}

function ratio(a, b) {
  return a > 0 && b > 0 ? Number((a / b).toFixed(3)) : null;
}

function emit(figures, figure) {
  const missing = Object.entries(figure).filter(([key, value]) => key.endsWith('error') && value);
  if (missing.length) ++failures;
  figures.push(figure);
  console.log(JSON.stringify(figure));
}

async function main() {
  const opts = options();
  fs.mkdirSync(opts.out, {recursive: true});
  const {server, base} = await serveSite(opts.site, {scripts: path.resolve(opts.scripts)});
  const browser = await launchChromium(opts.chromium);
  const figures = [];
  try {
    for (const motion of opts.motions.split(',')) {
      for (const sprites of opts.sprites.split(',').map(Number)) {
        const native = nativeBunnymark(opts, sprites, motion);
        const page = await pageBunnymark(browser, base, opts, sprites, motion);
        emit(figures, {bunnymark: sprites, motion,
          page_engine_ms: page.engine_ms, page_floor_ms: page.floor_ms, page_ratio: page.ratio,
          native_engine_ms: native.engine_ms, native_floor_ms: native.floor_ms, native_ratio: native.ratio,
          raw_page_to_native: ratio(page.floor_ms, native.floor_ms), webgl: page.webgl,
          page_error: page.error, native_error: native.error});
      }
    }
    for (const scene of opts.scenes.split(',')) {
      const nativeFrame = nativeSceneBench(opts, opts['draw-bench'], scene);
      const native = nativeSceneBench(opts, opts['step-bench'], scene);
      const page = await pageScene(browser, base, scene);
      emit(figures, {scene, page_draw_ms: page.drawMs, native_draw_ms: nativeFrame.time,
        draw_page_to_native: ratio(page.drawMs, nativeFrame.time),
        page_step_us: page.stepUs, native_step_us: native.time, step_page_to_native: ratio(page.stepUs, native.time),
        wasm_memory_kb: page.wasmMemoryKb, gl: page.gl,
        page_error: page.error, native_draw_error: nativeFrame.error, native_step_error: native.error});
    }
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(path.join(opts.out, 'bench.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`page-bench: ${figures.length} figures, ${failures} with a side missing`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

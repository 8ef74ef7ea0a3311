// Downloads the program (its JavaScript, WebAssembly and the part of the asset pack the
// splash needs) with a progress bar, checks each file's size and SHA-256 against what the
// build wrote in pelvaro-build.json, and only then starts it; the rest of the pack follows
// while the splash shows, and touches wait for it. Any failure ends in the failure screen
// with a retry. Registers the service worker that keeps the game playable offline.
'use strict';

const pelvaroLoader = {
  build: null,
  received: 0,
  total: 0,
  // The whole pack is in /assets (until then the game takes no touches).
  complete: false,
  completeMs: null,  // when it was, in ms from the navigation's start
  rest: null,
  fileSystemReady: false,

  progress(received) {
    this.received += received;
    const share = this.total > 0 ? Math.min(1, this.received / this.total) : 0;
    document.getElementById('progress-bar').style.width = (share * 100).toFixed(1) + '%';
  },

  // The file's bytes, counted into the progress bar as they arrive.
  async download(name) {
    const url = name + '?build=' + encodeURIComponent(this.build.build);
    let response;
    try {
      response = await fetch(url, {credentials: 'same-origin'});
    } catch (error) {
      throw new LoadFailure('offline', `${name} could not be downloaded (no connection)`);
    }
    if (!response.ok)
      throw new LoadFailure('download', `${name} could not be downloaded (HTTP ${response.status})`);
    const expected = this.build.files[name].size;
    const bytes = new Uint8Array(expected);
    let length = 0;
    if (response.body && response.body.getReader) {
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read().catch(() => {
          throw new LoadFailure('offline', `${name} was cut off while downloading`);
        });
        if (done) break;
        if (length + value.length > expected)
          throw new LoadFailure('damaged', `${name} is damaged (more bytes than the build made)`);
        bytes.set(value, length);
        length += value.length;
        this.progress(value.length);
      }
    } else {
      const whole = new Uint8Array(await response.arrayBuffer());
      if (whole.length > expected)
        throw new LoadFailure('damaged', `${name} is damaged (more bytes than the build made)`);
      bytes.set(whole);
      length = whole.length;
      this.progress(length);
    }
    if (length !== expected)
      throw new LoadFailure('damaged', `${name} is damaged (${length} of ${expected} bytes)`);
    await this.verify(name, bytes);
    return bytes;
  },

  async verify(name, bytes) {
    // Only secure pages (https, localhost) have the digest; elsewhere the size stands alone.
    if (!window.crypto || !crypto.subtle) return;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    let binary = '';
    for (const byte of digest) binary += String.fromCharCode(byte);
    if (btoa(binary) !== this.build.files[name].sha256)
      throw new LoadFailure('damaged', `${name} is damaged (its checksum is not the build's)`);
  },

  async describeBuild() {
    let response;
    try {
      response = await fetch('pelvaro-build.json', {cache: 'no-cache', credentials: 'same-origin'});
    } catch (error) {
      throw new LoadFailure('offline', 'the game could not be downloaded (no connection)');
    }
    if (!response.ok)
      throw new LoadFailure('download', `the game could not be downloaded (HTTP ${response.status})`);
    let build;
    try {
      build = await response.json();
    } catch (error) {
      throw new LoadFailure('damaged', 'the description of the game\'s files is damaged');
    }
    if (!build || typeof build.build !== 'string' || !build.files || typeof build.files !== 'object')
      throw new LoadFailure('damaged', 'the description of the game\'s files is damaged');
    for (const name of ['pelvaro.js', 'pelvaro.wasm']) {
      if (!build.files[name]) throw new LoadFailure('damaged', `this copy of the game has no ${name}`);
    }
    if (!build.files['pelvaro.data']) throw new LoadFailure('nopack', 'no asset pack in this copy of the game');
    return build;
  },

  async load() {
    this.build = await this.describeBuild();
    pelvaroPage.build = this.build.build;
    const first = ['pelvaro.js', 'pelvaro.wasm', 'pelvaro.data'];
    const rest = this.build.files['pelvaro-rest.data'] ? ['pelvaro-rest.json', 'pelvaro-rest.data'] : [];
    this.total = first.concat(rest).reduce((sum, name) => sum + this.build.files[name].size, 0);
    const [script, wasm, pack] = await Promise.all(first.map((name) => this.download(name)));
    // The rest after what the splash needs, so the two do not share the bandwidth.
    const restLoaded = Promise.all(rest.map((name) => this.download(name)));
    restLoaded.catch(() => {});  // handled below, once the program runs
    Module.wasmBinary = wasm.buffer;
    Module.getPreloadedPackage = () => pack.buffer;
    Module.locateFile = (file) => new URL(file, location.href).href;
    Module.preRun.push(() => {
      this.fileSystemReady = true;
      this.writeRest();
    });
    // A scripted run plays at once: it starts with the whole pack.
    if (pelvaroPage.scripted) this.rest = await restLoaded;
    await this.runProgram(script);
    this.rest = await restLoaded;
    this.writeRest();
  },

  // The rest of the pack into /assets, once both it and the program's file system are there.
  writeRest() {
    if (this.complete || !this.fileSystemReady || this.rest === null) return;
    if (this.rest.length > 0) {
      const [index, bytes] = this.rest;
      const FS = Module.FS;
      if (!FS.analyzePath('/assets').exists) FS.mkdir('/assets');
      for (const [file, offset, size] of JSON.parse(new TextDecoder().decode(index)).files) {
        let dir = '/assets';
        for (const part of file.split('/').slice(0, -1)) {
          dir += '/' + part;
          if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
        }
        FS.writeFile('/assets/' + file, bytes.subarray(offset, offset + size));
      }
    }
    this.rest = [];
    this.complete = true;
    this.completeMs = performance.now();
    if (pelvaroPage.firstFrameMs !== null || pelvaroPage.scripted)
      document.getElementById('loading').hidden = true;
  },

  runProgram(script) {
    return new Promise((resolve, reject) => {
      const tag = document.createElement('script');
      tag.src = URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
      tag.onload = resolve;
      tag.onerror = () => reject(new LoadFailure('damaged', 'pelvaro.js does not run'));
      document.body.appendChild(tag);
    });
  },

  // Until the whole pack is in, a touch or click on the game does not reach it (a finger that
  // did not begin on it is not followed).
  holdTouches() {
    const canvas = document.getElementById('canvas');
    for (const type of ['touchstart', 'mousedown']) {
      window.addEventListener(type, (event) => {
        if (this.complete || event.target !== canvas) return;
        event.stopImmediatePropagation();
        event.preventDefault();
      }, {capture: true, passive: false});
    }
  },

  registerWorker() {
    // Scripted runs are tests of one page each: they leave no worker behind.
    if (pelvaroPage.scripted || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((error) =>
      console.info('pelvaro: no offline copy:', error.message));
  },
};

class LoadFailure extends Error {
  constructor(kind, message) {
    super(message);
    this.kind = kind;
  }
}

pelvaroLoader.holdTouches();
pelvaroLoader.load().then(() => {
  if (document.readyState === 'complete') pelvaroLoader.registerWorker();
  else window.addEventListener('load', () => pelvaroLoader.registerWorker());
}, (error) => {
  pelvaroPage.fail(error.message, error.kind || 'damaged');
});

// The page around the game: fits the canvas to the screen, mounts the saved data,
// fetches a play script when one is asked for (?script=URL&seed=N), starts the program, and
// carries its sound to Web Audio.
'use strict';

const DESIGN_WIDTH = 768, DESIGN_HEIGHT = 1024;
const params = new URLSearchParams(location.search);
const scriptUrl = params.get('script');
const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const turnPicture = document.getElementById('turn');
const logElement = document.getElementById('log');
const filesElement = document.getElementById('files');

const pelvaroPage = {
  scripted: scriptUrl !== null,
  firstFrameMs: null,
  build: null,
  failed: null,

  // ?fit=exact or ?fit=keep forces how the canvas meets the screen; else by its shape.
  fitMode: ['exact', 'keep'].includes(params.get('fit')) ? params.get('fit') : 'auto',

  // A portrait screen (the game's own) gets the canvas stretched over all of it, in x and y
  // apart, as the game was made to; a landscape one keeps the design's shape between bars,
  // with a picture in a bar asking for the phone to be turned. When playing the canvas has
  // the screen's pixels; a scripted run draws pictures of the frame size instead.
  fit() {
    const width = window.innerWidth, height = window.innerHeight;
    const exact = this.fitMode === 'exact' || (this.fitMode === 'auto' && height >= width);
    let cssWidth = width, cssHeight = height;
    if (!exact) {
      const scale = Math.min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT);
      cssWidth = DESIGN_WIDTH * scale;
      cssHeight = DESIGN_HEIGHT * scale;
    }
    const left = (width - cssWidth) / 2, top = (height - cssHeight) / 2;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    this.fitTurnPicture(left, height);
    if (this.scripted) return;
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(cssWidth * ratio));
    canvas.height = Math.max(1, Math.round(cssHeight * ratio));
  },

  // The picture goes in the left bar, when it is wide enough to hold it.
  fitTurnPicture(barWidth, height) {
    const side = Math.min(barWidth * 0.7, height * 0.3, 120);
    turnPicture.hidden = this.scripted || side < 32;
    if (turnPicture.hidden) return;
    Object.assign(turnPicture.style, {width: side + 'px', height: side + 'px',
      left: (barWidth - side) / 2 + 'px', top: (height - side) / 2 + 'px'});
  },

  appendLog(text) {
    logElement.appendChild(document.createTextNode(text));
  },

  // A file the program wrote, as a link on the page (a screenshot), or downloaded at once.
  offerFile(path, download) {
    let data;
    try {
      data = Module.FS.readFile(path);
    } catch (error) {
      return;
    }
    const name = path.split('/').pop();
    const link = document.createElement('a');
    link.download = name;
    link.textContent = name;
    link.dataset.path = path;
    if (download) {
      link.href = URL.createObjectURL(new Blob([data], {type: 'image/png'}));
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      return;
    }
    let binary = '';
    for (let i = 0; i < data.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    link.href = 'data:image/png;base64,' + btoa(binary);
    filesElement.appendChild(link);
  },

  // The game flushed its settings: the data folder to IndexedDB (pelvaro-store.js).
  saveData() {
    pelvaroStore.save();
  },
  get saving() {
    return pelvaroStore.saving;
  },

  // Milliseconds a game step took (update and draw) and between animation frames, averaged
  // over the last two seconds or so; null before then.
  frames: null,
  drawBench: null,
  stepBench: null,
  frameFigures() {
    return this.frames;
  },

  // What a scripted run's query may ask: a frame beyond this side aborted the program with no
  // word (its pictures outgrow the memory), and a draw bench of millions of frames froze the tab.
  maxFrameSide: 4096,
  maxDrawBenchFrames: 1000,
  queryProblem() {
    const frames = params.get('drawbench');
    if (frames !== null && !(/^\d{1,9}$/.test(frames) && +frames >= 1 && +frames <= this.maxDrawBenchFrames))
      return `drawbench=${frames}: the draw bench takes 1 to ${this.maxDrawBenchFrames} frames`;
    const size = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
    if (size && (+size[1] > this.maxFrameSide || +size[2] > this.maxFrameSide))
      return `size=${size[0]}: the page draws frames of at most ${this.maxFrameSide}x${this.maxFrameSide}`;
    return null;
  },

  // Where the time to the first frame went: each file's arrival, the start of the program
  // (pack unpacked, settings read) and the first frame, in ms from the navigation's start.
  loadTimeline() {
    const timeline = {};
    for (const entry of performance.getEntriesByType('resource')) {
      const name = entry.name.split('/').pop().split('?')[0];
      if (/^pelvaro\.(js|wasm|data)$/.test(name)) timeline[name] = Math.round(entry.responseEnd);
    }
    for (const mark of ['pelvaro-main', 'pelvaro-first-frame']) {
      const entry = performance.getEntriesByName(mark)[0];
      if (entry) timeline[mark] = Math.round(entry.startTime);
    }
    return timeline;
  },

  firstFrame() {
    if (this.firstFrameMs !== null) return;
    // From the start of the page's navigation.
    this.firstFrameMs = performance.now();
    performance.mark('pelvaro-first-frame');
    // Over the splash, the bar goes on for the rest of the pack.
    if (pelvaroLoader.complete) loading.hidden = true;
    else loading.classList.add('streaming');
  },

  // The one failure screen: a picture, what went wrong and a retry. The first failure
  // stays; nothing the loader or the program says later writes over it.
  fail(reason, kind = 'stopped') {
    if (this.failed !== null) return;
    this.failed = {reason: String(reason), kind};
    document.title = 'pelvaro: error: ' + reason;
    console.error('pelvaro: ' + reason);
    loading.hidden = true;
    turnPicture.hidden = true;
    const screen = document.getElementById('failure');
    const words = {
      offline: 'Pelvaro needs the internet once to arrive.',
      download: 'Pelvaro could not be downloaded.',
      damaged: 'Pelvaro arrived damaged.',
      nopack: 'This copy of Pelvaro has no pictures or sounds.',
      stopped: 'Pelvaro stopped.',
    };
    document.getElementById('failure-text').textContent =
      (words[kind] || words.stopped) + ' (' + reason + ')';
    document.getElementById('retry').onclick = () => location.reload();
    screen.hidden = false;
    canvas.style.visibility = 'hidden';
  },
};

// Web Audio for the program's sound. Decoded buffers are kept by file; effects asked for
// before the first user gesture are skipped (the browser would hold them back and play them
// all at once), music waits for it.
const pelvaroAudio = {
  context: null,
  buffers: new Map(),
  volumes: {music: 1, effects: 1},
  music: null,
  effects: new Map(),

  audioContext() {
    if (!this.context) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return null;
      this.context = new AudioContext();
    }
    return this.context;
  },
  running() {
    return this.context !== null && this.context.state === 'running';
  },
  unlock() {
    const context = this.audioContext();
    if (!context || context.state === 'running') return;
    context.resume().then(() => {
      if (this.music && this.music.playing && !this.music.source) this.startMusic();
    });
  },
  buffer(path) {
    let entry = this.buffers.get(path);
    if (entry) return entry;
    const context = this.audioContext();
    if (!context) return Promise.resolve(null);
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (error) {
      return Promise.resolve(null);
    }
    entry = context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
      .catch((error) => {
        console.warn('pelvaro: cannot decode', path, error);
        return null;
      });
    this.buffers.set(path, entry);
    return entry;
  },
  preload(path, keep) {
    if (keep) this.buffer(path);
    else this.buffers.delete(path);
  },
  source(buffer, loop, volume, offset) {
    const context = this.context;
    const gain = context.createGain();
    gain.gain.value = volume;
    gain.connect(context.destination);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(gain);
    source.start(0, offset % buffer.duration);
    return {source, gain, started: context.currentTime - offset};
  },

  playMusic(path, loop) {
    this.stopMusicSource();
    this.music = {path, loop, playing: true, source: null, gain: null, offset: 0, token: {}};
    this.startMusic();
  },
  startMusic() {
    const music = this.music;
    if (!music || !this.running()) return;
    const token = music.token;
    this.buffer(music.path).then((buffer) => {
      if (!buffer || music !== this.music || token !== music.token || !music.playing) return;
      if (music.source) return;
      Object.assign(music, this.source(buffer, music.loop, this.volumes.music, music.offset));
      music.source.onended = () => {
        if (music.source && !music.loop) music.playing = false;
      };
    });
  },
  stopMusicSource() {
    const music = this.music;
    if (!music || !music.source) return;
    music.offset = this.context.currentTime - music.started;
    music.source.onended = null;
    music.source.stop();
    music.source = null;
  },
  // The program's music calls: stop, pause, resume, rewind.
  musicCall(what) {
    const music = this.music;
    if (!music) return;
    if (what === 'stop') {
      this.stopMusicSource();
      this.music = null;
    } else if (what === 'pause') {
      music.playing = false;
      this.stopMusicSource();
    } else if (what === 'resume') {
      music.playing = true;
      this.startMusic();
    } else if (what === 'rewind') {
      this.stopMusicSource();
      music.offset = 0;
      music.token = {};
      if (music.playing) this.startMusic();
    }
  },
  setVolume(isMusic, volume) {
    if (isMusic) {
      this.volumes.music = volume;
      if (this.music && this.music.gain) this.music.gain.gain.value = volume;
    } else {
      this.volumes.effects = volume;
      for (const effect of this.effects.values()) if (effect.gain) effect.gain.gain.value = volume;
    }
  },
  playEffect(id, path, loop, volume) {
    if (!this.running()) return;
    const effect = {loop, paused: false, stopped: false, source: null, gain: null};
    this.effects.set(id, effect);
    this.buffer(path).then((buffer) => {
      if (!buffer || effect.stopped || this.effects.get(id) !== effect) return;
      Object.assign(effect, this.source(buffer, loop, volume, 0));
      effect.buffer = buffer;
      if (effect.paused) this.pauseEffect(effect);
      effect.source.onended = () => {
        if (!effect.paused && this.effects.get(id) === effect) this.effects.delete(id);
      };
    });
  },
  pauseEffect(effect) {
    if (!effect.source) return;
    effect.offset = this.context.currentTime - effect.started;
    effect.source.onended = null;
    effect.source.stop();
    effect.source = null;
  },
  effect(id, what) {
    const effect = this.effects.get(id);
    if (!effect) return;
    if (what === 'stop') {
      effect.stopped = true;
      if (effect.source) {
        effect.source.onended = null;
        effect.source.stop();
      }
      this.effects.delete(id);
    } else if (what === 'pause') {
      effect.paused = true;
      this.pauseEffect(effect);
    } else if (what === 'resume' && effect.paused) {
      effect.paused = false;
      if (effect.buffer && this.running()) {
        Object.assign(effect, this.source(effect.buffer, effect.loop, this.volumes.effects, effect.offset || 0));
        effect.source.onended = () => {
          if (!effect.paused && this.effects.get(id) === effect) this.effects.delete(id);
        };
      }
    }
  },
};
function programArguments() {
  const args = ['--assets', '/assets'];
  if (!pelvaroPage.scripted) {
    // For tests by touch: the event log into the page, and a fixed seed.
    if (params.get('log') === '1') args.push('--log', '-');
    if (params.get('seed') !== null) args.push('--seed', params.get('seed'));
    return args.concat(['--data', '/data']);
  }
  args.push('--headless', '--script', '/play.script', '--data', '/run-data');
  const seed = params.get('seed');
  if (seed !== null) args.push('--seed', seed);
  const size = params.get('size');
  if (size !== null) args.push('--size', size);
  if (params.get('stats') === '1') args.push('--stats');
  return args;
}

var Module = {
  canvas,
  noInitialRun: true,
  print: (text) => console.log(text),
  // The platform stand-in's lines are information; anything else the program says there is
  // worth a warning.
  printErr: (text) => (/^(analytics|promotion|back key|advertising|share|message to the platform side): /
    .test(text) ? console.info : console.warn)(text),
  // The loader draws the progress itself (and the failure screen stays when there is one).
  setStatus: () => {},
  preRun: [() => {
    const FS = Module.FS;
    // A scripted run can end by timing frames of the scene it left (&drawbench=FRAMES).
    if (params.get('drawbench') !== null) ENV.PELVARO_DRAW_BENCH = params.get('drawbench');
    // …and by timing the steps of that scene the desktop's step benchmark times (&stepbench=1).
    if (params.get('stepbench') === '1') ENV.PELVARO_STEP_BENCH = '1';
    if (pelvaroPage.scripted) {
      // A scripted run starts from no saved settings, as the headless program's fresh folder.
      FS.mkdir('/run-data');
      Module.addRunDependency('play-script');
      fetch(new URL(scriptUrl, location.href))
        .then((response) => {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then((bytes) => {
          FS.writeFile('/play.script', new Uint8Array(bytes));
          Module.removeRunDependency('play-script');
        })
        .catch((error) => pelvaroPage.fail('cannot fetch the script ' + scriptUrl + ' (' + error.message + ')'));
      return;
    }
    FS.mkdir('/data');
    Module.addRunDependency('saved-data');
    pelvaroStore.load(FS, '/data').then(() => Module.removeRunDependency('saved-data'));
  }],
  onRuntimeInitialized: () => {
    const problem = pelvaroPage.queryProblem();
    if (problem) {
      pelvaroPage.fail(problem);
      return;
    }
    if (pelvaroPage.scripted) loading.hidden = true;
    performance.mark('pelvaro-main');
    const status = Module.callMain(programArguments());
    // A played game that does not start says why on the failure screen; a scripted run's
    // end is in the title, as the headless program's exit status.
    if (!pelvaroPage.scripted && status !== 0)
      pelvaroPage.fail(document.title.replace(/^pelvaro: (error: )?/, '') || 'status ' + status);
  },
  onAbort: (what) => pelvaroPage.fail(String(what)),
};

document.body.classList.toggle('scripted', pelvaroPage.scripted);
pelvaroPage.fit();
window.addEventListener('resize', () => pelvaroPage.fit());
window.addEventListener('contextmenu', (event) => event.preventDefault());
// The first gesture lets the sound start (and, on phones that ask, the tilt sensor).
for (const type of ['pointerup', 'touchend', 'keydown', 'mousedown']) {
  window.addEventListener(type, () => {
    pelvaroAudio.unlock();
    if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(() => {});
  }, {capture: true, passive: true});
}
if (!pelvaroPage.scripted) {
  // The browser's back is the game's back key; the page stays.
  history.pushState({pelvaro: true}, '');
  window.addEventListener('popstate', () => {
    history.pushState({pelvaro: true}, '');
    if (Module._pelvaro_back) Module._pelvaro_back();
  });
  // A page hidden or left may be gone the next moment: keep what was flushed.
  pelvaroStore.saveWhenLeft();
}

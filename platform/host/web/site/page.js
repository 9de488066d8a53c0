// The page around the programs: starts a run of stereon or pictor (each run a fresh instance of
// the program's WebAssembly), hands it the page's mouse, touch, keys and sound, shows what it
// presents at the window's own scale, and lets the visitor choose what runs and how it is shown.
// Everything chosen is kept in the page's address, so a copied link opens the same thing.
// The program's side of every call is platform/host/web/page_host.cpp and page_host.js.
'use strict';

(function () {
  // What the page sends to the program (page_host.cpp has the same numbers).
  const EVENT = { motion: 1, button: 2, key: 3, viewStep: 4, view: 5, captured: 6, swapEyes: 7,
                  save: 8, room: 9 };
  // The files the program makes of the view, by their numbers in the program (kSaveFormats):
  // the two eyes' pictures, and the wiggle view as an animation. The page makes the PNG itself.
  const SAVE_FORMATS = ['mpo', 'gif', 'apng'];
  // Eyes look parallel only at pictures whose copies of a point are no farther apart than the
  // eyes themselves; 6 cm suits nearly every adult. A CSS inch is 96 pixels.
  const PAIR_SPACING_CSS_PX = 6 / 2.54 * 96;
  // A pair's size, as in the window: a step makes it a quarter larger or smaller, from a
  // quarter of the fusable size on (-6 steps) to as large as the picture can be shown.
  const PAIR_STEP = 1.25;
  const PAIR_LEAST_STEPS = -6, PAIR_MOST_STEPS = 12;
  const VOLUME = 0.12;  // a beep, not a blast

  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const canvas = $('screen');
  // The page puts the pixels it shows and never draws with the canvas's own means, so the
  // canvas is kept in memory, where reading it back (to compare) is cheap.
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const messageBox = $('message');
  const statusLine = $('status');
  const helpPanel = $('help');
  const controls = {
    program: $('program'), model: $('model'), mode: $('mode'), view: $('view'),
    eyesep: $('eyesep'), convergence: $('convergence'), pair: $('pair'), picture: $('picture'),
    up: $('up'), simplify: $('simplify'), shade: $('shade'), open: $('open'),
    anaglyph: $('anaglyph'), framing: $('framing'), glasses: $('glasses'), swap: $('swap'),
    saveAs: $('save-as'),
  };

  // A list's choices are its options' values, written once, in index.html.
  const choicesOf = (select) => Array.from(select.options, (option) => option.value);
  // The views by their numbers in the program: the View list's options, in the program's order
  // (a test holds the list to the host's).
  const VIEWS = choicesOf(controls.view);

  // --- What to run: the page's whole state, as its address holds it ------------------------

  // Every setting with its value when the address does not name it. A setting with choices
  // takes one of them; the others are the visitor's words, which the program judges (a model
  // is a file name, never an option: see checkName).
  const SETTINGS = {
    program: { fallback: 'stereon', choices: choicesOf(controls.program) },
    model: { fallback: 'shuttle.sim' },
    mode: { fallback: 'edges', choices: choicesOf(controls.mode) },
    view: { fallback: 'screen', choices: VIEWS },
    eyesep: { fallback: '' },       // '': the program's own
    convergence: { fallback: '' },  // '': the fitted model's centre
    pair: { fallback: '100' },      // a pair's size, per cent of the fusable size
    anaglyph: { fallback: 'dubois', choices: choicesOf(controls.anaglyph) },
    framing: { fallback: 'auto', choices: choicesOf(controls.framing) },
    glasses: { fallback: 'red-cyan', choices: choicesOf(controls.glasses) },
    swap: { fallback: '0', choices: ['0', '1'] },  // the eyes' pictures exchanged
    up: { fallback: 'y', choices: choicesOf(controls.up) },  // a dropped mesh's up axis
    simplify: { fallback: '1', choices: ['1', '0'] },
    shade: { fallback: '1', choices: ['1', '0'] },
    picture: { fallback: 'coffee' },
    ui: { fallback: '1', choices: ['1', '0'] },
  };
  const query = new URLSearchParams(location.search);
  const settings = {};
  for (const [key, setting] of Object.entries(SETTINGS)) {
    const value = (query.get(key) || '').trim();
    settings[key] = value && (!setting.choices || setting.choices.includes(value)) ? value
                                                                                  : setting.fallback;
  }
  // An input script from this page's own site, for the first run only (tests, demos).
  let inputScript = query.get('input');
  // Files the visitor opened, by name, kept for the runs that follow (a new draw mode, say).
  const opened = new Map();
  // The last mesh opened, kept to be converted again when its up axis or treatment changes.
  let lastMesh = null;

  // The options of a run. Each value is joined to its option, so that no value is ever read as
  // an option of its own.
  function programArguments() {
    if (settings.program === 'pictor') return [settings.picture];
    const args = ['--mode=' + settings.mode, '--view=' + settings.view];
    if (settings.eyesep) args.push('--eye-separation=' + settings.eyesep);
    if (settings.convergence) args.push('--convergence=' + settings.convergence);
    for (const name of ['anaglyph', 'glasses', 'framing'])
      if (settings[name] !== SETTINGS[name].fallback) args.push('--' + name + '=' + settings[name]);
    if (settings.swap === '1') args.push('--swap-eyes');
    args.push(settings.model);
    return args;
  }

  // Every setting that is not its fallback, for both programs, so that a link opens the same
  // page whichever program it shows; but a file of the visitor's own cannot travel in a link.
  function reflectInUrl() {
    const q = new URLSearchParams();
    for (const [key, setting] of Object.entries(SETTINGS)) {
      if (settings[key] === setting.fallback) continue;
      if (key === 'model' && opened.has(settings.model)) continue;
      if (key === 'picture' && opened.has(settings.picture + '.raw')) continue;
      q.set(key, settings[key]);
    }
    const search = q.toString();
    history.replaceState(null, '', search ? '?' + search : location.pathname);
  }

  // --- Models and pictures named as a person names them ------------------------------------

  // A name given to a program is the name of a file: one that starts with '-' would be read as
  // an option, and is refused before anything runs.
  function checkName(kind, name) {
    if (!name.startsWith('-')) return '';
    return name + ': not a ' + kind + ' name. A ' + kind + ' is named by its file name, such ' +
           'as ' + (kind === 'model' ? 'teapot or teapot.sim' : 'coffee') + '.';
  }

  // The file a name means among the files there are: itself, or without regard to case, with
  // or without its ending (teapot, teapot.sim and TEAPOT.SIM are the teapot). A name that
  // means no file is kept, and the program says so in its own words.
  function findName(name, names, ending) {
    if (names.includes(name)) return name;
    const wanted = name.toLowerCase();
    return names.find((n) => n.toLowerCase() === wanted) ||
           names.find((n) => n.toLowerCase() === wanted + ending) || name;
  }

  function pictureNames(names) {
    return names.filter((n) => n.endsWith('.raw') && names.includes(n.slice(0, -4) + '.clt'))
        .map((n) => n.slice(0, -4));
  }

  // pictor takes a picture's base name; NAME.raw and NAME.clt name it too.
  function findPicture(name, names) {
    const base = name.replace(/\.(raw|clt)$/i, '');
    return findName(base, pictureNames(names), '');
  }

  // The file each program shows: the setting (and the control) that names it, and how the name
  // finds it among the files there are.
  const SHOWN_FILE = {
    stereon: { kind: 'model', find: (name, names) => findName(name, names, '.sim') },
    pictor: { kind: 'picture', find: findPicture },
  };

  // --- The programs, the page's scaler and the packed files --------------------------------

  const loadedScripts = new Map();
  function loadProgram(name) {
    if (!loadedScripts.has(name)) {
      loadedScripts.set(name, new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = name + '.js';
        script.onload = () => resolve(window['create_' + name]);
        script.onerror = () => reject(new Error('cannot load ' + script.src));
        document.head.appendChild(script);
      }));
    }
    return loadedScripts.get(name);
  }

  // The shipped models, settings and pictures (files.data) are fetched once; every run gets a
  // copy of its own, so no run can change what the next one reads.
  let packedFiles = null;
  function fetchPackedFiles() {
    if (!packedFiles) {
      packedFiles = fetch('files.data').then((response) => {
        if (!response.ok) throw new Error('cannot load files.data: ' + response.status);
        return response.arrayBuffer();
      });
    }
    return packedFiles;
  }

  let fetchedInput = null;
  function fetchInput() {
    if (!inputScript) return Promise.resolve(null);
    const url = new URL(inputScript, location.href);
    // Only the page's own site: the page fetches nothing from anywhere else.
    if (url.origin !== location.origin) return Promise.reject(new Error(
        inputScript + ': an input script must come from this page\'s own site'));
    if (!fetchedInput) {
      fetchedInput = fetch(url).then((response) => {
        if (!response.ok) throw new Error(inputScript + ': ' + response.status + ' ' +
                                          response.statusText);
        return response.arrayBuffer();
      }).then((data) => ({ name: url.pathname.split('/').pop() || 'input.txt',
                           data: new Uint8Array(data) }));
    }
    return fetchedInput;
  }

  // --- Sound: the speaker's square wave, silent until the page has had a click -------------

  const speaker = {
    context: null, oscillator: null, level: null, hz: 0,
    asked: [],  // the last changes of pitch (0: silence), for tests
    unlock() {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (this.context || !AudioContext) return;
      this.context = new AudioContext();
      this.level = this.context.createGain();
      this.level.gain.value = 0;
      this.oscillator = this.context.createOscillator();
      this.oscillator.type = 'square';
      this.oscillator.connect(this.level).connect(this.context.destination);
      this.oscillator.start();
      this.apply();
    },
    tone(hz) {
      if (hz !== this.hz) this.asked = this.asked.slice(-15).concat([hz]);
      this.hz = hz;
      this.apply();
    },
    apply() {
      if (!this.context) return;
      const now = this.context.currentTime;
      if (this.hz) this.oscillator.frequency.setValueAtTime(this.hz, now);
      // About 4 ms up or down keeps the start and end of a tone free of clicks.
      this.level.gain.setTargetAtTime(this.hz ? VOLUME : 0, now, 0.0015);
    },
  };
  // The events by which the browser lets a page sound: a key, a mouse button going down, a
  // finger or pen lifted.
  window.addEventListener('keydown', () => speaker.unlock(), { capture: true });
  window.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') speaker.unlock();
  }, { capture: true });
  window.addEventListener('pointerup', (e) => {
    if (e.pointerType !== 'mouse') speaker.unlock();
  }, { capture: true });

  // --- Showing the picture -----------------------------------------------------------------

  const source = document.createElement('canvas');  // the picture, one pixel per pixel
  // The page reads the picture back to save it and for tests.
  const sourceContext = source.getContext('2d', { willReadFrequently: true });
  // {image, width, height, aspectW, aspectH, pairSpacing, interlaced, asDrawn}: image is the
  // picture's ImageData, kept for the canvas and the scaler, which take it as it is.
  let shown = null;
  let scaler = null;  // the window's scaling rule (page_scaler.cpp), once loaded
  let pairLimited = false;  // the last picture showed a pair smaller than the canvas allows
  loadProgram('scaler').then((create) => create()).then((module) => {
    scaler = module;
    loadScaler();
    draw();
  });

  // The picture shown into the scaler: each new one, and the one shown so far for a scaler that
  // came after it.
  function loadScaler() {
    if (!scaler || !shown) return;
    // Asked for first: the room may grow the scaler's memory, which takes a new HEAPU8.
    const at = scaler._scaler_picture(shown.width, shown.height);
    scaler.HEAPU8.set(shown.image.data, at);
  }

  // The picture scaled by the window's rule to width x height, as the canvas takes it.
  function scaledImage(width, height) {
    const at = scaler._scaler_scale(width, height);
    return new ImageData(new Uint8ClampedArray(scaler.HEAPU8.buffer, at, width * height * 4),
                         width, height);
  }

  function setPicture(rgba, width, height, aspectW, aspectH, pairSpacing, interlaced, asDrawn) {
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
    }
    const image = new ImageData(new Uint8ClampedArray(rgba), width, height);
    sourceContext.putImageData(image, 0, 0);
    shown = { image, width, height, aspectW, aspectH, pairSpacing, interlaced, asDrawn };
    loadScaler();
    draw();
  }

  function pairZoom() {
    return Math.pow(PAIR_STEP, pairSteps(settings.pair));
  }

  function pairSteps(percent) {
    const steps = Math.round(Math.log(Number(percent) / 100) / Math.log(PAIR_STEP));
    return Number.isFinite(steps) ? Math.max(PAIR_LEAST_STEPS, Math.min(PAIR_MOST_STEPS, steps))
                                  : 0;
  }

  function pairPercent(steps) { return String(Math.round(100 * Math.pow(PAIR_STEP, steps))); }

  // A pair is shown no larger than puts its two copies of a point without parallax 6 cm apart,
  // times the size the visitor chose.
  function limitPair(dest, ratio) {
    const most = PAIR_SPACING_CSS_PX * ratio * pairZoom();
    const at = scaler._scaler_limit_pair(dest.x, dest.y, dest.w, dest.h, shown.pairSpacing || 0,
                                         most);
    const place = new Int32Array(scaler.HEAPU8.buffer, at, 5);
    pairLimited = place[4] !== 0;
    return { x: place[0], y: place[1], w: place[2], h: place[3] };
  }

  function draw() {
    const ratio = window.devicePixelRatio || 1;
    const outW = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const outH = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== outW || canvas.height !== outH) {
      canvas.width = outW;
      canvas.height = outH;
    }
    context.fillStyle = '#000';
    context.fillRect(0, 0, outW, outH);
    tellRoom();
    if (!shown) return;
    if (shown.interlaced && shown.width <= outW && shown.height <= outH) {
      // Every row (column, cell) is one eye's: scaled, rows of both eyes would mix. One picture
      // pixel a canvas pixel, its first row and column on even ones of the canvas.
      context.putImageData(shown.image, Math.floor((outW - shown.width) / 4) * 2,
                           Math.floor((outH - shown.height) / 4) * 2);
      return;
    }
    if (!scaler) return;
    // The largest rectangle of the picture's shape centred in the canvas, as in the window; the
    // screen is shown at 4:3, as on the monitors the 640x350 mode was made for.
    const shapeAt = scaler._scaler_shape(shown.aspectW, shown.aspectH, outW, outH);
    const shape = new Int32Array(scaler.HEAPU8.buffer, shapeAt, 4);
    const room = limitPair({ x: shape[0], y: shape[1], w: shape[2], h: shape[3] }, ratio);
    // Whole blocks where they fill the room well, the rest a border.
    const place = new Int32Array(scaler.HEAPU8.buffer,
                                 scaler._scaler_place(room.x, room.y, room.w, room.h), 4);
    const dest = { x: place[0], y: place[1], w: place[2], h: place[3] };
    if (dest.w <= 0 || dest.h <= 0) return;
    context.putImageData(scaledImage(dest.w, dest.h), dest.x, dest.y);
  }
  new ResizeObserver(draw).observe(canvas);

  // The program scales each eye's picture of the interlaced views to the canvas before laying
  // out its rows: it is told the canvas's size in display pixels whenever that changes.
  function tellRoom() {
    if (!running() || (current.room && current.room[0] === canvas.width &&
                       current.room[1] === canvas.height)) return;
    current.room = [canvas.width, canvas.height];
    current.send(EVENT.room, canvas.width, canvas.height);
  }

  function showMessage(text, isError) {
    messageBox.textContent = text;
    messageBox.classList.toggle('error', !!isError);
    messageBox.hidden = !text;
  }

  // --- A run of a program ------------------------------------------------------------------

  let current = null;  // the run on the page
  let locked = false;  // the page has the pointer

  class Run {
    constructor(program, args) {
      this.program = program;
      this.args = args;
      this.state = 'starting';  // then 'running', then 'ended'
      this.events = [];
      this.waiter = null;
      this.output = [];
      this.presents = 0;
      this.status = null;
      this.room = null;  // the canvas's size last told
      this.saving = [];  // the formats of the files asked for and not yet handed back, in turn
    }

    // The program's side (page_host.js).
    takeEvent() { return this.events.shift(); }
    wait(timeoutMs) {
      if (this.state !== 'running') return new Promise(() => {});  // a stopped run never wakes
      if (this.events.length) return Promise.resolve();
      return new Promise((resolve) => {
        const waiter = { resolve, timer: setTimeout(() => this.wake(waiter), timeoutMs) };
        this.waiter = waiter;
      });
    }
    present(rgba, width, height, aspectW, aspectH, pairSpacing, interlaced, asDrawn) {
      this.presents++;
      setPicture(rgba, width, height, aspectW, aspectH, pairSpacing, interlaced, asDrawn);
    }
    saved(bytes, error) {
      const format = this.saving.shift();
      if (!format || current !== this) return;
      if (error) {
        statusLine.textContent = 'No ' + format.toUpperCase() + ' saved: ' + error + '.';
        return;
      }
      download(new Blob([bytes], { type: SAVE_TYPES[format] }),
               saveName(format === 'mpo' ? '' : 'wiggle', '.' + format));
    }
    tone(hz) { speaker.tone(hz); }
    viewShown(name, stereo, separation) {
      if (!stereo) return;
      // The separation in use, the program's own choice where none is given.
      controls.eyesep.placeholder = 'default: ' + separation;
      settings.view = name;
      controls.view.value = name;
      reflectInUrl();
      draw();
    }

    // The page's side.
    send(type, a, b) {
      if (this.state !== 'running') return;
      this.events.push([type, a | 0, b | 0]);
      this.wake(this.waiter);
    }
    wake(waiter) {
      if (!waiter || this.waiter !== waiter) return;
      this.waiter = null;
      clearTimeout(waiter.timer);
      waiter.resolve();
    }
    stop() {
      if (this.waiter) clearTimeout(this.waiter.timer);
      this.waiter = null;
      this.state = 'ended';
      speaker.tone(0);
    }
    print(line) { this.output.push(line); }
    ended(status) {
      this.stop();
      this.status = status;
      if (current !== this) return;
      if (document.pointerLockElement === canvas) document.exitPointerLock();
      const said = this.output.join('\n').trim();
      if (said) {
        showMessage(said, true);
        statusLine.textContent = this.program + ' ended: ' + said.split('\n')[0];
      } else {
        statusLine.textContent = this.program + ' ended. Click the picture to start it again.';
      }
    }
  }

  async function start() {
    if (current) current.stop();
    const program = settings.program;
    document.body.classList.toggle('pictor', program === 'pictor');
    document.body.classList.toggle('stereon', program === 'stereon');
    reflectInUrl();
    const { kind } = SHOWN_FILE[program];
    const refused = checkName(kind, settings[kind]);
    if (refused) {
      current = null;
      showMessage(refused, true);
      statusLine.textContent = program + ' was not started.';
      return;
    }
    const run = new Run(program, programArguments());
    current = run;
    showMessage('');
    statusLine.textContent = 'Starting ' + run.program + '…';
    let create, packed, input;
    try {
      [create, packed, input] = await Promise.all([loadProgram(run.program), fetchPackedFiles(),
                                                   fetchInput()]);
    } catch (error) {
      run.stop();
      showMessage(String(error.message || error), true);
      statusLine.textContent = run.program + ' could not start.';
      return;
    }
    inputScript = null;  // a script drives the first run only
    if (current !== run) return;
    if (input) run.args.unshift('--input', '/input/' + input.name);
    create({
      page: run,
      arguments: run.args,
      print: (line) => run.print(line),
      printErr: (line) => run.print(line),
      stdin: () => null,  // nobody types at a prompt here
      onExit: (status) => run.ended(status),
      onAbort: (what) => {
        run.print(run.program + ' stopped: ' + what);
        run.ended(-1);
      },
      getPreloadedPackage: () => packed.slice(0),
      onRuntimeInitialized() {
        const FS = this.FS;
        for (const [name, data] of opened) FS.writeFile('/stereon/' + name, data);
        const names = FS.readdir('/stereon').sort();
        listShipped(names);
        // The name as the files have it; the arguments are read when main starts, which is
        // after this.
        const shows = SHOWN_FILE[run.program];
        settings[shows.kind] = run.args[run.args.length - 1] =
            shows.find(settings[shows.kind], names);
        controls[shows.kind].value = settings[shows.kind];
        if (current === run) reflectInUrl();
        FS.chdir('/stereon');
        if (input) {
          FS.mkdir('/input');
          FS.writeFile('/input/' + input.name, input.data);
        }
        run.state = 'running';
        if (current === run) {
          statusLine.textContent = hint();
          run.send(EVENT.swapEyes, settings.swap === '1' ? 1 : 0);
          tellRoom();
        }
      },
    }).catch((error) => {
      run.print(String(error.message || error));
      run.ended(-1);
    });
  }

  function hint() {
    if (!current || current.state !== 'running') return statusLine.textContent;
    if (current.program === 'pictor')
      return 'Any key ends pictor (click the picture first).';
    if (locked)
      return 'The mouse moves the model; left button held: turns it; right button held: ' +
             'pushes it away or brings it near; both: turns it about your line of sight. ' +
             'Esc or the middle button gives the mouse back.';
    // A phone or a tablet has no mouse, nor keys to end the program with.
    if (matchMedia('(pointer: coarse)').matches)
      return 'Drag the picture with one finger to turn the model, with two to push it away or ' +
             'bring it near. Help lists every control.';
    return 'Click the picture to steer the model with the mouse (or drag it with one finger or ' +
           'two); the wheel changes the view, Ctrl and the wheel the pair\'s size; any key ends ' +
           'stereon. Help: Ctrl+Alt+H.';
  }

  // The shipped models and pictures, as the packed file system has them, fill the lists once.
  let listed = false;
  function listShipped(names) {
    if (listed) return;
    listed = true;
    const shipped = names.filter((n) => !opened.has(n));
    fillList(controls.model, shipped.filter((n) => n.endsWith('.sim')), settings.model);
    fillList(controls.picture, pictureNames(shipped), settings.picture);
  }

  function fillList(select, names, chosen) {
    const mine = [...select.options].filter((o) => o.dataset.opened);
    select.textContent = '';
    for (const name of names) select.add(new Option(name, name));
    for (const option of mine) select.add(option);
    if (![...select.options].some((o) => o.value === chosen)) select.add(new Option(chosen, chosen));
    select.value = chosen;
  }

  function addOpened(select, name) {
    let option = [...select.options].find((o) => o.value === name);
    if (!option) {
      option = new Option(name + ' (yours)', name);
      option.dataset.opened = '1';
      select.add(option);
    }
    select.value = name;
  }

  // --- The visitor's input: mouse, wheel, touch and pen ------------------------------------

  function running() { return current && current.state === 'running'; }

  canvas.addEventListener('mousedown', (e) => {
    canvas.focus();
    if (locked) {
      if (e.button === 1) document.exitPointerLock();
      else current.send(EVENT.button, e.button === 0 ? 0 : 1, 1);
      e.preventDefault();
      return;
    }
    if (e.button === 1) {
      if (running()) current.send(EVENT.viewStep, 1);
      e.preventDefault();
      return;
    }
    if (e.button !== 0) return;
    if (!running()) {
      if (current && current.state === 'ended') start();
      return;
    }
    // The click that captures the pointer only captures it.
    if (current.program === 'stereon') {
      const asked = canvas.requestPointerLock();
      if (asked && asked.catch) asked.catch(() => {
        statusLine.textContent = 'This browser did not give the page the mouse.';
      });
    }
  });
  canvas.addEventListener('mouseup', (e) => {
    if (locked && e.button !== 1) current.send(EVENT.button, e.button === 0 ? 0 : 1, 0);
  });
  canvas.addEventListener('mousemove', (e) => {
    if (locked) current.send(EVENT.motion, e.movementX, e.movementY);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!running() || e.deltaY === 0) return;
    // Rolling the wheel toward oneself goes on to the next view; with Ctrl held, away from
    // oneself makes a pair larger, as in the window.
    if (e.ctrlKey) stepPairSize(e.deltaY < 0 ? 1 : -1);
    else current.send(EVENT.viewStep, e.deltaY > 0 ? 1 : -1);
  }, { passive: false });
  document.addEventListener('pointerlockchange', () => {
    locked = document.pointerLockElement === canvas && running();
    if (current) current.send(EVENT.captured, locked ? 1 : 0);
    statusLine.textContent = hint();
  });

  // A step of the pair's size; a step that would only grow it past the canvas is not taken.
  function stepPairSize(step) {
    if (!shown || !(shown.pairSpacing > 0)) return;
    if (step > 0 && !pairLimited) return;
    setPairSteps(pairSteps(settings.pair) + step);
  }

  function setPairSteps(steps) {
    steps = Math.max(PAIR_LEAST_STEPS, Math.min(PAIR_MOST_STEPS, steps));
    settings.pair = pairPercent(steps);
    controls.pair.value = String(steps);
    showPairSize();
    reflectInUrl();
    draw();
  }

  // The next view or the one before in the host's order, at once (the wheel's steps wait for
  // the end of a touchpad's stroke; a key is one step).
  function stepView(step) {
    const at = VIEWS.indexOf(settings.view);
    if (!running() || at < 0) return;
    current.send(EVENT.view, (at + step + VIEWS.length) % VIEWS.length);
  }

  function showPairSize() { $('pair-shown').textContent = settings.pair + ' %'; }

  // Touch and pen steer the model as the mouse does with its buttons held: one finger (or the
  // pen's tip) as the left button, two fingers (or the tip with the pen's barrel button) as the
  // right; the fingers' middle moves as the mouse, a CSS pixel a mickey. A gesture keeps its
  // button until every finger is lifted, so lifting two fingers one after the other does not
  // turn the model in between. What one touch event changes (both fingers of a pair come down
  // or move in one) reaches the program at once, after the event, as one change.
  const touch = { points: new Map(), button: -1, x: 0, y: 0, dx: 0, dy: 0, barrel: false,
                  queued: false };

  function touchCentre() {
    let x = 0, y = 0;
    for (const p of touch.points.values()) {
      x += p.x;
      y += p.y;
    }
    return { x: x / touch.points.size, y: y / touch.points.size };
  }

  // The middle's move since it was last looked at, to be sent; a finger that comes or goes
  // moves the middle without moving the model.
  function touchMoved() {
    if (!touch.points.size) return;
    const centre = touchCentre();
    touch.dx += centre.x - touch.x;
    touch.dy += centre.y - touch.y;
    touch.x = centre.x;
    touch.y = centre.y;
  }

  function touchAnchor() {
    if (!touch.points.size) return;
    const centre = touchCentre();
    touch.x = centre.x;
    touch.y = centre.y;
  }

  function touchLater() {
    if (touch.queued) return;
    touch.queued = true;
    setTimeout(touchNow, 0);
  }

  function touchButton(button) {
    if (button === touch.button) return;
    if (touch.button >= 0) current.send(EVENT.button, touch.button, 0);
    touch.button = button;
    if (button >= 0) current.send(EVENT.button, button, 1);
  }

  // Whole mickeys go; what is left over counts with the next move.
  function touchMotion() {
    const dx = Math.trunc(touch.dx), dy = Math.trunc(touch.dy);
    if (!dx && !dy) return;
    touch.dx -= dx;
    touch.dy -= dy;
    current.send(EVENT.motion, dx, dy);
  }

  function touchNow() {
    touch.queued = false;
    if (!running()) {
      touch.button = -1;
      return;
    }
    if (touch.points.size) {
      if (touch.button < 0 && !locked) current.send(EVENT.captured, 1);
      const two = touch.points.size >= 2 || touch.barrel;
      touchButton(Math.max(touch.button, two ? 1 : 0));
      touchMotion();
    } else if (touch.button >= 0) {
      touchMotion();
      touchButton(-1);
      touch.dx = touch.dy = 0;
      if (!locked) current.send(EVENT.captured, 0);
    }
  }

  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'mouse') return;
    e.preventDefault();  // no mouse events follow: the touch is not a click
    canvas.focus();
    if (!running()) {
      if (current && current.state === 'ended' && !touch.points.size) start();
      return;
    }
    if (current.program !== 'stereon') return;
    canvas.setPointerCapture(e.pointerId);
    touchMoved();
    touch.points.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (e.pointerType === 'pen') touch.barrel = (e.buttons & 2) !== 0;
    touchAnchor();
    touchLater();
  });
  canvas.addEventListener('pointermove', (e) => {
    const point = touch.points.get(e.pointerId);
    if (!point) return;
    point.x = e.clientX;
    point.y = e.clientY;
    if (e.pointerType === 'pen') touch.barrel = touch.barrel || (e.buttons & 2) !== 0;
    touchMoved();
    touchLater();
  });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (e) => {
      const point = touch.points.get(e.pointerId);
      if (!point) return;
      point.x = e.clientX;
      point.y = e.clientY;
      touchMoved();
      touch.points.delete(e.pointerId);
      if (!touch.points.size) touch.barrel = false;
      touchAnchor();
      touchLater();
    });
  }

  // --- Keys --------------------------------------------------------------------------------

  // The page's own keys, the window's: chords a person does not press to end a program, and
  // never the program's. Other keys typed with Ctrl, Alt or Meta, and the function keys, stay
  // the browser's.
  const ctrlAlt = (e, key) => e.ctrlKey && e.altKey && !e.metaKey && e.key.toLowerCase() === key;
  const PAGE_KEYS = [
    { keys: 'Alt+Enter', does: 'full screen, or back',
      is: (e) => e.altKey && !e.ctrlKey && e.key === 'Enter', act: () => toggleFullscreen() },
    { keys: 'Ctrl+Alt+H', does: 'this help, or away', is: (e) => ctrlAlt(e, 'h'),
      act: () => toggleHelp() },
    { keys: 'Ctrl+Alt+S', does: 'saves the view as the Save list chooses (PNG, MPO, GIF, APNG)',
      is: (e) => ctrlAlt(e, 's'), act: () => savePicture() },
    { keys: 'Ctrl+Alt+E', does: 'swaps the eyes in every view but the screen, or back',
      is: (e) => ctrlAlt(e, 'e'), act: () => setSwap(settings.swap !== '1') },
    // PageDown and PageUp too, as in the window, for desktops that keep Ctrl+Alt and the arrows
    // for their workspaces.
    { keys: 'Ctrl+Alt+Right, Ctrl+Alt+Left (or PageDown, PageUp)',
      does: 'the next view, the one before',
      is: (e) => ['arrowright', 'arrowleft', 'pagedown', 'pageup'].some((k) => ctrlAlt(e, k)),
      act: (e) => stepView(e.key === 'ArrowRight' || e.key === 'PageDown' ? 1 : -1) },
  ];
  document.addEventListener('keydown', (e) => {
    const pageKey = PAGE_KEYS.find((k) => k.is(e));
    if (!pageKey) return;
    e.preventDefault();
    pageKey.act(e);
  });

  // Keys without a character enter the buffer as on a PC: a 0, then the key's scan code.
  const SCAN_CODES = {
    ArrowUp: 0x48, ArrowDown: 0x50, ArrowLeft: 0x4B, ArrowRight: 0x4D, Home: 0x47, End: 0x4F,
    PageUp: 0x49, PageDown: 0x51, Insert: 0x52, Delete: 0x53,
  };
  const CONTROL_KEYS = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  function keyCodes(e) {
    // The browser's own shortcuts and its function keys stay the browser's.
    if (e.ctrlKey || e.altKey || e.metaKey) return null;
    if (e.key in CONTROL_KEYS) return [CONTROL_KEYS[e.key]];
    if (e.key in SCAN_CODES) return [0, SCAN_CODES[e.key]];
    const chars = [...e.key];
    if (chars.length !== 1) return null;  // Shift, F5 and the like
    // A character outside ASCII has no code in the program's character set; it still counts
    // as one key press.
    const code = chars[0].codePointAt(0);
    return [code < 128 ? code : 63];
  }
  canvas.addEventListener('keydown', (e) => {
    const codes = keyCodes(e);
    if (!codes || !running()) return;
    e.preventDefault();
    for (const code of codes) current.send(EVENT.key, code);
  });

  // --- Full screen, help and saving --------------------------------------------------------

  // The picture and what lies over it fill the screen; the canvas is drawn again at its new
  // size by the same rule.
  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    const asked = stage.requestFullscreen ? stage.requestFullscreen() : null;
    if (asked && asked.catch) asked.catch(() => {
      statusLine.textContent = 'This browser did not let the page fill the screen.';
    });
  }
  document.addEventListener('fullscreenchange', () => {
    $('fullscreen').textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    draw();
  });

  function toggleHelp() {
    helpPanel.hidden = !helpPanel.hidden;
    if (helpPanel.hidden) canvas.focus();
    else helpPanel.focus();
  }
  // Esc closes the help while it has the focus; the picture's keys stay the program's.
  helpPanel.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    toggleHelp();
  });

  function fillHelpKeys() {
    const list = $('help-keys');
    for (const key of PAGE_KEYS) {
      const row = document.createElement('tr');
      for (const text of [key.keys, key.does]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.appendChild(cell);
      }
      list.appendChild(row);
    }
  }

  // What a saved file shows: the program, the model or picture, the draw mode and the view (or
  // what the file holds: a pair's file holds the eyes whatever the view).
  function saveName(view, ending) {
    const name = settings.program === 'pictor'
        ? 'pictor-' + settings.picture
        : 'stereon-' + settings.model.replace(/\.sim$/i, '') + '-' + settings.mode +
          (view ? '-' + view : '');
    return name.replace(/[^A-Za-z0-9._-]+/g, '_') + ending;
  }

  const SAVE_TYPES = { mpo: 'image/mpo', gif: 'image/gif', apng: 'image/apng' };

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    statusLine.textContent = 'Saved ' + name + '.';
  }

  // The picture of the view as a file of it holds it, as the native --snapshot-view writes it:
  // the screen as drawn one pixel per pixel, every other view with square pixels, scaled by the
  // window's rule (page_scaler.cpp). A canvas of it, and its size.
  function filePicture() {
    const asIs = { canvas: source, context: sourceContext, width: shown.width,
                   height: shown.height };
    if (shown.asDrawn || !scaler) return asIs;
    const size = new Int32Array(scaler.HEAPU8.buffer,
                                scaler._scaler_square(shown.aspectW, shown.aspectH), 2);
    const width = size[0], height = size[1];
    if (width === shown.width && height === shown.height) return asIs;
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.putImageData(scaledImage(width, height), 0, 0);
    return { canvas, context, width, height };
  }

  // The view in the format the Save list chooses: a PNG of the picture as a file of it holds
  // it (filePicture); the program's own MPO of the two eyes or animation of the wiggle view,
  // byte for byte the native --snapshot-view's.
  function savePicture() {
    if (!shown) {
      statusLine.textContent = 'There is no picture to save yet.';
      return;
    }
    const format = settings.program === 'pictor' ? 'png' : controls.saveAs.value;
    if (format === 'png') {
      filePicture().canvas.toBlob((blob) => download(blob, saveName(settings.view, '.png')),
                                  'image/png');
      return;
    }
    if (!running()) {
      statusLine.textContent = 'The ' + format.toUpperCase() + ' is made by the running ' +
                               'program: click the picture to start it again.';
      return;
    }
    current.saving.push(format);
    current.send(EVENT.save, SAVE_FORMATS.indexOf(format));
  }

  // The eyes exchanged or not, at once in the running program, and for the runs that follow.
  function setSwap(on) {
    if (settings.program !== 'stereon') return;
    settings.swap = on ? '1' : '0';
    controls.swap.checked = on;
    reflectInUrl();
    if (running()) current.send(EVENT.swapEyes, on ? 1 : 0);
  }

  // --- The page's controls -----------------------------------------------------------------

  function restartOn(name, read) {
    controls[name].addEventListener('change', () => {
      settings[name] = read();
      start();
    });
  }
  restartOn('program', () => controls.program.value);
  restartOn('model', () => controls.model.value);
  restartOn('picture', () => controls.picture.value);
  restartOn('mode', () => controls.mode.value);
  restartOn('eyesep', () => controls.eyesep.value.trim());
  restartOn('convergence', () => controls.convergence.value.trim());
  restartOn('anaglyph', () => controls.anaglyph.value);
  restartOn('framing', () => controls.framing.value);
  restartOn('glasses', () => controls.glasses.value);
  controls.swap.addEventListener('change', () => setSwap(controls.swap.checked));
  controls.view.addEventListener('change', () => {
    settings.view = controls.view.value;
    reflectInUrl();
    const index = VIEWS.indexOf(settings.view);
    if (running() && index >= 0) current.send(EVENT.view, index);
    draw();
  });
  controls.pair.addEventListener('input', () => setPairSteps(Number(controls.pair.value)));
  // A mesh's treatment: kept for every mesh opened after, and the mesh on show is converted
  // again with it.
  for (const name of ['up', 'simplify', 'shade']) {
    controls[name].addEventListener('change', () => {
      const c = controls[name];
      settings[name] = c.type === 'checkbox' ? (c.checked ? '1' : '0') : c.value;
      reflectInUrl();
      if (lastMesh && settings.program === 'stereon' && settings.model === lastMesh.model)
        openMesh(lastMesh.files, lastMesh.mesh);
    });
  }
  controls.open.addEventListener('change', () => {
    openFiles(controls.open.files);
    controls.open.value = '';
  });
  $('fullscreen').addEventListener('click', () => toggleFullscreen());
  $('save').addEventListener('click', () => savePicture());
  $('help-button').addEventListener('click', () => toggleHelp());
  $('help-close').addEventListener('click', () => toggleHelp());

  // --- Files from the visitor's disk: the file picker and drag and drop --------------------

  function extension(name) {
    const dot = name.lastIndexOf('.');
    return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
  }

  function stem(name) {
    const dot = name.lastIndexOf('.');
    return dot <= 0 ? name : name.slice(0, dot);
  }

  // One run of a converter (simconv, rawconv) on the visitor's files: the files it made, or
  // null once its message is on the page.
  async function convert(tool, args, files, outputs) {
    statusLine.textContent = 'Converting ' + args[args.length - 2] + ' with ' + tool + '…';
    let create;
    try {
      create = await loadProgram(tool);
    } catch (error) {
      showMessage(files[0].name + ': this page was built without ' + tool + '; convert the ' +
                  'file with ' + tool + ' on your machine and open the result.', true);
      return null;
    }
    const said = [];
    const outcome = await new Promise((resolve) => {
      let instance = null;
      create({
        arguments: args,
        print: (line) => said.push(line),
        printErr: (line) => said.push(line),
        stdin: () => null,
        onRuntimeInitialized() {
          instance = this;
          this.FS.mkdir('/work');
          this.FS.chdir('/work');
          for (const file of files) this.FS.writeFile(file.name, file.data);
        },
        onExit: (status) => {
          if (status !== 0) resolve(null);
          // The converter writes its files readable to the visitor alone, as a temporary
          // file renamed into place; the page reads them as that visitor.
          else resolve(outputs.map((name) => {
            instance.FS.chmod('/work/' + name, 0o644);
            return instance.FS.readFile('/work/' + name);
          }));
        },
        onAbort: (what) => {
          said.push(tool + ' stopped: ' + what);
          resolve(null);
        },
      }).catch((error) => {
        said.push(String(error.message || error));
        resolve(null);
      });
    });
    if (!outcome) {
      showMessage(said.join('\n').trim() || tool + ' failed', true);
      statusLine.textContent = tool + ' could not convert ' + args[args.length - 2] + '.';
    }
    return outcome;
  }

  // simconv's options for a mesh, as the controls have them (the up axis one of its choices).
  // Each file name given to a converter is the visitor's file's own, made safe (see
  // openFiles), never an option.
  function meshOptions() {
    const args = ['--up', settings.up];
    if (settings.simplify === '1') args.push('--simplify');
    if (settings.shade === '1') args.push('--shade');
    return args;
  }

  // The mesh among the files, converted with the files beside it (an OBJ file's materials).
  async function openMesh(files, mesh) {
    const model = stem(mesh.name) + '.sim';
    lastMesh = { files, mesh, model };
    const made = await convert('simconv', meshOptions().concat([mesh.name, model]), files,
                               [model]);
    if (!made) return;
    opened.set(model, made[0]);
    showOpened('stereon', model);
  }

  // A file the visitor opened, shown by its program.
  function showOpened(program, name) {
    const { kind } = SHOWN_FILE[program];
    settings.program = program;
    settings[kind] = name;
    controls.program.value = program;
    addOpened(controls[kind], name);
    start();
  }

  async function openFiles(list) {
    // A file's name as the page keeps it: no folders, and never starting with '-', so that a
    // program reads it as a file name.
    const files = await Promise.all([...list].map(async (file) => ({
      name: file.name.replace(/[\/\\]/g, '_').replace(/^-/, '_'),
      data: new Uint8Array(await file.arrayBuffer()),
    })));
    const of = (...kinds) => files.filter((f) => kinds.includes(extension(f.name)));
    const models = of('sim'), raws = of('raw'), tables = of('clt');
    if (models.length) {
      opened.set(models[0].name, models[0].data);
      showOpened('stereon', models[0].name);
      return;
    }
    if (raws.length || tables.length) {
      const base = (f) => stem(f.name);
      const raw = raws.find((r) => tables.some((t) => base(t) === base(r)));
      if (!raw) {
        showMessage('pictor shows a picture NAME.raw with its colour table NAME.clt: open ' +
                    'both files together.', true);
        return;
      }
      const table = tables.find((t) => base(t) === base(raw));
      opened.set(raw.name, raw.data);
      opened.set(table.name, table.data);
      showOpened('pictor', base(raw));
      return;
    }
    const meshes = of('obj', 'ply', 'stl', 'off');
    if (meshes.length) {
      await openMesh(files, meshes[0]);
      return;
    }
    const pictures = of('png');
    if (pictures.length) {
      const picture = pictures[0], base = stem(picture.name);
      const made = await convert('rawconv', ['to-raw', picture.name, base], files,
                                 [base + '.raw', base + '.clt']);
      if (!made) return;
      opened.set(base + '.raw', made[0]);
      opened.set(base + '.clt', made[1]);
      showOpened('pictor', base);
      return;
    }
    if (files.length)
      showMessage(files[0].name + ': stereon opens models (.sim) and meshes (.obj, .ply, .stl, ' +
                  '.off); pictor opens a picture (.raw) with its colour table (.clt), or a PNG.',
                  true);
  }

  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) document.body.classList.remove('dropping');
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer && e.dataTransfer.files.length) openFiles(e.dataTransfer.files);
  });

  // --- For tests and for pages that embed this one ------------------------------------------

  window.stereonPage = {
    get state() { return current ? current.state : 'none'; },
    get presents() { return current ? current.presents : 0; },
    get status() { return current ? current.status : null; },
    get view() { return settings.view; },
    get swapped() { return settings.swap === '1'; },
    get scaled() { return !!scaler; },
    // Whether the page may sound yet (after the visitor's first click or key), and how the
    // speaker's pitch changed.
    get sound() { return { unlocked: !!speaker.context, asked: speaker.asked }; },
    message() { return messageBox.hidden ? '' : messageBox.textContent; },
    // The picture as last presented, as a file of it holds it (filePicture): width, height and
    // RGB bytes (base64).
    picture() {
      if (!shown) return null;
      const file = filePicture();
      return { width: file.width, height: file.height, rgb: rgbOf(file.context, file) };
    },
    // The picture as last presented, one pixel per pixel, as the canvas scales it.
    presented() {
      if (!shown) return null;
      return { width: shown.width, height: shown.height, rgb: rgbOf(sourceContext, shown) };
    },
    // What the canvas shows, in canvas pixels: its size and RGB bytes (base64).
    canvas() {
      return { width: canvas.width, height: canvas.height,
               rgb: rgbOf(context, { width: canvas.width, height: canvas.height }) };
    },
  };

  function rgbOf(from, size) {
    const rgba = from.getImageData(0, 0, size.width, size.height).data;
    let binary = '';
    for (let i = 0; i < rgba.length; i += 4)
      binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(binary);
  }

  // --- Start -------------------------------------------------------------------------------

  document.body.classList.toggle('bare', settings.ui === '0');
  for (const name of ['program', 'mode', 'eyesep', 'convergence', 'up', 'anaglyph', 'glasses',
                      'framing'])
    controls[name].value = settings[name];
  controls.swap.checked = settings.swap === '1';
  controls.simplify.checked = settings.simplify === '1';
  controls.shade.checked = settings.shade === '1';
  controls.pair.min = String(PAIR_LEAST_STEPS);
  controls.pair.max = String(PAIR_MOST_STEPS);
  setPairSteps(pairSteps(settings.pair));
  controls.view.value = settings.view;
  fillList(controls.model, [settings.model], settings.model);
  fillList(controls.picture, [settings.picture], settings.picture);
  fillHelpKeys();
  start();
})();

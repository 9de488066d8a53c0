// The page around the programs: starts a run of stereon or pictor (each run a fresh instance of
// the program's WebAssembly), hands it the page's mouse, keys and sound, shows what it presents,
// and lets the visitor choose a model, a picture, the draw mode, the view and the eye separation.
// The program's side of every call is platform/host/web/page_host.cpp and page_host.js.
'use strict';

(function () {
  // What the page sends to the program (page_host.cpp has the same numbers).
  const EVENT = { motion: 1, button: 2, key: 3, viewStep: 4, view: 5, captured: 6 };
  const MODES = ['points', 'edges', 'faces'];
  // Eyes look parallel only at pictures whose centres are no farther apart than the eyes
  // themselves; 6 cm suits nearly every adult. A CSS inch is 96 pixels.
  const PARALLEL_CENTRES_CSS_PX = 6 / 2.54 * 96;
  const VOLUME = 0.12;  // a beep, not a blast

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  const messageBox = $('message');
  const statusLine = $('status');
  const controls = {
    program: $('program'), model: $('model'), mode: $('mode'), view: $('view'),
    eyesep: $('eyesep'), picture: $('picture'), open: $('open'),
  };
  // The views by their numbers in the program: the View list's options, in the program's order
  // (a test holds the list to the host's).
  const VIEWS = Array.from(controls.view.options, (option) => option.value);

  // --- What to run -------------------------------------------------------------------------

  const query = new URLSearchParams(location.search);
  const settings = {
    program: query.get('program') === 'pictor' ? 'pictor' : 'stereon',
    model: query.get('model') || 'shuttle.sim',
    mode: MODES.includes(query.get('mode')) ? query.get('mode') : 'edges',
    view: VIEWS.includes(query.get('view')) ? query.get('view') : 'screen',
    // Empty: the program's own (auto in the views), shown in the box once it has chosen.
    eyesep: query.get('eyesep') || '',
    picture: query.get('picture') || 'coffee',
    ui: query.get('ui') !== '0',
    // An input script from this page's own site, for the first run only (tests, demos).
    input: query.get('input'),
  };
  // Files the visitor opened, by name, kept for the runs that follow (a new draw mode, say).
  const opened = new Map();

  function programArguments() {
    if (settings.program === 'pictor') return [settings.picture];
    // Without a separation the program's own default: 6.2 for the screen, auto in the views.
    const eyesep = settings.eyesep ? ['--eye-separation', settings.eyesep] : [];
    return ['--mode', settings.mode, ...eyesep, '--view', settings.view, settings.model];
  }

  function reflectInUrl() {
    const q = new URLSearchParams();
    if (settings.program === 'pictor') {
      q.set('program', 'pictor');
      if (settings.picture !== 'coffee' && !opened.has(settings.picture + '.raw'))
        q.set('picture', settings.picture);
    } else {
      if (settings.model !== 'shuttle.sim' && !opened.has(settings.model))
        q.set('model', settings.model);
      if (settings.mode !== 'edges') q.set('mode', settings.mode);
      if (settings.view !== 'screen') q.set('view', settings.view);
      if (settings.eyesep) q.set('eyesep', settings.eyesep);
    }
    if (!settings.ui) q.set('ui', '0');
    const search = q.toString();
    history.replaceState(null, '', search ? '?' + search : location.pathname);
  }

  // --- The programs and the packed files ---------------------------------------------------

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
    if (!settings.input) return Promise.resolve(null);
    const url = new URL(settings.input, location.href);
    // Only the page's own site: the page fetches nothing from anywhere else.
    if (url.origin !== location.origin) return Promise.reject(new Error(
        settings.input + ': an input script must come from this page\'s own site'));
    if (!fetchedInput) {
      fetchedInput = fetch(url).then((response) => {
        if (!response.ok) throw new Error(settings.input + ': ' + response.status + ' ' +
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
  for (const type of ['pointerdown', 'keydown'])
    window.addEventListener(type, () => speaker.unlock(), { capture: true });

  // --- Showing the picture -----------------------------------------------------------------

  const source = document.createElement('canvas');  // the picture, one pixel per pixel
  // The page reads the picture back only when asked (tests); kept in memory for that.
  const sourceContext = source.getContext('2d', { willReadFrequently: true });
  const scaled = document.createElement('canvas');  // the picture at a whole multiple
  const scaledContext = scaled.getContext('2d');
  let shown = null;  // {width, height, aspectW, aspectH, pairSpacing}

  function setPicture(rgba, width, height, aspectW, aspectH, pairSpacing) {
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
    }
    sourceContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    shown = { width, height, aspectW, aspectH, pairSpacing };
    draw();
  }

  // The largest rectangle of the picture's shape centred in the canvas; the screen is shown at
  // 4:3, as on the monitors the 640x350 mode was made for.
  function pictureRect(outW, outH, aw, ah) {
    let w = outW, h = Math.floor(outW * ah / aw);
    if (outW * ah > outH * aw) {
      h = outH;
      w = Math.floor(outH * aw / ah);
    }
    return { x: Math.floor((outW - w) / 2), y: Math.floor((outH - h) / 2), w, h };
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
    if (!shown) return;
    const { width, height } = shown;
    const dest = pictureRect(outW, outH, shown.aspectW, shown.aspectH);
    // A pair is kept small enough that its two copies of a point without parallax stand 6 cm
    // apart.
    if ((settings.view === 'parallel' || settings.view === 'cross') && shown.pairSpacing > 0) {
      const most = PARALLEL_CENTRES_CSS_PX * ratio;
      const apart = shown.pairSpacing * dest.w / width;
      if (apart > most) {
        const w = Math.floor(dest.w * most / apart), h = Math.floor(dest.h * most / apart);
        dest.x += Math.floor((dest.w - w) / 2);
        dest.y += Math.floor((dest.h - h) / 2);
        dest.w = w;
        dest.h = h;
      }
    }
    // Sharp scaling: whole pixels first, then a smooth stretch of what is left.
    const k = Math.max(1, Math.min(Math.floor(dest.w / width), Math.floor(dest.h / height)));
    if (k * width === dest.w && k * height === dest.h) {
      context.imageSmoothingEnabled = false;
      context.drawImage(source, dest.x, dest.y, dest.w, dest.h);
      return;
    }
    if (scaled.width !== k * width || scaled.height !== k * height) {
      scaled.width = k * width;
      scaled.height = k * height;
    }
    scaledContext.imageSmoothingEnabled = false;
    scaledContext.drawImage(source, 0, 0, scaled.width, scaled.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(scaled, dest.x, dest.y, dest.w, dest.h);
  }
  new ResizeObserver(draw).observe(canvas);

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
    present(rgba, width, height, aspectW, aspectH, pairSpacing) {
      this.presents++;
      setPicture(rgba, width, height, aspectW, aspectH, pairSpacing);
    }
    tone(hz) { speaker.tone(hz); }
    viewShown(name, stereo, separation) {
      if (!stereo) return;
      // The separation in use, whether given or chosen.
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
    const run = new Run(settings.program, programArguments());
    current = run;
    document.body.classList.toggle('pictor', run.program === 'pictor');
    document.body.classList.toggle('stereon', run.program === 'stereon');
    showMessage('');
    statusLine.textContent = 'Starting ' + run.program + '…';
    reflectInUrl();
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
    settings.input = null;  // a script drives the first run only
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
        listShipped(FS);
        FS.chdir('/stereon');
        for (const [name, data] of opened) FS.writeFile('/stereon/' + name, data);
        if (input) {
          FS.mkdir('/input');
          FS.writeFile('/input/' + input.name, input.data);
        }
        run.state = 'running';
        if (current === run) statusLine.textContent = hint();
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
    return 'Click the picture to steer the model with the mouse; the wheel changes the view; ' +
           'any key ends stereon.';
  }

  // The shipped models and pictures, as the packed file system has them, fill the lists once.
  let listed = false;
  function listShipped(FS) {
    if (listed) return;
    listed = true;
    const names = FS.readdir('/stereon').sort();
    fillList(controls.model, names.filter((n) => n.endsWith('.sim')), settings.model);
    fillList(controls.picture,
             names.filter((n) => n.endsWith('.raw') && names.includes(n.slice(0, -4) + '.clt'))
                 .map((n) => n.slice(0, -4)),
             settings.picture);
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

  // --- The visitor's input -----------------------------------------------------------------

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
    // Rolling the wheel toward oneself goes on to the next view.
    if (running() && e.deltaY !== 0) current.send(EVENT.viewStep, e.deltaY > 0 ? 1 : -1);
  }, { passive: false });
  document.addEventListener('pointerlockchange', () => {
    locked = document.pointerLockElement === canvas && running();
    if (current) current.send(EVENT.captured, locked ? 1 : 0);
    statusLine.textContent = hint();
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

  // --- The page's controls -----------------------------------------------------------------

  controls.program.addEventListener('change', () => {
    settings.program = controls.program.value;
    start();
  });
  controls.model.addEventListener('change', () => {
    settings.model = controls.model.value;
    start();
  });
  controls.picture.addEventListener('change', () => {
    settings.picture = controls.picture.value;
    start();
  });
  controls.mode.addEventListener('change', () => {
    settings.mode = controls.mode.value;
    start();
  });
  controls.eyesep.addEventListener('change', () => {
    settings.eyesep = controls.eyesep.value.trim();
    start();
  });
  controls.view.addEventListener('change', () => {
    settings.view = controls.view.value;
    reflectInUrl();
    if (running()) current.send(EVENT.view, VIEWS.indexOf(settings.view));
    draw();
  });
  controls.open.addEventListener('change', () => {
    openFiles(controls.open.files);
    controls.open.value = '';
  });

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

  async function openFiles(list) {
    const files = await Promise.all([...list].map(async (file) => ({
      name: file.name.replace(/[\/\\]/g, '_'),
      data: new Uint8Array(await file.arrayBuffer()),
    })));
    const of = (...kinds) => files.filter((f) => kinds.includes(extension(f.name)));
    const models = of('sim'), raws = of('raw'), tables = of('clt');
    if (models.length) {
      opened.set(models[0].name, models[0].data);
      settings.program = 'stereon';
      settings.model = models[0].name;
      controls.program.value = 'stereon';
      addOpened(controls.model, settings.model);
      start();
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
      settings.program = 'pictor';
      settings.picture = base(raw);
      controls.program.value = 'pictor';
      addOpened(controls.picture, settings.picture);
      start();
      return;
    }
    const meshes = of('obj', 'ply', 'stl', 'off'), pictures = of('png');
    if (meshes.length) {
      // Merged just enough to fit the viewer's store, and shaded where the file gives no
      // colours, so that any mesh shows and its shape reads in the faces mode.
      const mesh = meshes[0], model = stem(mesh.name) + '.sim';
      const made = await convert('simconv', ['--simplify', '--shade', mesh.name, model], files,
                                 [model]);
      if (!made) return;
      opened.set(model, made[0]);
      settings.program = 'stereon';
      settings.model = model;
      controls.program.value = 'stereon';
      addOpened(controls.model, model);
      start();
      return;
    }
    if (pictures.length) {
      const picture = pictures[0], base = stem(picture.name);
      const made = await convert('rawconv', ['to-raw', picture.name, base], files,
                                 [base + '.raw', base + '.clt']);
      if (!made) return;
      opened.set(base + '.raw', made[0]);
      opened.set(base + '.clt', made[1]);
      settings.program = 'pictor';
      settings.picture = base;
      controls.program.value = 'pictor';
      addOpened(controls.picture, base);
      start();
      return;
    }
    if (files.length)
      showMessage(files[0].name + ': stereon opens models (.sim); pictor opens a picture ' +
                  '(.raw) with its colour table (.clt).', true);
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
    // Whether the page may sound yet (after the visitor's first click or key), and how the
    // speaker's pitch changed.
    get sound() { return { unlocked: !!speaker.context, asked: speaker.asked }; },
    message() { return messageBox.hidden ? '' : messageBox.textContent; },
    // The picture as last presented, one pixel per pixel: width, height and RGB bytes (base64).
    picture() {
      if (!shown) return null;
      const rgba = sourceContext.getImageData(0, 0, shown.width, shown.height).data;
      let binary = '';
      for (let i = 0; i < rgba.length; i += 4)
        binary += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
      return { width: shown.width, height: shown.height, rgb: btoa(binary) };
    },
  };

  // --- Start -------------------------------------------------------------------------------

  document.body.classList.toggle('bare', !settings.ui);
  controls.program.value = settings.program;
  controls.mode.value = settings.mode;
  controls.view.value = settings.view;
  controls.eyesep.value = settings.eyesep;
  fillList(controls.model, [settings.model], settings.model);
  fillList(controls.picture, [settings.picture], settings.picture);
  start();
})();

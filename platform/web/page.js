// The page's side of the browser's platform layer (window_web.cpp, printer_web.cpp,
// files_web.cpp): the nine data files fetched from beside the page before the program starts,
// the canvas at the largest whole scale that fits, pointer, touch and keys turned into the
// program's input, the console once graphics is left, downloads and the print view.
Module.kvelan = (function () {
  const dataFiles = [@KVELAN_DATA_FILES@];
  const screen = document.getElementById('screen');
  const context = screen.getContext('2d', {alpha: false});
  const image = context.createImageData(640, 480);
  const consoleBox = document.getElementById('console');
  const measure = document.createElement('canvas').getContext('2d');
  // What the page has done, for whoever watches it: frames shown, the time of the first one, the
  // program's waits for input begun and whether it is in one, the print dialogs asked for and its
  // exit code.
  const status = window.kvelanPage = {frames: 0, firstFrameMs: null, inputWaits: 0,
                                      waiting: false, prints: 0, exitCode: null};
  let running = false;
  let wake = null;  // ends the sleep that input may end

  // Whole device pixels per screen pixel; smaller than the screen, it shrinks keeping its shape.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(window.innerWidth * ratio / 640, window.innerHeight * ratio / 480);
    const scale = fit >= 1 ? Math.floor(fit) : fit;
    screen.style.width = 640 * scale / ratio + 'px';
    screen.style.height = 480 * scale / ratio + 'px';
  }

  function inputArrived() {
    if (wake) wake();
  }

  function at(event) {
    const box = screen.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) * 640 / box.width),
            Math.floor((event.clientY - box.top) * 480 / box.height)];
  }

  // A mouse's buttons 0, 1, 2 are the driver's left, middle and right; a touch or a pen is the left.
  const buttonBits = [1, 4, 2];

  function pointer(event, down) {
    if (!running) return;
    event.preventDefault();
    const [x, y] = at(event);
    Module._KvelanPointerMoved(x, y);
    if (down !== undefined) {
      const bit = buttonBits[event.button] || 0;
      if (bit) Module._KvelanButton(bit, down ? 1 : 0);
    }
    inputArrived();
  }

  screen.addEventListener('pointerdown', event => {
    screen.setPointerCapture(event.pointerId);
    pointer(event, true);
  });
  screen.addEventListener('pointermove', event => pointer(event));
  screen.addEventListener('pointerup', event => pointer(event, false));
  screen.addEventListener('contextmenu', event => event.preventDefault());
  // A touch the browser took over, or the page losing the focus: no release would come.
  function releaseAll() {
    if (!running) return;
    Module._KvelanButtonsLost();
    inputArrived();
  }
  screen.addEventListener('pointercancel', releaseAll);
  window.addEventListener('blur', releaseAll);
  window.addEventListener('resize', layout);

  // PC scan codes of the keys without a character.
  const scanCodes = {ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
                     PageUp: 73, PageDown: 81, Insert: 82, Delete: 83, F11: 133, F12: 134};
  for (let n = 1; n <= 10; ++n) scanCodes['F' + n] = 58 + n;
  const controlCodes = {Escape: 27, Enter: 13, Backspace: 8, Tab: 9};

  window.addEventListener('keydown', event => {
    if (!running || event.metaKey) return;
    if (event.key === 'Enter' && event.altKey) {  // the platform's own key
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen();
    } else if (event.ctrlKey && /^[a-zA-Z]$/.test(event.key)) {
      Module._KvelanKey(event.key.toLowerCase().charCodeAt(0) - 96, 0);
      inputArrived();
      return;  // the browser's own shortcuts stay
    } else if (event.key in controlCodes) {
      Module._KvelanKey(controlCodes[event.key], 0);
    } else if (event.key in scanCodes) {
      Module._KvelanKey(-1, scanCodes[event.key]);
    } else if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey) {
      Module._KvelanCharacter(event.key.codePointAt(0));
    } else {
      return;
    }
    event.preventDefault();
    inputArrived();
  });

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // Each file the site has goes into the program's folder; a missing one stays missing, and the
  // program says so as it does on the desktop.
  Module.preRun = [function () {
    addRunDependency('kvelan-data');
    Promise.all(dataFiles.map(name => fetch(name, {cache: 'no-cache'})
        .then(response => response.ok ? response.arrayBuffer() : null)
        .catch(() => null)))
      .then(contents => {
        contents.forEach((bytes, i) => {
          if (bytes) FS.writeFile(dataFiles[i], new Uint8Array(bytes));
        });
        removeRunDependency('kvelan-data');
      });
  }];
  Module.onRuntimeInitialized = function () { running = true; };
  // A page opened from disk (which may not fetch its files), or a browser without WebAssembly,
  // cannot start the program.
  function cannotStart(what) {
    running = false;
    screen.hidden = true;
    consoleBox.textContent += 'Kvelan could not start: ' + what +
        (location.protocol === 'file:' ? '; the page must come from a web server' : '') + '\n';
    consoleBox.hidden = false;
  }
  Module.onAbort = cannotStart;
  if (location.protocol === 'file:') cannotStart('opened from disk');
  Module.print = line => console.log(line);
  Module.printErr = line => console.error(line);
  layout();

  return {
    showFrame(rgba) {
      image.data.set(HEAPU8.subarray(rgba, rgba + 640 * 480 * 4));
      context.putImageData(image, 0, 0);
      if (status.frames++ === 0) status.firstFrameMs = performance.now();
    },
    enterGraphics() {
      consoleBox.hidden = true;
      screen.hidden = false;
      layout();
    },
    leaveGraphics() {
      screen.hidden = true;
    },
    consoleLine(text) {
      consoleBox.textContent += text + '\n';
      consoleBox.hidden = false;
    },
    exited(code) {
      running = false;
      status.exitCode = code;
    },
    // At most `ms` (without end when negative); the next input ends it when `wakeOnInput`.
    sleep(ms, wakeOnInput) {
      return new Promise(resolve => {
        const done = () => {
          clearTimeout(timer);
          if (wake === done) {
            wake = null;
            status.waiting = false;
          }
          resolve();
        };
        const timer = ms >= 0 ? setTimeout(done, ms) : undefined;
        if (wakeOnInput) {
          wake = done;
          status.waiting = true;
          ++status.inputWaits;
        }
      });
    },
    offerFile(name) {
      download(name, FS.readFile(name));
    },
    download: download,
    print(bytes) {
      const old = document.getElementById('print-view');
      if (old) old.remove();
      const frame = document.createElement('iframe');
      frame.id = 'print-view';
      frame.title = 'Kvelan';
      frame.addEventListener('load', () => {
        ++status.prints;
        frame.contentWindow.print();
      }, {once: true});
      frame.srcdoc = new TextDecoder().decode(bytes);
      document.body.appendChild(frame);
    },
    textWidth(text, size) {
      measure.font = size + 'px "DejaVu Sans", sans-serif';
      return measure.measureText(text).width;
    },
  };
})();

// The page's side of the web backend: the canvas, the waits that hand the browser its turn
// (Asyncify), the cursor, and Web Audio pulling the game's mixer. Linked with --js-library.
mergeInto(LibraryManager.library, {
  $ZandorPage__deps: ['$Asyncify'],
  $ZandorPage: {
    width: 640,
    height: 480,
    sampleRate: 22050,
    canvas: null,
    context: null,
    image: null,
    imageAt: 0,
    imageBuffer: null,
    inputWaiter: null,
    turnMarked: false,
    audio: null,
    // Until the player's first click or key the game has not begun, which is not the page
    // being inactive.
    started: false,
    // What left the mixer for the audio output: blocks, samples, and samples that were not
    // silence. The page's tests read these; with Module.zandorCaptureAudio set, every sample is
    // kept too.
    stats: {blocks: 0, samples: 0, loud: 0, captured: null, sampleRate: 0},

    // Web Audio starts only from the player's own key or click; the first of them starts it.
    startAudio: function() {
      if (ZandorPage.audio !== null) {
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      try {
        var context;
        try {
          context = new Context({sampleRate: ZandorPage.sampleRate});
        } catch (e) {
          context = new Context();
        }
        var bufferSize = context.sampleRate > 30000 ? 2048 : 1024;
        var node = context.createScriptProcessor(bufferSize, 0, 1);
        // The game's samples are 22050 a second; another output rate takes the nearest one.
        var step = ZandorPage.sampleRate / context.sampleRate;
        var position = 0;
        node.onaudioprocess = function(event) {
          var out = event.outputBuffer.getChannelData(0);
          var needed = Math.max(1, Math.floor(position + out.length * step));
          var samples = ZandorPage.pullSamples(needed);
          for (var i = 0; i < out.length; ++i) {
            var index = Math.min(Math.floor(position + i * step), needed - 1);
            out[i] = (samples[index] - 128) / 128;
          }
          position = Math.max(0, position + out.length * step - needed);
        };
        node.connect(context.destination);
        context.resume();
        ZandorPage.audio = {context: context, node: node};
        ZandorPage.stats.sampleRate = context.sampleRate;
      } catch (e) {
        // Sound that cannot start leaves the game silent, as without a sound device.
        ZandorPage.audio = {context: null, node: null};
      }
    },

    // Sleeps the game's loop until the next frame, or a tenth of a second on a hidden page,
    // which paints no frames.
    sleepUntilFrame: function() {
      return Asyncify.handleSleep(function(wakeUp) {
        var woken = false;
        var wake = function() {
          if (!woken) {
            woken = true;
            wakeUp();
          }
        };
        requestAnimationFrame(wake);
        setTimeout(wake, 100);
      });
    },

    pullSamples: function(count) {
      var at = Module['_zandor_web_audio_pull'](count);
      var samples = HEAPU8.subarray(at, at + count);
      var stats = ZandorPage.stats;
      stats.blocks += 1;
      stats.samples += count;
      for (var i = 0; i < count; ++i) {
        if (samples[i] !== 128) {
          stats.loud += 1;
        }
      }
      if (Module['zandorCaptureAudio']) {
        if (stats.captured === null) {
          stats.captured = [];
        }
        stats.captured.push(Array.prototype.slice.call(samples));
      }
      return samples;
    }
  },

  zandor_page_start__deps: ['$ZandorPage'],
  zandor_page_start: function() {
    ZandorPage.canvas = Module['canvas'] || document.getElementById('canvas');
    ZandorPage.context = ZandorPage.canvas.getContext('2d', {alpha: false});
    Module['zandorAudio'] = ZandorPage.stats;
    // A browser may keep a context suspended until a gesture it counts; any later one resumes it.
    var gesture = function() {
      if (!ZandorPage.started) {
        return;
      }
      if (ZandorPage.audio === null && (window.AudioContext || window.webkitAudioContext)) {
        ZandorPage.startAudio();
      }
      var context = ZandorPage.audio && ZandorPage.audio.context;
      if (context && context.state === 'suspended') {
        context.resume();
      }
    };
    ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function(type) {
      window.addEventListener(type, gesture, true);
    });
    // The page's start layer calls this inside the player's first click, tap or key, which
    // browsers ask of a page that starts sound.
    Module['zandorStart'] = function() {
      if (ZandorPage.started) {
        return;
      }
      ZandorPage.started = true;
      if (window.AudioContext || window.webkitAudioContext) {
        ZandorPage.startAudio();
      }
      Module['_zandor_web_start']();
    };
  },

  zandor_page_show_frame__deps: ['$ZandorPage'],
  zandor_page_show_frame: function(rgba) {
    // The picture is read straight from the game's memory; a grown memory is a new buffer.
    if (ZandorPage.image === null || ZandorPage.imageAt !== rgba ||
        ZandorPage.imageBuffer !== HEAPU8.buffer) {
      var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, ZandorPage.width * ZandorPage.height * 4);
      ZandorPage.image = new ImageData(bytes, ZandorPage.width, ZandorPage.height);
      ZandorPage.imageAt = rgba;
      ZandorPage.imageBuffer = HEAPU8.buffer;
    }
    ZandorPage.context.putImageData(ZandorPage.image, 0, 0);
    if (!Module['zandorFirstPictureAt']) {
      Module['zandorFirstPictureAt'] = performance.now();
      if (Module['onFirstPicture']) {
        Module['onFirstPicture']();
      }
    }
  },

  zandor_page_wait_for_frame__deps: ['$ZandorPage'],
  zandor_page_wait_for_frame: function() {
    return ZandorPage.sleepUntilFrame();
  },

  // A pass of the game's loop that gave the browser no turn since the last one (a screen whose
  // tick never sleeps) waits for the next frame here, so that the page never stops answering
  // and such a screen runs at the display's pace. Any turn the browser had runs the microtask
  // that marks it.
  zandor_page_take_turn__deps: ['$ZandorPage', '$Asyncify'],
  zandor_page_take_turn: function() {
    // Coming back from its wait, the call is made again and must meet handleSleep.
    if (Asyncify.state === Asyncify.State.Normal && !ZandorPage.turnMarked) {
      ZandorPage.turnMarked = true;
      Promise.resolve().then(function() {
        ZandorPage.turnMarked = false;
      });
      return;
    }
    return ZandorPage.sleepUntilFrame();
  },

  zandor_page_wait_for_input__deps: ['$ZandorPage'],
  // Waits for input, or with a limit (ms above 0) at most that long.
  zandor_page_wait_for_input: function(limit) {
    return Asyncify.handleSleep(function(wakeUp) {
      var woken = false;
      var wake = function() {
        if (!woken) {
          woken = true;
          ZandorPage.inputWaiter = null;
          wakeUp();
        }
      };
      ZandorPage.inputWaiter = wake;
      if (limit > 0) {
        setTimeout(wake, limit);
      }
    });
  },

  // Called from the input callbacks, inside the game's code: the game goes on once they are
  // done.
  zandor_page_wake__deps: ['$ZandorPage'],
  zandor_page_wake: function() {
    var waiter = ZandorPage.inputWaiter;
    if (waiter !== null) {
      ZandorPage.inputWaiter = null;
      setTimeout(waiter, 0);
    }
  },

  zandor_page_active__deps: ['$ZandorPage'],
  zandor_page_active: function() {
    return !ZandorPage.started || (document.hasFocus() && !document.hidden);
  },

  zandor_page_set_cursor_shown__deps: ['$ZandorPage'],
  zandor_page_set_cursor_shown: function(shown) {
    var stage = ZandorPage.canvas.parentElement;
    stage.style.cursor = shown ? '' : 'none';
  },

  zandor_page_place_picture__deps: ['$ZandorPage'],
  zandor_page_place_picture: function(x, y, width, height) {
    var style = ZandorPage.canvas.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  zandor_page_web_audio_available: function() {
    return !!(window.AudioContext || window.webkitAudioContext);
  },

  zandor_page_ended: function(exitCode) {
    if (Module['onGameEnded']) {
      Module['onGameEnded'](exitCode);
    }
  }
});

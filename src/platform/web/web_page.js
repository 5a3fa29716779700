// The page's side of the web backend: the canvas, the waits that hand the browser its turn
// (Asyncify), the cursor, and Web Audio playing the game's mixer. Linked with --js-library.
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
    // A picture shown at no whole multiple of its size is drawn at the largest whole multiple
    // that fits, pixels kept square, into a canvas of that size, which the browser then scales
    // smoothly the rest of the way: sharp, and no uneven pixels. Of 1, it is scaled smoothly
    // alone. The source canvas holds the game's own 640x480 then.
    prescale: 0,
    source: null,
    inputWaiter: null,
    turnMarked: false,
    audio: null,
    // Samples a worklet block holds, at the output's rate.
    blockFrames: 256,
    marginSeconds: 0.03,
    watching: false,
    soundHeard: null,
    // Until the player's first click or key the game has not begun, which is not the page
    // being inactive.
    started: false,
    // What left the mixer for the audio output: blocks, samples, and samples that were not
    // silence. The page's tests read these; with Module.zandorCaptureAudio set, every sample is
    // kept too.
    stats: {blocks: 0, samples: 0, loud: 0, captured: null, sampleRate: 0, output: '', margin: 0,
             underruns: 0},

    // Web Audio starts only from the player's own key or click; the start layer's starts it. The
    // mixer's blocks go to an AudioWorklet where the browser has one (the page's
    // Module.zandorWorklet names its script), else to the older script processor.
    startAudio: function() {
      if (ZandorPage.audio !== null) {
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      try {
        var worklet = !!(Module['zandorWorklet'] && typeof AudioWorkletNode === 'function');
        // The worklet runs at the output's own rate, whose small quanta keep the sound close
        // behind the keys; the script processor's large buffers at the game's rate.
        var context = worklet ? new Context({latencyHint: 'interactive'}) : ZandorPage.gameRateContext(Context);
        ZandorPage.audio = {context: context, node: null, kind: 'starting', pending: [],
                           phase: 0};
        ZandorPage.stats.sampleRate = context.sampleRate;
        // The page's tests look at its state.
        Module['zandorAudioContext'] = context;
        if (worklet && context.audioWorklet) {
          context.audioWorklet.addModule(Module['zandorWorklet']).then(function() {
            ZandorPage.connectWorklet(context);
          }, function() {
            ZandorPage.connectScriptProcessor(context);
          });
        } else {
          ZandorPage.connectScriptProcessor(context);
        }
        ZandorPage.holdAudio();
      } catch (e) {
        // Sound that cannot start leaves the game silent, as without a sound device.
        ZandorPage.audio = {context: null, node: null, kind: 'none'};
      }
    },

    gameRateContext: function(Context) {
      try {
        return new Context({sampleRate: ZandorPage.sampleRate});
      } catch (e) {
        return new Context();
      }
    },

    connectWorklet: function(context) {
      var node = new AudioWorkletNode(context, 'zandor-output', {
        numberOfInputs: 0,
        numberOfOutputs: 1,
        outputChannelCount: [1],
        // At most some 30 ms queued: with the output's own latency and a frame's wait for the
        // key, a shot is heard within 60 ms of its key.
        processorOptions: {block: ZandorPage.blockFrames,
                           marginLimit: Math.round(ZandorPage.marginSeconds * context.sampleRate /
                                                   ZandorPage.blockFrames) * ZandorPage.blockFrames}
      });
      node.port.onmessage = function(event) {
        var message = event.data;
        if (message.need) {
          var stats = ZandorPage.stats;
          stats.margin = message.margin;
          stats.marginLimit = message.marginLimit;
          stats.peakMargin = Math.max(stats.peakMargin || 0, message.margin);
          stats.underruns = message.underruns;
          stats.requests = (stats.requests || 0) + 1;
          // The blocks asked for, in one message.
          var block = new Float32Array(ZandorPage.blockFrames * message.need);
          ZandorPage.fill(block);
          node.port.postMessage({samples: block}, [block.buffer]);
        } else if (message.soundAt !== undefined) {
          ZandorPage.heard(message.soundAt);
        }
      };
      node.connect(context.destination);
      ZandorPage.audio.node = node;
      ZandorPage.audio.kind = 'worklet';
      ZandorPage.stats.output = 'worklet';
    },

    connectScriptProcessor: function(context) {
      var bufferSize = context.sampleRate > 30000 ? 2048 : 1024;
      var node = context.createScriptProcessor(bufferSize, 0, 1);
      node.onaudioprocess = function(event) {
        var out = event.outputBuffer.getChannelData(0);
        ZandorPage.fill(out);
        if (ZandorPage.watching) {
          for (var i = 0; i < out.length; ++i) {
            if (out[i] !== 0) {
              ZandorPage.watching = false;
              ZandorPage.heard(event.playbackTime + i / context.sampleRate);
              break;
            }
          }
        }
      };
      node.connect(context.destination);
      ZandorPage.audio.node = node;
      ZandorPage.audio.kind = 'script-processor';
      ZandorPage.stats.output = 'script-processor';
    },

    // Fills out with the mixer's samples at the output's rate: the game's are 22050 a second,
    // and another rate takes them interpolated between neighbours.
    fill: function(out) {
      var audio = ZandorPage.audio;
      var step = ZandorPage.sampleRate / audio.context.sampleRate;
      var pending = audio.pending;
      var phase = audio.phase;
      var wanted = Math.floor(phase + (out.length - 1) * step) + 2;
      if (pending.length < wanted) {
        var samples = ZandorPage.pullSamples(wanted - pending.length);
        for (var s = 0; s < samples.length; ++s) {
          pending.push((samples[s] - 128) / 128);
        }
      }
      for (var i = 0; i < out.length; ++i) {
        var exact = phase + i * step;
        var index = Math.floor(exact);
        var weight = exact - index;
        out[i] = (1 - weight) * pending[index] + weight * pending[index + 1];
      }
      var end = phase + out.length * step;
      audio.pending = pending.slice(Math.floor(end));
      audio.phase = end - Math.floor(end);
    },

    // Sound plays while the game has begun, the page is shown and play is not paused.
    holdAudio: function() {
      var context = ZandorPage.audio && ZandorPage.audio.context;
      if (!context || context.state === 'closed') {
        return;
      }
      var wanted = ZandorPage.started && !document.hidden && !Module['_zandor_web_paused']();
      if (wanted && context.state !== 'running') {
        context.resume().catch(function() {});
      } else if (!wanted && context.state === 'running') {
        context.suspend().catch(function() {});
      }
    },

    // For the latency figure: when the next sound is heard, at the page's clock.
    watchForSound: function(callback) {
      ZandorPage.soundHeard = callback;
      ZandorPage.watching = true;
      var audio = ZandorPage.audio;
      if (audio && audio.kind === 'worklet') {
        audio.node.port.postMessage({watch: true});
      }
    },

    heard: function(contextTime) {
      // The output's timestamp pairs the sample being heard now with the page's clock.
      var stamp = ZandorPage.audio.context.getOutputTimestamp();
      var at = stamp.performanceTime + (contextTime - stamp.contextTime) * 1000;
      var callback = ZandorPage.soundHeard;
      ZandorPage.soundHeard = null;
      if (callback) {
        callback(at);
      }
    },

    // Sleeps the game's loop until the next frame, or a tenth of a second on a hidden page,
    // which paints no frames.
    sleepUntilFrame: function() {
      ZandorPage.holdAudio();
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
      if (ZandorPage.watching && stats.loudPulledAt === undefined) {
        for (var j = 0; j < count; ++j) {
          if (samples[j] !== 128) {
            stats.loudPulledAt = performance.now();
            break;
          }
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
      if (ZandorPage.started) {
        ZandorPage.holdAudio();
      }
    };
    ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function(type) {
      window.addEventListener(type, gesture, true);
    });
    // A hidden page makes no sound; the context stops taking the audio thread's time.
    document.addEventListener('visibilitychange', function() {
      ZandorPage.holdAudio();
    });
    Module['zandorWatchSound'] = ZandorPage.watchForSound;
    // A page closed or left keeps what the player chose up to then.
    window.addEventListener('pagehide', function() {
      if (Module['_zandor_web_keep']) {
        Module['_zandor_web_keep']();
      }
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
    if (ZandorPage.prescale > 1) {
      var source = ZandorPage.source;
      source.getContext('2d').putImageData(ZandorPage.image, 0, 0);
      var context = ZandorPage.context;
      context.imageSmoothingEnabled = false;
      context.drawImage(source, 0, 0, ZandorPage.canvas.width, ZandorPage.canvas.height);
    } else {
      ZandorPage.context.putImageData(ZandorPage.image, 0, 0);
    }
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
    // A paused game waits here: its sound stops with it.
    ZandorPage.holdAudio();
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
    var canvas = ZandorPage.canvas;
    var style = canvas.style;
    style.left = x + 'px';
    style.top = y + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
    var whole = width % ZandorPage.width === 0 && height % ZandorPage.height === 0;
    var prescale = whole ? 0 : Math.max(1, Math.floor(width / ZandorPage.width));
    if (prescale === ZandorPage.prescale) {
      return;
    }
    ZandorPage.prescale = prescale;
    canvas.classList.toggle('smooth', !whole);
    var size = Math.max(prescale, 1);
    if (prescale > 1 && ZandorPage.source === null) {
      ZandorPage.source = document.createElement('canvas');
      ZandorPage.source.width = ZandorPage.width;
      ZandorPage.source.height = ZandorPage.height;
    }
    // A new size clears the canvas; the next frame fills it, and the last one is drawn again.
    canvas.width = ZandorPage.width * size;
    canvas.height = ZandorPage.height * size;
    ZandorPage.context = canvas.getContext('2d', {alpha: false});
    if (ZandorPage.image !== null) {
      if (prescale > 1) {
        ZandorPage.source.getContext('2d').putImageData(ZandorPage.image, 0, 0);
        ZandorPage.context.imageSmoothingEnabled = false;
        ZandorPage.context.drawImage(ZandorPage.source, 0, 0, canvas.width, canvas.height);
      } else {
        ZandorPage.context.putImageData(ZandorPage.image, 0, 0);
      }
    }
    Module['zandorPrescale'] = prescale;
  },

  // The room the page leaves the picture on the stage, [left, top, width, height] into rect,
  // in CSS pixels; true in full screen, where the picture fills it.
  zandor_page_room__deps: ['$ZandorPage'],
  zandor_page_room: function(rect) {
    var stage = ZandorPage.canvas.parentElement;
    var room = Module['zandorRoom'] ? Module['zandorRoom']()
        : {x: 0, y: 0, width: stage.getBoundingClientRect().width,
           height: stage.getBoundingClientRect().height};
    HEAP32[rect >> 2] = Math.floor(room.x);
    HEAP32[(rect >> 2) + 1] = Math.floor(room.y);
    HEAP32[(rect >> 2) + 2] = Math.floor(room.width);
    HEAP32[(rect >> 2) + 3] = Math.floor(room.height);
    return document.fullscreenElement === stage;
  },

  zandor_page_set_extended: function(extended) {
    if (Module['zandorSetExtended']) {
      Module['zandorSetExtended'](!!extended);
    }
  },

  zandor_page_web_audio_available: function() {
    return !!(window.AudioContext || window.webkitAudioContext);
  },

  zandor_page_restore_file__deps: ['$FS'],
  zandor_page_restore_file: function(path, key) {
    var text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      // Storage refused (a private window, a portal's frame): nothing is kept.
    }
    if (text !== null) {
      FS.writeFile(UTF8ToString(path), text);
    }
  },

  zandor_page_keep_file__deps: ['$FS'],
  zandor_page_keep_file: function(path, key) {
    try {
      window.localStorage.setItem(UTF8ToString(key),
          FS.readFile(UTF8ToString(path), {encoding: 'utf8'}));
    } catch (e) {
      // Storage refused or full: the file lasts this visit.
    }
  },

  zandor_page_offer_file__deps: ['$FS'],
  zandor_page_offer_file: function(path) {
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    FS.unlink(name);
    var address = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var link = document.createElement('a');
    link.href = address;
    link.download = name.replace(/^.*\//, '');
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has taken the bytes by then.
    setTimeout(function() { URL.revokeObjectURL(address); }, 60000);
  },

  zandor_page_ended: function(exitCode) {
    if (Module['onGameEnded']) {
      Module['onGameEnded'](exitCode);
    }
  }
});

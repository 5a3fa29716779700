// The page's audio output on the browser's audio thread: plays the blocks of samples that the
// game's thread posts, and asks for the next ones ahead of need. The game's thread can answer
// only between two of its passes, so the processor keeps a margin queued; when the queue ever
// runs dry it keeps a block more, up to a limit that holds the sound close behind the keys (a
// loaded machine then hears a gap rather than a late shot for good), and after a short stretch
// that never ran dry a block less again. It asks for several blocks at once, which the page
// answers in one message: the two threads talk a few dozen times a second, not hundreds.
'use strict';

// Frames the browser asks of a processor at a time (Web Audio's render quantum).
const QUANTUM = 128;
// Seconds without running dry after which the margin shrinks by a block.
const CALM_SECONDS = 0.5;
// The queue asks for more once it lacks this many blocks, or sooner when it runs low.
const BATCH_BLOCKS = 2;

class ZandorOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const settings = options.processorOptions || {};
    this.block = settings.block || 256;
    this.marginLimit = settings.marginLimit || 4 * this.block;
    this.margin = QUANTUM;
    this.queue = [];
    this.head = 0;
    this.queued = 0;
    this.asked = 0;
    this.playing = false;
    this.underruns = 0;
    this.calmSince = currentTime;
    this.watching = false;
    this.port.onmessage = (event) => this.receive(event.data);
    this.ask();
  }

  receive(message) {
    if (message.samples && message.samples.length > 0) {
      this.queue.push(message.samples);
      this.queued += message.samples.length;
      this.asked = Math.max(0, this.asked - message.samples.length);
      this.playing = true;
    }
    if (message.watch) {
      this.watching = true;
    }
  }

  // Asks for whole blocks until the queue, with what is on its way, covers the next quantum
  // and the margin: once a batch is missing, or at once when what is there and on its way would
  // not last two quanta.
  ask() {
    const missing = QUANTUM + this.margin - this.queued - this.asked;
    const low = this.queued + this.asked < 2 * QUANTUM;
    if (missing <= 0 || (missing < BATCH_BLOCKS * this.block && !low)) {
      return;
    }
    const blocks = Math.ceil(missing / this.block);
    this.asked += blocks * this.block;
    this.port.postMessage({need: blocks, margin: this.margin, underruns: this.underruns,
                           marginLimit: this.marginLimit});
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let at = 0;
    while (at < out.length && this.queue.length > 0) {
      const block = this.queue[0];
      const count = Math.min(out.length - at, block.length - this.head);
      out.set(block.subarray(this.head, this.head + count), at);
      at += count;
      this.head += count;
      this.queued -= count;
      if (this.head === block.length) {
        this.queue.shift();
        this.head = 0;
      }
    }
    if (at < out.length) {
      out.fill(0, at);
      if (this.playing) {
        this.underruns += 1;
        this.margin = Math.min(this.marginLimit, this.margin + this.block);
        this.calmSince = currentTime;
      }
    } else if (currentTime - this.calmSince > CALM_SECONDS && this.margin > QUANTUM) {
      this.margin = Math.max(QUANTUM, this.margin - this.block);
      this.calmSince = currentTime;
    }
    if (this.watching) {
      this.watchForSound(out);
    }
    this.ask();
    return true;
  }

  // For the page's latency figure: when the first sound after the page asked leaves here.
  watchForSound(out) {
    for (let i = 0; i < out.length; ++i) {
      if (out[i] !== 0) {
        this.watching = false;
        this.port.postMessage({soundAt: currentTime + i / sampleRate});
        return;
      }
    }
  }
}

registerProcessor('zandor-output', ZandorOutput);

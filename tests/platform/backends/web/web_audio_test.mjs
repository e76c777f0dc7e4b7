// node web_audio_test.mjs <web_audio.js>: runs the library's functions as Emscripten links them,
// over a stand-in AudioContext whose clock the test moves. Exits 1 at the first failed check.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

class Param { constructor(value) { this.value = value; } }
class Node {
  connect(to) { this.to = to; }
  disconnect() { this.to = null; }
}
class Gain extends Node { constructor() { super(); this.gain = new Param(1); } }
class Source extends Node {
  constructor(context) { super(); this.context = context; this.playbackRate = new Param(1); this.loop = false; }
  start(when, at) { this.at = at; this.context.started.push(this); }
  stop() { this.stopped = true; }
}
class Buffer {
  constructor(channels, length, rate) {
    this.data = Array.from({ length: channels }, () => new Float32Array(length));
    this.sampleRate = rate;
    this.duration = length / rate;
  }
  getChannelData(c) { return this.data[c]; }
}
class Context {
  constructor() { this.currentTime = 0; this.state = 'running'; this.destination = new Node(); this.started = []; }
  createGain() { return new Gain(); }
  createBufferSource() { return new Source(this); }
  createBuffer(channels, length, rate) {
    if (rate < 3000) throw new Error('NotSupportedError');
    return new Buffer(channels, length, rate);
  }
}

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures++;
}
const near = (a, b) => Math.abs(a - b) < 1e-9;

// A fresh library with its own page: the heap holds the clip's samples from byte 16 on.
function load(withAudio = true) {
  const lib = {};
  const heap = new Int16Array(8200);
  const page = {
    LibraryManager: { library: lib },
    mergeInto: (into, items) => Object.assign(into, items),
    window: withAudio ? { AudioContext: Context } : {},
    HEAP16: heap,
    UTF8ToString: (name) => name, // the test passes names as they are
  };
  vm.createContext(page);
  vm.runInContext(readFileSync(process.argv[2], 'utf8'), page);
  page.TesselAudio = lib.$TesselAudio;
  return { lib, heap, audio: lib.$TesselAudio };
}

// A mono clip of 8000 frames at 8000 Hz: one second long.
function withClip(lib, heap, id = 1) {
  heap.set([16384, -32768, 32767], 8);
  return lib.tessel_web_audio_buffer(id, 'tick', 16, 8000, 1, 8000);
}

{
  const { lib } = load(false);
  check(lib.tessel_web_audio_open(1) === 0, 'without WebAudio the sound does not open');
}

{
  const { lib, heap, audio } = load();
  const headroom = Math.pow(10, -3 / 20);
  check(lib.tessel_web_audio_open(headroom) === 1, 'the sound opens');
  // The buffers hold 16-bit values: the master scales full scale (32768) to 1, less the headroom.
  check(near(audio.master.gain.value * 32768, headroom) && audio.master.to === audio.context.destination,
    'the master gain brings 16-bit samples to the speakers with 3 dB of headroom');

  heap.set([1000, -1000, 16384, -16384], 8);
  check(lib.tessel_web_audio_buffer(7, 'pair', 16, 2, 2, 44100) === 1, 'a stereo clip becomes a buffer');
  const stereo = audio.buffers[7].buffer;
  check(stereo.data[0][0] === 1000 && stereo.data[1][0] === -1000 && stereo.data[0][1] === 16384 &&
    stereo.data[1][1] === -16384, 'interleaved samples are split into the channels');
  check(lib.tessel_web_audio_buffer(8, 'low', 16, 2, 1, 100) === 0, 'a rate the browser refuses gives no buffer');
  check(lib.tessel_web_audio_play(1, 8, 1, 1, 0) === 0, 'a voice without a buffer does not start');

  check(withClip(lib, heap) === 1, 'a mono clip becomes a buffer');
  const mono = audio.buffers[1].buffer.data[0];
  check(mono[0] === 16384 && mono[1] === -32768 && mono[2] === 32767 && mono.length === 8000,
    'a mono clip is copied sample for sample');
  check(lib.tessel_web_audio_play(3, 1, 0.25, 1, 0) === 1, 'a voice starts');
  const voice = audio.voices[3];
  check(voice.gain.gain.value === 0.25 && voice.gain.to === audio.master && voice.node.to === voice.gain,
    'a voice sounds through its own gain into the master');
  check(lib.tessel_web_audio_playing(3) === 1 && audio.played.tick === 1, 'the voice plays and is counted');

  lib.tessel_web_audio_set(3, 0, 1, 0);
  check(voice.gain.gain.value === 0, 'a mute reaches the voice already playing');

  audio.context.currentTime = 0.5;
  voice.node.onended();
  check(lib.tessel_web_audio_playing(3) === 0, 'a voice that played out is not playing');
  lib.tessel_web_audio_resume(3);
  check(lib.tessel_web_audio_playing(3) === 0, 'a voice that played out does not start again');
  lib.tessel_web_audio_stop(3);
  check(!audio.voices[3] && voice.gain.to === null, 'a stopped voice is let go');
}

// Pausing keeps the place in the clip, at the voice's pitch, wrapped round for a loop.
const cases = [
  { what: 'a clip paused after 0.3 s', rate: 1, loop: 0, played: 0.3, place: 0.3 },
  { what: 'a clip at twice the pitch', rate: 2, loop: 0, played: 0.3, place: 0.6 },
  { what: 'a loop 1.25 s in', rate: 1, loop: 1, played: 1.25, place: 0.25 },
  { what: 'a clip paused past its end', rate: 1, loop: 0, played: 1.5, place: 1 },
];
for (const c of cases) {
  const { lib, heap, audio } = load();
  lib.tessel_web_audio_open(1);
  withClip(lib, heap);
  lib.tessel_web_audio_play(1, 1, 1, c.rate, c.loop);
  const first = audio.voices[1].node;
  audio.context.currentTime = 10 + c.played;
  audio.voices[1].startedAt = 10; // started when the clock read 10
  lib.tessel_web_audio_pause(1);
  check(first.stopped && first.to === null && lib.tessel_web_audio_playing(1) === 0, `${c.what}: pausing stops its source`);
  audio.context.currentTime = 50;
  lib.tessel_web_audio_resume(1);
  const last = audio.context.started.at(-1);
  if (c.place < 1) {
    check(last !== first && near(last.at, c.place) && last.playbackRate.value === c.rate && last.loop === !!c.loop,
      `${c.what}: resumes at ${c.place} s (at ${last.at})`);
  } else {
    check(last === first && lib.tessel_web_audio_playing(1) === 0, `${c.what}: does not start again`);
  }
}

// A pitch change mid-way: the place counts the time before it at the old pitch.
{
  const { lib, heap, audio } = load();
  lib.tessel_web_audio_open(1);
  withClip(lib, heap);
  lib.tessel_web_audio_play(1, 1, 1, 1, 0);
  audio.context.currentTime = 0.2;
  lib.tessel_web_audio_set(1, 1, 2, 0);
  audio.context.currentTime = 0.3;
  lib.tessel_web_audio_pause(1);
  lib.tessel_web_audio_resume(1);
  check(near(audio.context.started.at(-1).at, 0.2 + 0.1 * 2), 'a pitch change keeps the place: 0.2 s at 1, then 0.1 s at 2');
}

if (failures) {
  console.log(`${failures} checks failed`);
  process.exit(1);
}

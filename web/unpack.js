// The site's big files travel LZMA-compressed (xz --format=lzma): smaller on the wire than gzip,
// also where the host gzips. As a worker this decodes one file as its bytes arrive, off the
// page's thread, and hands the result back; a damaged file is refused, saying what is wrong,
// never passed on. The same script is loaded by the tests and the build's own check, which take
// LzmaDecoder from the global scope. In one function, so the minifier shortens every name.
'use strict';
(function (scope) {

  // The decoder's core, web/lzma_decoder.c compiled to WebAssembly, one character a byte (the
  // build writes it in: web/tools/decoder_wasm.mjs).
  const DecoderCode = '@TESSEL_LZMA_DECODER@';
  const HeaderBytes = 13;
  // Input is decoded this much at a time; past it some zeros, so a packet cut short reads zeros
  // as JavaScript would read nothing, and is then found cut short.
  const InputBytes = 1 << 16;
  const Slack = 64;
  const CopySpill = 8;
  // The core's words (lzma_decoder.c, Decoder), and what lzma_run stopped at.
  const InPos = 2, InEnd = 3, Pos = 4, LiteralRoom = 5, CopyRoom = 6, Lc = 12, Lp = 13, Pb = 14;
  const Detail = 16, Needed = 17, Probs = 18, In = 19, Out = 20, Size = 21;
  const More = 0, End = 1, Room = 2, CutShort = 3, RepFirst = 4, TooFar = 5;
  let decoderModule = null;

  class LzmaDecoder {
    // name: the file, for the errors; expected: the bytes the build made, or 0 where unknown.
    constructor(name, expected) {
      this.name = name;
      this.expected = expected || 0;
      if (!decoderModule) decoderModule = new WebAssembly.Module(Uint8Array.from(DecoderCode, (c) => c.charCodeAt(0)));
      this.core = new WebAssembly.Instance(decoderModule, {}).exports;
      this.at = this.core.lzma_decoder() >>> 2;
      this.inAt = (this.core.__heap_base.value + 15) & ~15;
      this.outAt = 0;
      this.room = 0;
      this.reserve(this.inAt + InputBytes + Slack);
      this.set(In, this.inAt);
      this.read = 0; // bytes of the file before the input's start
      this.started = false;
      this.done = false;
      this.size = -1;
    }

    reserve(bytes) {
      const memory = this.core.memory;
      if (bytes > memory.buffer.byteLength) memory.grow(Math.ceil((bytes - memory.buffer.byteLength) / 65536));
    }

    heap() {
      return new Uint8Array(this.core.memory.buffer);
    }

    words() {
      if (!this.view || this.view.buffer !== this.core.memory.buffer) this.view = new Uint32Array(this.core.memory.buffer);
      return this.view;
    }

    get(word) {
      return this.words()[this.at + word];
    }

    set(word, value) {
      this.words()[this.at + word] = value;
    }

    get pos() {
      return this.started ? this.get(Pos) : 0;
    }

    // The decoded bytes from `from` to `to`, in the decoder's memory: valid until it decodes on.
    bytes(from, to) {
      return new Uint8Array(this.core.memory.buffer, this.outAt + from, to - from);
    }

    // CRC-32 of the decoded bytes from `from` to `to`, continued from crc.
    crc(from, to, crc) {
      return this.core.lzma_crc32(crc, this.outAt + from, to - from) >>> 0;
    }

    fail(what) {
      throw new Error(this.name + ': ' + what);
    }

    push(bytes) {
      for (let at = 0; at < bytes.length; ) {
        const inPos = this.get(InPos);
        const inEnd = this.get(InEnd);
        if (this.done) this.fail('has data after its end (byte ' + (this.read + inPos) + ')');
        const memory = this.heap();
        memory.copyWithin(this.inAt, this.inAt + inPos, this.inAt + inEnd);
        this.read += inPos;
        const count = Math.min(bytes.length - at, InputBytes - (inEnd - inPos));
        memory.set(bytes.subarray(at, at + count), this.inAt + inEnd - inPos);
        this.set(InPos, 0);
        this.set(InEnd, inEnd - inPos + count);
        at += count;
        this.run(false);
      }
    }

    // The input is all in: gives the decoded bytes, or throws what is wrong.
    finish() {
      this.run(true);
      if (this.get(InPos) !== this.get(InEnd)) this.fail('has data after its end (byte ' + (this.read + this.get(InPos)) + ')');
      const pos = this.pos;
      if (this.size >= 0 && pos !== this.size) this.fail('decoded to ' + pos + ' bytes, not the ' + this.size + ' its header says');
      if (this.expected && pos !== this.expected) this.fail('decoded to ' + pos + ' bytes, not the ' + this.expected + ' the build made');
      return this.bytes(0, pos);
    }

    start() {
      const b = new Uint8Array(this.core.memory.buffer, this.inAt, HeaderBytes + 5);
      let props = b[0];
      if (props >= 225) this.fail('is not LZMA data (properties byte ' + props + ')');
      const lc = props % 9;
      props = (props / 9) | 0;
      const lp = props % 5;
      const pb = (props / 5) | 0;
      // xz writes dictionary sizes of 2^n or 2^n + 2^(n-1) only.
      const dictionary = (b[1] | (b[2] << 8) | (b[3] << 16) | (b[4] << 24)) >>> 0;
      const top = 2 ** Math.floor(Math.log2(dictionary || 1));
      if (dictionary !== top && dictionary !== top + top / 2) this.fail('is not LZMA data (dictionary size ' + dictionary + ')');
      // The size is 8 bytes, all ones when the stream ends with its end marker instead.
      let unknown = true;
      for (let i = 5; i < HeaderBytes; i++) unknown = unknown && b[i] === 0xff;
      let room = this.expected ? this.expected + 1 : 1 << 16;
      if (!unknown) {
        if (b[9] | b[10] | b[11] | b[12] || b[8] >= 0x40) this.fail('is not LZMA data (its header gives a size over 1 GB)');
        this.size = b[5] | (b[6] << 8) | (b[7] << 16) | (b[8] << 24);
        if (this.expected && this.size !== this.expected)
          this.fail('says it holds ' + this.size + ' bytes, not the ' + this.expected + ' the build made');
        if (room <= this.size) room = this.size + 1;
      }
      if (b[HeaderBytes] !== 0) this.fail('is damaged (its first coded byte is not 0)');
      // The probabilities after the input, the output last, so it can grow where it is.
      const probs = this.inAt + InputBytes + Slack;
      this.outAt = (probs + 2 * (1846 + (0x300 << (lc + lp))) + 15) & ~15;
      this.set(Lc, lc);
      this.set(Lp, lp);
      this.set(Pb, pb);
      this.set(Probs, probs);
      this.set(Out, this.outAt);
      this.set(Pos, 0);
      this.set(Size, unknown ? 0xffffffff : this.size);
      this.grow(room);
      this.core.lzma_start();
      this.started = true;
    }

    // Room for `room` bytes of output: a literal may go below it, a copy up to it and the size.
    // A copy writes 8 bytes at a time, up to 7 past its end.
    grow(room) {
      this.reserve(this.outAt + room + CopySpill);
      this.room = room;
      this.set(LiteralRoom, room);
      this.set(CopyRoom, this.size >= 0 ? Math.min(room, this.size) : room);
    }

    // Room for the output to reach `end` bytes, unless that is more than the file may hold.
    makeRoom(end) {
      if (this.size >= 0 && end > this.size) this.fail('holds more than the ' + this.size + ' bytes its header says');
      if (this.expected && end > this.expected) this.fail('holds more than the ' + this.expected + ' bytes the build made');
      if (end > this.room) this.grow(Math.max(end, 2 * this.room));
    }

    run(last) {
      if (!this.started) {
        const inEnd = this.get(InEnd);
        if (inEnd < HeaderBytes + 5) {
          if (last) this.fail('is too short (' + inEnd + ' bytes) to be LZMA data');
          return;
        }
        this.start();
      }
      if (this.done) return;
      new Uint8Array(this.core.memory.buffer, this.inAt + this.get(InEnd), Slack).fill(0);
      for (;;) {
        const stop = this.core.lzma_run(last ? 1 : 0);
        if (stop === More) return;
        if (stop === Room) {
          this.makeRoom(this.get(Needed));
          continue;
        }
        if (stop === CutShort) this.fail('is cut short (' + (this.read + this.get(InEnd)) + ' bytes)');
        if (stop === RepFirst) this.fail('is damaged (it repeats before anything came)');
        if (stop === TooFar) this.fail('is damaged (at byte ' + this.pos + ' it refers ' + (this.get(Detail) >>> 0) + ' bytes back)');
        if (stop !== End) this.fail('is damaged (its end marker does not close the stream)');
        const pos = this.pos;
        if (this.size >= 0 && pos > this.size) this.fail('holds more than the ' + this.size + ' bytes its header says');
        if (this.size >= 0 && pos < this.size) this.fail('ends after ' + pos + ' of the ' + this.size + ' bytes its header says');
        this.done = true;
        return;
      }
    }
  }

  // The worker: the page fetches the file from its first moment and posts {name, size, crc, body}
  // with the response's stream, or, where streams cannot be handed over, {name, size, crc, pieces}
  // and then each piece as it comes ({piece}), then {end}; with the code also `parts`, a port to
  // hand the decoded parts on to the compiler, with the data `compiler`, a port to compile the
  // code from, and `code`, the code's name. The worker answers {received} for each piece, then {decoded} (the code: its parts
  // all handed on) or {whole}, the decoded file, or {error}, naming the file and what is wrong.
  // The compiler answers {module}, or {notCompiled}, naming the code and why, or {stopped} where
  // the decoding failed (its worker tells why).
  scope.LzmaDecoder = LzmaDecoder;
  if (typeof WorkerGlobalScope !== 'undefined' && self instanceof WorkerGlobalScope) {
    // Each piece is decoded a slice at a time and handed to the compiler in parts, so it works on
    // the first parts while the rest is decoded.
    const SliceBytes = 1 << 13;
    const PartBytes = 1 << 15;
    const named = (name, error) => (error.message.indexOf(name + ': ') === 0 ? error.message : name + ': ' + error.message);

    // The pieces the page posts, read as a stream's reader would.
    const waiting = [];
    let wake = null;
    const pieces = { read: () => (waiting.length ? Promise.resolve(waiting.shift()) : new Promise((w) => { wake = w; })) };
    const deliver = (item) => {
      if (!wake) return waiting.push(item);
      const w = wake;
      wake = null;
      w(item);
    };

    // The parts of the code (named name) from the decoder's port: each {part}, then {end}, or
    // {stop} where the decoding failed.
    function compile(port, name) {
      let stream = null;
      let stopped = false;
      const parts = new Response(new ReadableStream({ start: (c) => { stream = c; } }),
        { headers: { 'Content-Type': 'application/wasm' } });
      const compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(parts)
        : parts.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      port.onmessage = (event) => {
        const message = event.data;
        if (stopped) return;
        if (message.part) return stream.enqueue(message.part);
        if (message.end) return stream.close();
        stopped = true;
        stream.error(new Error('the decoding failed'));
      };
      // The decoder's reason is told, not the compiler's.
      compiled.then((module) => self.postMessage({ module }),
        (error) => self.postMessage(stopped ? { stopped: true } : { notCompiled: name + ': does not compile (' + error.message + ')' }));
    }

    async function unpack(file, reader) {
      const decoder = new LzmaDecoder(file.name, file.size);
      let posted = 0;
      let crc = 0;
      const handOn = (upTo) => {
        const view = decoder.bytes(posted, upTo);
        crc = decoder.crc(posted, upTo, crc);
        posted = upTo;
        if (file.parts && view.length) {
          const part = view.slice();
          file.parts.postMessage({ part }, [part.buffer]);
        }
      };
      try {
        for (let piece = await reader.read(); !piece.done; piece = await reader.read()) {
          self.postMessage({ received: piece.value.length });
          for (let at = 0; at < piece.value.length; at += SliceBytes) {
            decoder.push(piece.value.subarray(at, at + SliceBytes));
            if (decoder.pos - posted >= PartBytes) handOn(decoder.pos);
          }
        }
        const whole = decoder.finish();
        handOn(whole.length);
        if (file.crc !== undefined && crc !== file.crc) decoder.fail("is damaged (its decoded bytes do not match the build's checksum)");
        if (file.parts) {
          file.parts.postMessage({ end: true });
          self.postMessage({ decoded: true });
          return;
        }
        const out = whole.slice();
        self.postMessage({ whole: out }, [out.buffer]);
      } catch (error) {
        if (file.parts) file.parts.postMessage({ stop: true });
        self.postMessage({ error: named(file.name, error) });
      }
    }
    self.onmessage = (event) => {
      const message = event.data;
      if (message.compiler) compile(message.compiler, message.code);
      if (message.name) unpack(message, message.body ? message.body.getReader() : pieces);
      else if (message.piece || message.end) deliver(message.piece ? { done: false, value: message.piece } : { done: true });
    };
  }
})(this);

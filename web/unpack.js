// The site's big files travel LZMA-compressed (xz --format=lzma): smaller on the wire than gzip,
// also where the host gzips. As a worker this decodes one file as its bytes arrive, off the
// page's thread, and hands the result back; a damaged file is refused, saying what is wrong,
// never passed on. The same script is loaded by the tests and the build's own check.
'use strict';

// Where each group of probabilities starts in one table.
const IsMatch = 0;
const IsRep = 192;
const IsRepG0 = 204;
const IsRepG1 = 216;
const IsRepG2 = 228;
const IsRep0Long = 240;
const PosSlot = 432;
const SpecPos = 688;
const Align = 802;
const MatchLen = 818;
const RepLen = 1332;
const Literal = 1846;
// A packet (one literal or one match) reads at most this many bytes: decoding waits for them.
const PacketBytes = 64;
const HeaderBytes = 13;

class LzmaDecoder {
  // name: the file, for the errors; expected: the bytes the build made, or 0 where unknown.
  constructor(name, expected) {
    this.name = name;
    this.expected = expected || 0;
    this.input = new Uint8Array(1 << 16);
    this.inPos = 0;
    this.inEnd = 0;
    this.read = 0; // bytes of the file before input[0]
    this.started = false;
    this.done = false;
    // One byte more than expected: a literal past the end is refused at the next packet.
    this.output = new Uint8Array(this.expected ? this.expected + 1 : 1 << 16);
    this.pos = 0;
  }

  fail(what) {
    throw new Error(this.name + ': ' + what);
  }

  push(bytes) {
    if (this.done && bytes.length) this.fail('has data after its end (byte ' + (this.read + this.inEnd) + ')');
    if (this.inEnd + bytes.length > this.input.length) {
      const kept = this.input.subarray(this.inPos, this.inEnd);
      const room = new Uint8Array(Math.max(this.input.length, 2 * (kept.length + bytes.length)));
      room.set(kept);
      this.read += this.inPos;
      this.inEnd -= this.inPos;
      this.inPos = 0;
      this.input = room;
    }
    this.input.set(bytes, this.inEnd);
    this.inEnd += bytes.length;
    this.run(false);
  }

  // The input is all in: gives the decoded bytes, or throws what is wrong.
  finish() {
    this.run(true);
    if (this.inPos !== this.inEnd) this.fail('has data after its end (byte ' + (this.read + this.inPos) + ')');
    if (this.size >= 0 && this.pos !== this.size)
      this.fail('decoded to ' + this.pos + ' bytes, not the ' + this.size + ' its header says');
    if (this.expected && this.pos !== this.expected)
      this.fail('decoded to ' + this.pos + ' bytes, not the ' + this.expected + ' the build made');
    return this.output.subarray(0, this.pos);
  }

  start() {
    const b = this.input;
    let props = b[0];
    if (props >= 225) this.fail('is not LZMA data (properties byte ' + props + ')');
    this.lc = props % 9;
    props = (props / 9) | 0;
    this.lp = props % 5;
    this.pb = (props / 5) | 0;
    this.lpMask = (1 << this.lp) - 1;
    this.pbMask = (1 << this.pb) - 1;
    // xz writes dictionary sizes of 2^n or 2^n + 2^(n-1) only.
    const dictionary = (b[1] | (b[2] << 8) | (b[3] << 16) | (b[4] << 24)) >>> 0;
    const top = 2 ** Math.floor(Math.log2(dictionary || 1));
    if (dictionary !== top && dictionary !== top + top / 2) this.fail('is not LZMA data (dictionary size ' + dictionary + ')');
    // The size is 8 bytes, all ones when the stream ends with its end marker instead.
    let unknown = true;
    for (let i = 5; i < HeaderBytes; i++) unknown = unknown && b[i] === 0xff;
    this.size = -1;
    if (!unknown) {
      if (b[9] | b[10] | b[11] | b[12] || b[8] >= 0x40) this.fail('is not LZMA data (its header gives a size over 1 GB)');
      this.size = b[5] | (b[6] << 8) | (b[7] << 16) | (b[8] << 24);
      if (this.expected && this.size !== this.expected)
        this.fail('says it holds ' + this.size + ' bytes, not the ' + this.expected + ' the build made');
      if (this.output.length <= this.size) this.output = new Uint8Array(this.size + 1);
    }
    if (b[HeaderBytes] !== 0) this.fail('is damaged (its first coded byte is not 0)');
    this.code = ((b[14] << 24) | (b[15] << 16) | (b[16] << 8) | b[17]) >>> 0;
    this.range = 0xffffffff;
    this.inPos = HeaderBytes + 5;
    this.probs = new Uint16Array(Literal + (0x300 << (this.lc + this.lp))).fill(1024);
    this.state = 0;
    this.rep0 = this.rep1 = this.rep2 = this.rep3 = 0;
    this.started = true;
  }

  // Room for the output to reach `end` bytes, keeping the `pos` made so far.
  room(pos, end) {
    if (this.size >= 0 && end > this.size) this.fail('holds more than the ' + this.size + ' bytes its header says');
    if (this.expected && end > this.expected) this.fail('holds more than the ' + this.expected + ' bytes the build made');
    if (end <= this.output.length) return this.output;
    const grown = new Uint8Array(Math.max(end, 2 * this.output.length));
    grown.set(this.output.subarray(0, pos));
    this.output = grown;
    return grown;
  }

  cutShort() {
    this.fail('is cut short (' + (this.read + this.inEnd) + ' bytes)');
  }

  run(last) {
    if (!this.started) {
      if (this.inEnd < HeaderBytes + 5) {
        if (last) this.fail('is too short (' + this.inEnd + ' bytes) to be LZMA data');
        return;
      }
      this.start();
    }
    const limit = last ? this.inEnd : this.inEnd - PacketBytes;
    while (!this.done) {
      if (this.inPos > this.inEnd) this.cutShort();
      if (this.pos === this.size && last && this.inPos === this.inEnd && this.code === 0) break;
      if (!last && this.inPos > limit) break;
      if (this.pos >= this.output.length) this.room(this.pos, this.pos + 1);
      this.packet();
    }
    if (this.inPos > this.inEnd) this.cutShort();
  }

  bit(at) {
    const probs = this.probs;
    const p = probs[at];
    if (this.range < 0x1000000) {
      this.range = (this.range << 8) >>> 0;
      this.code = ((this.code << 8) | this.input[this.inPos++]) >>> 0;
    }
    const bound = (this.range >>> 11) * p;
    if (this.code < bound) {
      this.range = bound;
      probs[at] = p + ((2048 - p) >>> 5);
      return 0;
    }
    this.range -= bound;
    this.code -= bound;
    probs[at] = p - (p >>> 5);
    return 1;
  }

  tree(base, bits) {
    let m = 1;
    for (let i = 0; i < bits; i++) m = (m << 1) | this.bit(base + m);
    return m - (1 << bits);
  }

  reverse(base, bits) {
    let m = 1;
    let value = 0;
    for (let i = 0; i < bits; i++) {
      const b = this.bit(base + m);
      m = (m << 1) | b;
      value |= b << i;
    }
    return value;
  }

  direct(bits) {
    let value = 0;
    for (let i = 0; i < bits; i++) {
      if (this.range < 0x1000000) {
        this.range = (this.range << 8) >>> 0;
        this.code = ((this.code << 8) | this.input[this.inPos++]) >>> 0;
      }
      this.range >>>= 1;
      let b = 0;
      if (this.code >= this.range) {
        this.code -= this.range;
        b = 1;
      }
      value = (value << 1) | b;
    }
    return value;
  }

  length(base, posState) {
    if (this.bit(base) === 0) return this.tree(base + 2 + (posState << 3), 3);
    if (this.bit(base + 1) === 0) return 8 + this.tree(base + 130 + (posState << 3), 3);
    return 16 + this.tree(base + 258, 8);
  }

  // The end marker's distance is all ones: -1 here.
  distance(len) {
    const slot = this.tree(PosSlot + ((len < 3 ? len : 3) << 6), 6);
    if (slot < 4) return slot;
    const bits = (slot >>> 1) - 1;
    const low = (2 | (slot & 1)) << bits;
    if (slot < 14) return low + this.reverse(SpecPos + low - slot - 1, bits);
    return low | (this.direct(bits - 4) << 4) | this.reverse(Align - 1, 4);
  }

  literal() {
    const out = this.output;
    const pos = this.pos;
    const previous = pos > 0 ? out[pos - 1] : 0;
    const base = Literal + 0x300 * (((pos & this.lpMask) << this.lc) + (previous >>> (8 - this.lc)));
    let symbol = 1;
    if (this.state >= 7) {
      // After a match the byte a match would have given steers the odds, until it differs.
      let match = out[pos - this.rep0 - 1];
      while (symbol < 0x100) {
        const matchBit = (match >>> 7) & 1;
        match <<= 1;
        const b = this.bit(base + ((1 + matchBit) << 8) + symbol);
        symbol = (symbol << 1) | b;
        if (b !== matchBit) break;
      }
    }
    while (symbol < 0x100) symbol = (symbol << 1) | this.bit(base + symbol);
    out[pos] = symbol & 0xff;
    this.pos = pos + 1;
    this.state = this.state < 4 ? 0 : this.state < 10 ? this.state - 3 : this.state - 6;
  }

  packet() {
    const state = this.state;
    const posState = this.pos & this.pbMask;
    if (this.bit(IsMatch + (state << 4) + posState) === 0) {
      this.literal();
      return;
    }
    let len;
    if (this.bit(IsRep + state) === 1) {
      if (this.pos === 0) this.fail('is damaged (it repeats before anything came)');
      if (this.bit(IsRepG0 + state) === 0) {
        if (this.bit(IsRep0Long + (state << 4) + posState) === 0) {
          // One byte again from the last distance.
          this.state = state < 7 ? 9 : 11;
          this.copy(this.rep0, 1);
          return;
        }
      } else {
        let distance;
        if (this.bit(IsRepG1 + state) === 0) {
          distance = this.rep1;
        } else {
          if (this.bit(IsRepG2 + state) === 0) {
            distance = this.rep2;
          } else {
            distance = this.rep3;
            this.rep3 = this.rep2;
          }
          this.rep2 = this.rep1;
        }
        this.rep1 = this.rep0;
        this.rep0 = distance;
      }
      len = this.length(RepLen, posState);
      this.state = state < 7 ? 8 : 11;
    } else {
      this.rep3 = this.rep2;
      this.rep2 = this.rep1;
      this.rep1 = this.rep0;
      len = this.length(MatchLen, posState);
      this.state = state < 7 ? 7 : 10;
      this.rep0 = this.distance(len);
      if (this.rep0 === -1) {
        this.end();
        return;
      }
    }
    this.copy(this.rep0, len + 2);
  }

  copy(distance, count) {
    const pos = this.pos;
    if (distance < 0 || distance >= pos) this.fail('is damaged (at byte ' + pos + ' it refers ' + (distance + 1) + ' bytes back)');
    if (pos + count > this.output.length || (this.size >= 0 && pos + count > this.size)) this.room(pos, pos + count);
    const out = this.output;
    let from = pos - distance - 1;
    if (count <= distance + 1) {
      out.copyWithin(pos, from, from + count);
    } else {
      for (let to = pos, end = pos + count; to < end; ) out[to++] = out[from++];
    }
    this.pos = pos + count;
  }

  // The end marker, after which the coder is left at zero.
  end() {
    if (this.range < 0x1000000) this.code = ((this.code << 8) | this.input[this.inPos++]) >>> 0;
    if (this.inPos > this.inEnd) this.cutShort();
    if (this.code !== 0) this.fail('is damaged (its end marker does not close the stream)');
    if (this.size >= 0 && this.pos > this.size) this.fail('holds more than the ' + this.size + ' bytes its header says');
    if (this.size >= 0 && this.pos < this.size)
      this.fail('ends after ' + this.pos + ' of the ' + this.size + ' bytes its header says');
    this.done = true;
  }
}

// CRC-32 (as zlib and xz compute it) of bytes, continued from crc.
const CrcTable = new Int32Array(256);
for (let n = 0; n < 256; n++) {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  CrcTable[n] = c;
}
function crc32(bytes, crc = 0) {
  let c = ~crc;
  for (let i = 0; i < bytes.length; i++) c = CrcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

// The worker: the page fetches the file from its first moment and posts {name, size, crc,
// compile, body} with the response's stream, or, where streams cannot be handed over, {name,
// size, crc, compile, pieces} and then each piece as it comes ({piece}), then {end}. The worker
// answers {received} for each piece, then {module}, the code compiled from the decoded parts as
// they come (compile), or {whole}, the decoded file, or {error}, naming the file and what is wrong.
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

  async function unpack(file, reader) {
    const decoder = new LzmaDecoder(file.name, file.size);
    let posted = 0;
    let crc = 0;
    let stream = null;
    let compiled = null;
    if (file.compile) {
      const parts = new Response(new ReadableStream({ start: (c) => { stream = c; } }),
        { headers: { 'Content-Type': 'application/wasm' } });
      compiled = WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(parts)
        : parts.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      compiled.catch(() => {}); // the decoder's reason is told, not the compiler's
    }
    const handOn = (upTo) => {
      const view = decoder.output.subarray(posted, upTo);
      crc = crc32(view, crc);
      posted = upTo;
      if (stream && view.length) stream.enqueue(view.slice());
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
      if (compiled) {
        stream.close();
        self.postMessage({ module: await compiled });
        return;
      }
      const out = whole.length === decoder.output.length ? decoder.output : whole.slice();
      self.postMessage({ whole: out }, [out.buffer]);
    } catch (error) {
      if (stream) stream.error(error);
      self.postMessage({ error: named(file.name, error) });
    }
  }
  self.onmessage = (event) => {
    const message = event.data;
    if (message.name) unpack(message, message.body ? message.body.getReader() : pieces);
    else deliver(message.piece ? { done: false, value: message.piece } : { done: true });
  };
}

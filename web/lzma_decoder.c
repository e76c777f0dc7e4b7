/* The page's LZMA decoder core, compiled to WebAssembly for the decoding worker (web/unpack.js
 * reads the header, lays out the memory and turns the answers into errors naming the file).
 * A tight loop with the coder's state in locals: several times what the same steps run at as
 * JavaScript in a worker that has just started, whose code is not yet optimised.
 * No library: clang --target=wasm32 -nostdlib (web/tools/decoder_wasm.mjs builds it). */
typedef unsigned int u32;
typedef unsigned short u16;
typedef unsigned char u8;

/* Where each group of probabilities starts in one table. */
enum {
  IsMatch = 0,
  IsRep = 192,
  IsRepG0 = 204,
  IsRepG1 = 216,
  IsRepG2 = 228,
  IsRep0Long = 240,
  PosSlot = 432,
  SpecPos = 688,
  Align = 802,
  MatchLen = 818,
  RepLen = 1332,
  Literal = 1846
};

/* A packet (one literal or one match) reads at most this many bytes: decoding waits for them. */
#define PACKET_BYTES 64u

/* What lzma_run stopped at. */
enum {
  More = 0,     /* wants more input, or (last) the stated size is reached */
  End = 1,      /* the end marker, the coder left at zero */
  Room = 2,     /* wants the output to reach `needed` bytes; a copy waits in `pending` */
  CutShort = 3, /* read past the input's end */
  RepFirst = 4, /* a repeat before anything came */
  TooFar = 5,   /* a copy from `detail` bytes back, before the start */
  BadEnd = 6    /* the end marker does not close the stream */
};

/* Shared with JavaScript as 32-bit words in this order (unpack.js names them). */
typedef struct {
  u32 range, code;
  u32 inPos, inEnd; /* in the input, at `in` */
  u32 pos;          /* bytes decoded, at `out` */
  u32 literalRoom;  /* a literal may be written below this */
  u32 copyRoom;     /* a copy may reach this */
  u32 state, rep0, rep1, rep2, rep3;
  u32 lc, lp, pb;
  u32 pending; /* bytes of a copy from rep0 still to make */
  u32 detail, needed;
  u32 probs, in, out; /* addresses */
  u32 size;           /* the header's size, or all ones */
} Decoder;

static Decoder decoder;

Decoder* lzma_decoder(void) { return &decoder; }

typedef struct {
  u32 range, code, at;
  const u8* in;
} Coder;

/* Without a branch on the bit: coded bits are close to coin flips, which a branch guesses wrong
 * half the time. The odds move a 32nd towards 2048 after a zero, towards 31 (rounding as the
 * encoder does) after a one. */
static inline __attribute__((always_inline)) u32 Bit(Coder* c, u16* p) {
  u32 prob = *p;
  if (c->range < (1u << 24)) {
    c->range <<= 8;
    c->code = (c->code << 8) | c->in[c->at++];
  }
  u32 bound = (c->range >> 11) * prob;
  u32 b = c->code >= bound;
  u32 m = 0u - b;
  c->range = b ? c->range - bound : bound;
  c->code -= bound & m;
  *p = (u16)(prob + (u32)((int)((2048u - (m & 2017u)) - prob) >> 5));
  return b;
}

static inline __attribute__((always_inline)) u32 Tree(Coder* c, u16* probs, u32 bits) {
  u32 m = 1;
  for (u32 i = 0; i < bits; i++) m = (m << 1) | Bit(c, probs + m);
  return m - (1u << bits);
}

static inline __attribute__((always_inline)) u32 Reverse(Coder* c, u16* probs, u32 bits) {
  u32 m = 1, value = 0;
  for (u32 i = 0; i < bits; i++) {
    u32 b = Bit(c, probs + m);
    m = (m << 1) | b;
    value |= b << i;
  }
  return value;
}

static inline __attribute__((always_inline)) u32 Direct(Coder* c, u32 bits) {
  u32 value = 0;
  for (u32 i = 0; i < bits; i++) {
    if (c->range < (1u << 24)) {
      c->range <<= 8;
      c->code = (c->code << 8) | c->in[c->at++];
    }
    c->range >>= 1;
    u32 t = c->code - c->range;
    u32 m = (u32)((int)t >> 31); /* all ones for a zero */
    c->code = t + (c->range & m);
    u32 b = m + 1;
    value = (value << 1) | b;
  }
  return value;
}

/* A match's length less 2: 3 bits for the low ones (by position), 3 for the middle, 8 for the rest. */
static inline __attribute__((always_inline)) u32 Length(Coder* c, u16* probs, u32 posState) {
  if (Bit(c, probs) == 0) return Tree(c, probs + 2 + (posState << 3), 3);
  if (Bit(c, probs + 1) == 0) return 8 + Tree(c, probs + 130 + (posState << 3), 3);
  return 16 + Tree(c, probs + 258, 8);
}

/* The end marker's distance is all ones. */
static inline __attribute__((always_inline)) u32 Distance(Coder* c, u16* probs, u32 len) {
  u32 slot = Tree(c, probs + PosSlot + ((len < 3 ? len : 3) << 6), 6);
  if (slot < 4) return slot;
  u32 bits = (slot >> 1) - 1;
  u32 low = (2 | (slot & 1)) << bits;
  u16* reverse = probs + SpecPos + low - slot - 1;
  if (slot >= 14) {
    /* The middle bits even, the last four coded as the low bits of short distances. */
    low += Direct(c, bits - 4) << 4;
    reverse = probs + Align - 1;
    bits = 4;
  }
  return low + Reverse(c, reverse, bits);
}

typedef struct {
  unsigned long long v;
} __attribute__((packed, may_alias)) Wide;

/* Copies 8 bytes at a time where the source lies 8 or more back, so a piece never reads what
 * it writes; it may write up to 7 bytes past the end, which the output keeps room for. */
static inline __attribute__((always_inline)) void Copy(u8* out, u32 pos, u32 distance, u32 count) {
  const u8* from = out + pos - distance - 1;
  u8* to = out + pos;
  if (distance >= 7) {
    for (u32 i = 0; i < count; i += 8) ((Wide*)(to + i))->v = ((const Wide*)(from + i))->v;
  } else {
    for (u32 i = 0; i < count; i++) to[i] = from[i];
  }
}

/* Probabilities at one half, the coder on its first bytes (JavaScript checked the header). */
void lzma_start(void) {
  Decoder* d = &decoder;
  u16* probs = (u16*)d->probs;
  u32 count = Literal + (0x300u << (d->lc + d->lp));
  for (u32 i = 0; i < count; i++) probs[i] = 1024;
  const u8* in = (const u8*)d->in;
  d->code = ((u32)in[14] << 24) | ((u32)in[15] << 16) | ((u32)in[16] << 8) | in[17];
  d->range = 0xffffffffu;
  d->inPos = 18;
  d->state = d->rep0 = d->rep1 = d->rep2 = d->rep3 = d->pending = 0;
}

/* Decodes packets until the input runs low (all of it when last), the end, a full output or
 * damage; the state is kept for the next call. */
u32 lzma_run(u32 last) {
  Decoder* d = &decoder;
  Coder c = {d->range, d->code, d->inPos, (const u8*)d->in};
  u16* probs = (u16*)d->probs;
  u8* out = (u8*)d->out;
  u32 pos = d->pos, state = d->state;
  u32 rep0 = d->rep0, rep1 = d->rep1, rep2 = d->rep2, rep3 = d->rep3;
  const u32 inEnd = d->inEnd, size = d->size, literalRoom = d->literalRoom, copyRoom = d->copyRoom;
  const u32 lc = d->lc, lpMask = (1u << d->lp) - 1, pbMask = (1u << d->pb) - 1;
  u32 result = More;
  if (d->pending) {
    if (pos + d->pending > copyRoom) {
      d->needed = pos + d->pending;
      return Room;
    }
    Copy(out, pos, rep0, d->pending);
    pos += d->pending;
    d->pending = 0;
  }
  for (;;) {
    if (c.at > inEnd) {
      result = CutShort;
      break;
    }
    if (pos == size && last && c.at == inEnd && c.code == 0) break;
    if (!last && (inEnd < PACKET_BYTES || c.at > inEnd - PACKET_BYTES)) break;
    if (pos >= literalRoom) {
      d->needed = pos + 1;
      result = Room;
      break;
    }
    u32 posState = pos & pbMask;
    if (Bit(&c, probs + IsMatch + (state << 4) + posState) == 0) {
      u32 previous = pos > 0 ? out[pos - 1] : 0;
      u16* literal = probs + Literal + 0x300 * (((pos & lpMask) << lc) + (previous >> (8 - lc)));
      u32 symbol = 1;
      if (state >= 7) {
        /* After a match the byte a match would have given steers the odds, until it differs:
         * offs drops to 0 at the first bit that does. */
        u32 match = out[pos - rep0 - 1], offs = 0x100;
        for (u32 i = 0; i < 8; i++) {
          match <<= 1;
          u32 bit = match & offs;
          u32 b = Bit(&c, literal + offs + bit + symbol);
          symbol = (symbol << 1) | b;
          offs &= bit ^ (b - 1);
        }
      } else {
        for (u32 i = 0; i < 8; i++) symbol = (symbol << 1) | Bit(&c, literal + symbol);
      }
      out[pos++] = (u8)symbol;
      state = state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
      continue;
    }
    u32 len;
    u32 rep = Bit(&c, probs + IsRep + state);
    if (rep) {
      if (pos == 0) {
        result = RepFirst;
        break;
      }
      if (Bit(&c, probs + IsRepG0 + state) == 0) {
        if (Bit(&c, probs + IsRep0Long + (state << 4) + posState) == 0) {
          /* One byte again from the last distance. */
          state = state < 7 ? 9 : 11;
          len = 1;
          goto copy;
        }
      } else {
        u32 distance;
        if (Bit(&c, probs + IsRepG1 + state) == 0) {
          distance = rep1;
        } else {
          if (Bit(&c, probs + IsRepG2 + state) == 0) {
            distance = rep2;
          } else {
            distance = rep3;
            rep3 = rep2;
          }
          rep2 = rep1;
        }
        rep1 = rep0;
        rep0 = distance;
      }
      state = state < 7 ? 8 : 11;
    } else {
      rep3 = rep2;
      rep2 = rep1;
      rep1 = rep0;
      state = state < 7 ? 7 : 10;
    }
    /* One length coder for both kinds of match: half the code. */
    len = Length(&c, probs + (rep ? RepLen : MatchLen), posState);
    if (!rep) {
      rep0 = Distance(&c, probs, len);
      if (rep0 == 0xffffffffu) {
        if (c.range < (1u << 24)) c.code = (c.code << 8) | c.in[c.at++];
        result = c.at > inEnd ? CutShort : c.code != 0 ? BadEnd : End;
        break;
      }
    }
    len += 2;
  copy:
    if (rep0 >= pos) {
      d->detail = rep0 + 1;
      result = TooFar;
      break;
    }
    if (pos + len > copyRoom) {
      /* What fits now; the rest once JavaScript has made room (or refused). */
      u32 fits = copyRoom > pos ? copyRoom - pos : 0;
      Copy(out, pos, rep0, fits);
      pos += fits;
      d->pending = len - fits;
      d->needed = pos + d->pending;
      result = Room;
      break;
    }
    Copy(out, pos, rep0, len);
    pos += len;
  }
  d->range = c.range;
  d->code = c.code;
  d->inPos = c.at;
  d->pos = pos;
  d->state = state;
  d->rep0 = rep0;
  d->rep1 = rep1;
  d->rep2 = rep2;
  d->rep3 = rep3;
  return result;
}

/* CRC-32 (as zlib and xz compute it) of `count` bytes at `at`, continued from crc: eight bytes a
 * step, by tables built on the first call. */
static u32 crcTable[8][256];

typedef struct {
  u32 v;
} __attribute__((packed, may_alias)) Word;

u32 lzma_crc32(u32 crc, const u8* at, u32 count) {
  if (crcTable[0][1] == 0) {
    for (u32 n = 0; n < 256; n++) {
      u32 c = n;
      for (u32 k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      crcTable[0][n] = c;
    }
    for (u32 n = 0; n < 256; n++)
      for (u32 t = 1; t < 8; t++) crcTable[t][n] = (crcTable[t - 1][n] >> 8) ^ crcTable[0][crcTable[t - 1][n] & 0xff];
  }
  u32 c = ~crc;
  for (; count >= 8; count -= 8, at += 8) {
    u32 a = ((const Word*)at)->v ^ c, b = ((const Word*)(at + 4))->v;
    c = crcTable[7][a & 0xff] ^ crcTable[6][(a >> 8) & 0xff] ^ crcTable[5][(a >> 16) & 0xff] ^ crcTable[4][a >> 24] ^
        crcTable[3][b & 0xff] ^ crcTable[2][(b >> 8) & 0xff] ^ crcTable[1][(b >> 16) & 0xff] ^ crcTable[0][b >> 24];
  }
  for (; count; count--) c = crcTable[0][(c ^ *at++) & 0xff] ^ (c >> 8);
  return ~c;
}

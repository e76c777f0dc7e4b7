// node make_icons.mjs <site folder>
// Draws the home-screen icon, four pieces filling a board, as icon.svg, icon-192.png and
// icon-512.png. The PNGs are encoded here (zlib from Node) so the build needs no image tool.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const background = [0x1e, 0x2a, 0x33];
const colours = { a: [0xf2, 0xa5, 0x41], b: [0x4f, 0xb3, 0xbf], c: [0xe0, 0x5d, 0x5d], d: [0x9b, 0xc5, 0x3d] };
// Four tetrominoes on a 4 x 4 board, top row first.
const board = ['aaab', 'cabb', 'ccdb', 'cddd'];
const cells = board.length;
const margin = 0.22; // of the icon: the board's corners stay inside a maskable icon's safe circle (40 % of the size)
const gap = 0.012;

function cellRect(row, column, size) {
  const cell = (size * (1 - 2 * margin)) / cells;
  const inset = size * gap;
  return { x: size * margin + column * cell + inset, y: size * margin + row * cell + inset, side: cell - 2 * inset };
}

function svg() {
  const size = 512;
  const hex = (rgb) => '#' + rgb.map((v) => v.toString(16).padStart(2, '0')).join('');
  const squares = [];
  board.forEach((line, row) => [...line].forEach((piece, column) => {
    const r = cellRect(row, column, size);
    squares.push(`<rect x="${r.x}" y="${r.y}" width="${r.side}" height="${r.side}" rx="${r.side * 0.12}" fill="${hex(colours[piece])}"/>`);
  }));
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${size} ${size}">` +
    `<rect width="${size}" height="${size}" fill="${hex(background)}"/>${squares.join('')}</svg>\n`;
}

function pixelColour(x, y, size) {
  for (let row = 0; row < cells; row++) {
    for (let column = 0; column < cells; column++) {
      const r = cellRect(row, column, size);
      if (x >= r.x && x < r.x + r.side && y >= r.y && y < r.y + r.side) return colours[board[row][column]];
    }
  }
  return background;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size) {
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let y = 0; y < size; y++) {
    const start = y * (1 + size * 3); // filter byte 0: none
    for (let x = 0; x < size; x++) rows.set(pixelColour(x + 0.5, y + 0.5, size), start + 1 + x * 3);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8); // 8-bit RGB
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node make_icons.mjs <site folder>');
  process.exit(2);
}
writeFileSync(join(site, 'icon.svg'), svg());
for (const size of [192, 512]) writeFileSync(join(site, `icon-${size}.png`), png(size));

#!/usr/bin/env bash
# The home-screen icons: every drawn cell inside the maskable safe zone (a circle of 40 % of the
# icon's size around its centre), which a phone may cut the icon down to.
set -euo pipefail
src=${TESSEL_SOURCE_DIR:?}
command -v node > /dev/null || { echo "SKIPPED: no node (scripts/deps.sh installs it)"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
node "$src/web/tools/make_icons.mjs" "$out" > /dev/null
node --input-type=module - "$out/icon.svg" <<'JS'
import { readFileSync } from 'node:fs';
const svg = readFileSync(process.argv[2], 'utf8');
const size = Number(/viewBox="0 0 (\d+) \d+"/.exec(svg)[1]);
const rects = [...svg.matchAll(/<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"/g)].map((m) => m.slice(1).map(Number));
if (rects.length < 4) { console.log(`FAILED: only ${rects.length} cells in the icon`); process.exit(1); }
const safe = 0.4 * size;
let worst = 0;
for (const [x, y, w, h] of rects)
  for (const [cx, cy] of [[x, y], [x + w, y], [x, y + h], [x + w, y + h]])
    worst = Math.max(worst, Math.hypot(cx - size / 2, cy - size / 2));
if (worst > safe) { console.log(`FAILED: a cell corner lies ${worst.toFixed(1)} from the centre, beyond ${safe}`); process.exit(1); }
console.log(`ok: ${rects.length} cells, the farthest corner ${worst.toFixed(1)} of ${safe} from the centre`);
JS

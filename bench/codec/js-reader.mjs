// The JavaScript reader of the same stream, measured beside the C++ one:
// decodes it several times and prints the best MB/s and records/s.
// Usage: node js-reader.mjs <folder holding mobiles.bin and mobiles.json>
import fs from 'node:fs';
import path from 'node:path';
import { decodeAll } from './stream/records.mjs';

const dir = process.argv[2] || 'data';
const bytes = new Uint8Array(fs.readFileSync(path.join(dir, 'mobiles.bin')));
const meta = JSON.parse(fs.readFileSync(path.join(dir, 'mobiles.json'), 'utf8'));
let best = Infinity;
for (let run = 0; run < 5; run++) {
  const t0 = performance.now();
  const { checksum } = decodeAll(bytes);
  const ms = performance.now() - t0;
  if (JSON.stringify(checksum) !== JSON.stringify(meta.checksum)) throw new Error('checksums differ');
  best = Math.min(best, ms);
}
const mbs = bytes.length / 1e6 / (best / 1000);
const rps = meta.records / (best / 1000);
console.log(`js reader: ${mbs.toFixed(1)} MB/s, ${(rps / 1e6).toFixed(2)} M records/s (best of 5, ${best.toFixed(0)} ms)`);

// Prints one comparison table of our renderer and the peer from the files that
// scripts/bench-renderer leaves in a folder: per run r, ours-world-r.json and
// ours-text-r.json (Google Benchmark JSON), ours-r.log, peer-r.json (run.mjs),
// ours-effects-r.json optionally. Each side keeps its best run per workload
// (lowest frame median), since the machine may be shared.
// Usage: node compare.mjs <folder>
import fs from 'node:fs';
import path from 'node:path';

const W = 1280;
const H = 720;

function readJson(file) {
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : null;
}

const baseName = (name) => name.replace(/\/(iterations|min_time|real_time).*$/, '');

// Our Google Benchmark entries as { name: { frame, update, draw } | { pixelsPerSecond } }.
function oursFigures(doc) {
  const out = {};
  for (const b of doc?.benchmarks ?? []) {
    if (b.error_occurred) continue;
    const name = baseName(b.name);
    if (b.pixels_per_second !== undefined) {
      out[name] = { pixelsPerSecond: b.pixels_per_second, frame: { mean: b.real_time } };
      continue;
    }
    const pick = (k) => ({ median: b[`${k}_median_ms`], mean: b[`${k}_mean_ms`], p95: b[`${k}_p95_ms`] });
    out[name] = { frame: pick('frame'), update: pick('update'), draw: pick('draw') };
  }
  return out;
}

function better(a, b) {
  if (!a) return b;
  const key = (x) => (x.pixelsPerSecond !== undefined ? -x.pixelsPerSecond : x.frame.median);
  return key(b) < key(a) ? b : a;
}

function collect(dir) {
  const ours = {};
  const peer = {};
  const effects = {};
  const notes = { runs: 0, loads: [], oursGl: null, peerSetup: null, browser: null };
  for (let r = 1; fs.existsSync(path.join(dir, `run-${r}`)); r++) {
    const at = (f) => path.join(dir, `run-${r}`, f);
    notes.runs = r;
    for (const f of ['ours-world.json', 'ours-text.json']) {
      for (const [k, v] of Object.entries(oursFigures(readJson(at(f))))) ours[k] = better(ours[k], v);
    }
    for (const b of readJson(at('ours-effects.json'))?.benchmarks ?? []) {
      const k = baseName(b.name);
      if (!effects[k] || b.real_time < effects[k].real_time) effects[k] = b;
    }
    const p = readJson(at('peer.json'));
    if (p) {
      notes.peerSetup = p.setup;
      notes.browser = p.browser;
      for (const [k, v] of Object.entries(p.results)) peer[k] = better(peer[k], v);
    }
    if (fs.existsSync(at('ours.log'))) {
      const m = fs.readFileSync(at('ours.log'), 'utf8').match(/\[window\][^\n]*?\),\s*([^\n]*?),\s*vsync/);
      if (m) notes.oursGl = m[1];
    }
    if (fs.existsSync(at('load.txt'))) notes.loads.push(fs.readFileSync(at('load.txt'), 'utf8').trim());
  }
  return { ours, peer, effects, notes };
}

const num = (v) => (v === undefined || v === null || Number.isNaN(v) ? '-' : v < 10 ? v.toFixed(2) : v.toFixed(1));
const cell = (s) => (s ? `${num(s.median)} / ${num(s.mean)} / ${num(s.p95)}` : '-');
const pad = (s, n) => `${String(s).padEnd(n - 1)} `;

// Blended pixels of a frame: the clear plus every sprite, all on screen.
function blendedPixels(name) {
  const m = name.match(/^worldScene\/(\d+)\/(\d+)$/);
  return m ? W * H + Number(m[1]) * Number(m[2]) ** 2 : null;
}

function fillRatio(name, figures, fill) {
  const px = blendedPixels(name);
  if (!px || !fill || !figures) return null;
  return figures.frame.median / ((px / fill.pixelsPerSecond) * 1000);
}

function report({ ours, peer, effects, notes }) {
  const lines = [];
  const setup = notes.peerSetup;
  lines.push('Renderer workloads, 1280 x 720, times in ms as median / mean / p95.');
  lines.push(`ours: ${notes.oursGl ?? 'GL renderer not logged'}`);
  lines.push(setup ? `peer: pixi.js ${setup.pixiVersion ?? ''} in ${notes.browser}, WebGL ${setup.webgl} on ${setup.glRenderer}` : 'peer: not run');
  if (setup?.config) {
    const c = setup.config;
    lines.push(`peer set-up: ${setup.maxBatchableTextures} texture(s) per batch, ${c.atlas ? 'one atlas' : 'four textures'}, ${c.labels} labels`);
  }
  lines.push(`best of ${notes.runs} run(s) per side; load average before each side: ${notes.loads.join('; ') || '-'}`);
  lines.push('');
  lines.push(`${pad('workload', 20)}${pad('side', 6)}${pad('frame', 24)}${pad('update', 24)}${pad('draw', 24)}peer/ours`);
  const names = [...new Set([...Object.keys(ours), ...Object.keys(peer)])].filter((n) => n !== 'fillLimit');
  for (const name of names) {
    const o = ours[name];
    const p = peer[name];
    const ratio = o && p ? `${(p.frame.median / o.frame.median).toFixed(2)}x` : '-';
    lines.push(`${pad(name, 20)}${pad('ours', 6)}${pad(cell(o?.frame), 24)}${pad(cell(o?.update), 24)}${pad(cell(o?.draw), 24)}`);
    lines.push(`${pad('', 20)}${pad('peer', 6)}${pad(cell(p?.frame), 24)}${pad(cell(p?.update), 24)}${pad(cell(p?.draw), 24)}${ratio}`);
  }
  const of = ours.fillLimit;
  const pf = peer.fillLimit;
  const mpx = (f) => (f ? `${(f.pixelsPerSecond / 1e6).toFixed(0)} Mpx/s` : '-');
  lines.push('');
  lines.push(`fill limit (clear + 20 full-screen quads): ours ${mpx(of)}, peer ${mpx(pf)}`);
  lines.push('frame median over the fill-limited time (each side against its own fill limit):');
  for (const name of names.filter(blendedPixels)) {
    const r1 = fillRatio(name, ours[name], of);
    const r2 = fillRatio(name, peer[name], pf);
    lines.push(`  ${pad(name, 20)} ours ${r1 ? `${r1.toFixed(2)}x` : '-'}   peer ${r2 ? `${r2.toFixed(2)}x` : '-'}`);
  }
  if (setup && !/llvmpipe/i.test(setup.glRenderer)) {
    lines.push('note: the peer did not draw with llvmpipe; compare the fill ratios above, not only the times.');
  }
  lines.push('note: the peer lays texts out while drawing, so its "changing texts" update is only the string change.');
  lines.push('');
  const speed = (name) => (ours[name] && peer[name] ? peer[name].frame.median / ours[name].frame.median : null);
  const target = (label, value, ok) =>
    lines.push(`target: ${pad(label, 48)} ${value === null ? 'not measured' : `${value.toFixed(2)}x  ${ok(value) ? 'holds' : 'MISSED'}`}`);
  target('worldScene/5000/64 ours >= 1.5x faster than peer', speed('worldScene/5000/64'), (v) => v >= 1.5);
  target('worldScene/5000/64 ours <= 1.25x its fill limit', fillRatio('worldScene/5000/64', ours['worldScene/5000/64'], of), (v) => v <= 1.25);
  target('worldScene/20000/4 ours >= 8x faster than peer', speed('worldScene/20000/4'), (v) => v >= 8);
  target('changingTexts ours >= 15x faster than peer', speed('changingTexts'), (v) => v >= 15);
  const effectNames = Object.keys(effects);
  if (effectNames.length) {
    lines.push('');
    lines.push('ours only (no peer workload), mean ms per iteration:');
    for (const k of effectNames) lines.push(`  ${pad(k, 48)} ${num(effects[k].real_time)} ${effects[k].time_unit}`);
  }
  return lines.join('\n');
}

const dir = process.argv[2];
if (!dir) {
  process.stderr.write('usage: node compare.mjs <folder>\n');
  process.exit(2);
}
process.stdout.write(`${report(collect(dir))}\n`);

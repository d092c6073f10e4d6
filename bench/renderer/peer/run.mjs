// Runs the renderer workloads with the npm renderer in headless Chromium and
// writes the figures as JSON (stdout, or --out FILE).
// Usage: node run.mjs [--out FILE] [--only REGEX] [--shots DIR] [--swiftshader] [--config JSON]
// --config overrides fields of the peer's set-up (workloads.mjs, defaults).
// The page is served from a loopback port with cross-origin isolation, which
// gives performance.now() its fine resolution.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));

function parseArgs(argv) {
  const args = { out: null, only: null, shots: null, swiftshader: false, config: '{}' };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--swiftshader') args.swiftshader = true;
    else if (['--out', '--only', '--shots', '--config'].includes(a) && i + 1 < argv.length) args[a.slice(2)] = argv[++i];
    else throw new Error(`unknown argument: ${a}`);
  }
  return args;
}

function fontFile() {
  try {
    const found = execFileSync('fc-match', ['-f', '%{file}', 'DejaVu Sans:style=Book'], { encoding: 'utf8' });
    if (found && fs.existsSync(found)) return found;
  } catch {
    // no fontconfig tools: the Debian path below
  }
  return '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
}

// Only these files are served: nothing else on the machine is reachable.
function serve() {
  const files = {
    '/': [path.join(here, 'index.html'), 'text/html'],
    '/workloads.mjs': [path.join(here, 'workloads.mjs'), 'text/javascript'],
    '/node_modules/pixi.js/dist/pixi.mjs': [path.join(here, 'node_modules/pixi.js/dist/pixi.mjs'), 'text/javascript'],
    '/font.ttf': [fontFile(), 'font/ttf'],
  };
  const server = http.createServer((req, res) => {
    const entry = files[new URL(req.url, 'http://localhost').pathname];
    if (!entry) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {
      'Content-Type': entry[1],
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(entry[0]).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const common = [
  '--ignore-gpu-blocklist',
  '--disable-gpu-vsync',
  '--disable-frame-rate-limit',
  '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows',
  '--disable-extensions',
  '--no-first-run',
];
// Mesa's llvmpipe through ANGLE's EGL back end: the rasteriser our renderer gets.
const llvmpipe = ['--ozone-platform=headless', '--use-gl=angle', '--use-angle=gl-egl'];
const swiftshader = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];

async function openPage(url, gpuFlags, config) {
  const args = [...common, ...gpuFlags];
  // Chromium will not start its sandbox as root; the page is our own, from loopback.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 30 * 60 * 1000,
  });
  const page = await browser.newPage();
  page.on('pageerror', (e) => process.stderr.write(`page error: ${e.message}\n`));
  page.on('console', (m) => m.type() === 'error' && process.stderr.write(`page: ${m.text()}\n`));
  await page.goto(url);
  await page.waitForFunction('window.workloads !== undefined');
  const setup = await page.evaluate((c) => window.workloads.setUp('/font.ttf', c), config);
  return { browser, page, setup, args };
}

const workloads = [
  ['worldScene/1000/64', 'worldScene', [1000, 64]],
  ['worldScene/1000/4', 'worldScene', [1000, 4]],
  ['worldScene/5000/64', 'worldScene', [5000, 64]],
  ['worldScene/5000/4', 'worldScene', [5000, 4]],
  ['worldScene/20000/64', 'worldScene', [20000, 64]],
  ['worldScene/20000/4', 'worldScene', [20000, 4]],
  ['changingTexts', 'changingTexts', []],
  ['fillLimit', 'fillLimit', []],
];

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const config = JSON.parse(args.config);
  let opened = await openPage(url, args.swiftshader ? swiftshader : llvmpipe, config);
  if (!args.swiftshader && !/llvmpipe/i.test(opened.setup.glRenderer)) {
    process.stderr.write(`peer: no llvmpipe (got ${opened.setup.glRenderer}); trying SwiftShader\n`);
    await opened.browser.close();
    opened = await openPage(url, swiftshader, config);
  }
  const { browser, page, setup } = opened;
  const out = { browser: await browser.version(), flags: opened.args, setup, results: {} };
  process.stderr.write(`peer: ${out.browser}, WebGL ${setup.webgl} on ${setup.glRenderer}\n`);
  try {
    for (const [name, fn, params] of workloads) {
      if (args.only && !new RegExp(args.only).test(name)) continue;
      const shot = Boolean(args.shots);
      const r = await page.evaluate((f, p, s) => window.workloads[f](...p, s), fn, params, shot);
      if (r.shot) {
        fs.mkdirSync(args.shots, { recursive: true });
        const png = Buffer.from(r.shot.split(',')[1], 'base64');
        fs.writeFileSync(path.join(args.shots, `${name.replaceAll('/', '_')}.png`), png);
      }
      delete r.shot;
      out.results[name] = r;
      process.stderr.write(`peer: ${name} frame median ${r.frame.median.toFixed(2)} ms\n`);
      // Kept after each workload, so that a long run cut short still counts.
      if (args.out) fs.writeFileSync(args.out, JSON.stringify(out, null, 2));
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (!args.out) process.stdout.write(`${JSON.stringify(out, null, 2)}\n`);
}

main().catch((e) => {
  process.stderr.write(`peer: ${e.stack || e}\n`);
  process.exit(1);
});

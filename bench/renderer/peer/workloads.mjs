// The renderer workloads ("world scene", "changing texts", "fill limit") run with
// the npm scene-graph renderer, frame for frame as our Google Benchmark programs
// run them. Each frame is timed from the start of the update to the completion of
// the drawing (a one-pixel read-back), the update and the drawing apart.
import {
  BitmapFont,
  BitmapText,
  BufferImageSource,
  Container,
  Rectangle,
  Sprite,
  Text,
  TextStyle,
  Texture,
  VERSION,
  WebGLRenderer,
} from './node_modules/pixi.js/dist/pixi.mjs';

const W = 1280;
const H = 720;
const BASE = [[230, 80, 60], [60, 200, 90], [70, 120, 240], [240, 200, 60]];

export function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Texture k as premultiplied RGBA bytes, 64 x 64.
export function texturePixels(k) {
  const px = new Uint8Array(64 * 64 * 4);
  for (let y = 0; y < 64; y++) {
    for (let x = 0; x < 64; x++) {
      const r = Math.hypot(x + 0.5 - 32, y + 0.5 - 32);
      const alpha = Math.min(Math.max(30.5 - r, 0), 1);
      const shade = (0.6 + 0.4 * (1 - r / 32)) * (((x >> 3) + (y >> 3) + k) % 2 ? 1 : 0.8);
      const a = Math.round(alpha * 255);
      const o = (y * 64 + x) * 4;
      for (let c = 0; c < 3; c++) {
        const straight = Math.min(Math.max(Math.round(BASE[k][c] * shade), 0), 255);
        px[o + c] = Math.round((straight * a) / 255);
      }
      px[o + 3] = a;
    }
  }
  return px;
}

// Median, mean and p95 picked as our benchmark programs pick them.
function summary(ms) {
  const s = Float64Array.from(ms).sort();
  let sum = 0;
  for (const v of s) sum += v;
  return {
    median: s[s.length >> 1],
    mean: sum / s.length,
    p95: s[Math.min(s.length - 1, Math.floor((s.length * 95) / 100))],
  };
}

// How a skilled user of the library sets it up for these scenes; run.mjs may
// override a field (--config) to compare choices.
export const defaults = {
  // The batch shader picks its texture with an if-chain over every unit of a
  // batch; llvmpipe runs all branches for every fragment, so 16 units cost
  // 16 samples per pixel. One atlas needs one unit, as ours uses.
  maxBatchableTextures: 1,
  // The four textures as frames of one 256 x 64 atlas, as ours draws them.
  atlas: true,
  // The library's glyph-atlas text, its advice for strings that change every
  // frame, and how our labels are drawn; 'text' draws each string on a canvas.
  labels: 'bitmap',
  // Measured frames per workload for a quick look; null runs as many as ours.
  frames: null,
};

let config;
let renderer;
let gl;
let textures;
let texture0;

function bufferTexture(pixels, width, height) {
  const source = new BufferImageSource({
    resource: pixels,
    width,
    height,
    format: 'rgba8unorm',
    alphaMode: 'premultiplied-alpha',
    scaleMode: 'linear',
    autoGenerateMipmaps: false,
  });
  return new Texture({ source });
}

function atlasTextures() {
  const px = new Uint8Array(256 * 64 * 4);
  for (let k = 0; k < 4; k++) {
    const one = texturePixels(k);
    for (let y = 0; y < 64; y++) px.set(one.subarray(y * 256, (y + 1) * 256), (y * 256 + k * 64) * 4);
  }
  const source = bufferTexture(px, 256, 64).source;
  return [0, 1, 2, 3].map((k) => new Texture({ source, frame: new Rectangle(k * 64, 0, 64, 64) }));
}

export async function setUp(fontUrl, overrides = {}) {
  config = { ...defaults, ...overrides };
  const font = new FontFace('DejaVu Sans', `url(${fontUrl})`);
  await font.load();
  document.fonts.add(font);

  renderer = new WebGLRenderer();
  await renderer.init({
    width: W,
    height: H,
    resolution: 1,
    antialias: false,
    premultipliedAlpha: true,
    background: 0x202830,
    backgroundAlpha: 1,
    preferWebGLVersion: 2,
    powerPreference: 'high-performance',
  });
  document.body.appendChild(renderer.canvas);
  gl = renderer.gl;
  // Read by the batcher and its shared shader when first built: before any drawing.
  renderer.limits.maxBatchableTextures = Math.min(config.maxBatchableTextures, renderer.limits.maxBatchableTextures);
  texture0 = bufferTexture(texturePixels(0), 64, 64);
  textures = config.atlas ? atlasTextures() : [0, 1, 2, 3].map((k) => (k ? bufferTexture(texturePixels(k), 64, 64) : texture0));
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  return {
    config,
    maxBatchableTextures: renderer.limits.maxBatchableTextures,
    pixiVersion: VERSION,
    webgl: gl instanceof WebGL2RenderingContext ? 2 : 1,
    glRenderer: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER),
    glVendor: info ? gl.getParameter(info.UNMASKED_VENDOR_WEBGL) : gl.getParameter(gl.VENDOR),
    fontLoaded: document.fonts.check('12px "DejaVu Sans"'),
    crossOriginIsolated: self.crossOriginIsolated,
  };
}

const pixel = new Uint8Array(4);

// The browser's gl.finish() only flushes; reading a pixel back waits for the drawing.
function draw(stage) {
  renderer.render(stage);
  gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
}

// Runs warmUp + frames frames; update() is timed apart from the drawing.
function measure(stage, update, warmUp, frames) {
  if (config.frames) [warmUp, frames] = [Math.min(warmUp, 5), config.frames];
  const updates = [];
  const draws = [];
  const totals = [];
  for (let f = 0; f < warmUp + frames; f++) {
    const start = performance.now();
    update(f);
    const drawStart = performance.now();
    draw(stage);
    const end = performance.now();
    if (f >= warmUp) {
      updates.push(drawStart - start);
      draws.push(end - drawStart);
      totals.push(end - start);
    }
  }
  return { frames, frame: summary(totals), update: summary(updates), draw: summary(draws) };
}

// A look at the last frame, for checking that the scene is the expected one.
function snapshot(stage, wanted) {
  if (!wanted) return undefined;
  renderer.render(stage);
  return renderer.canvas.toDataURL('image/png');
}

export function worldScene(n, size, shot = false) {
  const stage = new Container({ isRenderGroup: true });
  const rnd = mulberry32(12345);
  const movers = [];
  for (let i = 0; i < n; i++) {
    const sprite = new Sprite(textures[i % 4]);
    sprite.width = size;
    sprite.height = size;
    sprite.benchIndex = i; // the tie-breaker of the sort by y
    const x = rnd() * (W - size);
    const y = rnd() * (H - size);
    const vx = (rnd() * 2 - 1) * 2;
    const vy = (rnd() * 2 - 1) * 2;
    sprite.position.set(x, y);
    stage.addChild(sprite);
    movers.push({ sprite, x, y, vx, vy });
  }
  const limitX = W - size;
  const limitY = H - size;
  const byY = (a, b) => a.y - b.y || a.benchIndex - b.benchIndex;
  const update = () => {
    for (const m of movers) {
      m.x += m.vx;
      m.y += m.vy;
      if (m.x < 0) (m.x = -m.x), (m.vx = -m.vx);
      if (m.x > limitX) (m.x = 2 * limitX - m.x), (m.vx = -m.vx);
      if (m.y < 0) (m.y = -m.y), (m.vy = -m.vy);
      if (m.y > limitY) (m.y = 2 * limitY - m.y), (m.vy = -m.vy);
      m.sprite.position.set(m.x, m.y);
    }
    // Reordering children in place is not seen by the renderer: say so.
    stage.children.sort(byY);
    stage.renderGroup.structureDidChange = true;
  };
  const big = n >= 20000;
  const result = measure(stage, update, big ? 10 : 60, big ? 60 : 300);
  result.shot = snapshot(stage, shot);
  stage.destroy({ children: true });
  return result;
}

export function changingTexts(shot = false) {
  const stage = new Container({ isRenderGroup: true });
  const style = new TextStyle({ fontFamily: 'DejaVu Sans', fontSize: 12, fill: 0xffffff });
  const bitmap = config.labels === 'bitmap';
  // Installed up front, as the library advises, rather than found on first use.
  if (bitmap) BitmapFont.install({ name: 'labels', style, chars: [['a', 'z'], ['A', 'Z'], ['0', '9'], ' /'] });
  const labels = [];
  for (let i = 0; i < 500; i++) {
    const label = bitmap ? new BitmapText({ text: '', style: { fontFamily: 'labels', fontSize: 12 } }) : new Text({ text: '', style });
    label.position.set((i % 10) * 128, Math.floor(i / 10) * 14.4);
    stage.addChild(label);
    labels.push(label);
  }
  // The peer lays a text out when it is drawn, so its layout counts as drawing.
  const update = (f) => {
    for (let i = 0; i < 500; i++) labels[i].text = `M${i} ${(i * 7 + f) % 1000}/1000`;
  };
  const result = measure(stage, update, 60, 300);
  result.shot = snapshot(stage, shot);
  stage.destroy({ children: true });
  return result;
}

// Twenty full-screen quads of texture 0 over the clear, for at least two seconds.
export function fillLimit(shot = false) {
  const stage = new Container({ isRenderGroup: true });
  for (let i = 0; i < 20; i++) {
    const sprite = new Sprite(texture0);
    sprite.width = W;
    sprite.height = H;
    stage.addChild(sprite);
  }
  for (let i = 0; i < 10; i++) draw(stage);
  const times = [];
  const start = performance.now();
  while (times.length < 30 || performance.now() - start < 2000) {
    const t0 = performance.now();
    draw(stage);
    times.push(performance.now() - t0);
  }
  const frame = summary(times);
  const result = { frames: times.length, frame, pixelsPerSecond: (W * H * 21) / (frame.mean / 1000) };
  result.shot = snapshot(stage, shot);
  stage.destroy({ children: true });
  return result;
}

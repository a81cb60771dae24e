// make test-web: the browser build in the system's Chromium, headless, on
// SwiftShader's WebGL 2, beside the desktop build.
//
//   node tests/web/run.mjs BUILD_WEB_DIR OUT_DIR DESKTOP_BINARY
//
// Serves the build folder on loopback (with the headers that give the page
// shared memory for its threads; tests/web/scripts beside it as scripts/) and
// opens pages of the game in groups (cases.mjs): each group in a browser
// profile of its own, its pages one after the other, TEST_WEB_JOBS groups at
// once (default 2). Every page runs a script of the game's scripted driver
// and must end with "Page: the game stopped with status 0"; an error line of
// the game's log, a WebGL error or a page error fails it. A screenshot a page
// writes (a script's `screenshot` step or --screenshot) is read out of the
// page's file system into OUT_DIR; the ones a case compares are matched
// against the desktop build's picture of the same frame, made by
// DESKTOP_BINARY from the same arguments and the script's steps up to that
// screenshot (both use the fixed frame time of --screenshot runs).
//
// The server and the browser are serve.mjs's; TEST_WEB_ONLY=REGEX runs only
// the cases whose names match.
import { readFile, writeFile, mkdir, rm } from 'node:fs/promises';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { groups, kSameFrame, setOutDir } from './cases.mjs';
import { serve, launchChromium } from './serve.mjs';

const [webDir, outDir, desktopBinary] = process.argv.slice(2);
if (!webDir || !outDir || !desktopBinary) {
  console.error('usage: run.mjs BUILD_WEB_DIR OUT_DIR DESKTOP_BINARY');
  process.exit(2);
}
const scriptsDir = path.join(path.dirname(new URL(import.meta.url).pathname), 'scripts');
const only = process.env.TEST_WEB_ONLY ? new RegExp(process.env.TEST_WEB_ONLY) : null;
const jobs = Math.max(1, Number(process.env.TEST_WEB_JOBS) || 2);
const { origin, server } = await serve(webDir, scriptsDir);

const seconds = (since) => ((Date.now() - since) / 1000).toFixed(1);
const within = (promise, limit, what) => {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} in ${limit} s`)), limit * 1000);
  })]).finally(() => clearTimeout(timer));
};

// --- the desktop's pictures -------------------------------------------------

// The desktop build's screenshot for a case's comparison, made once: the
// case's arguments and its script cut after the screenshot step, then quit.
const desktopShots = new Map();
function desktopShot(test, file) {
  const key = `${test.name}/${file}`;
  if (!desktopShots.has(key)) desktopShots.set(key, makeDesktopShot(test, file));
  return desktopShots.get(key);
}
async function makeDesktopShot(test, file) {
  const dir = path.join(outDir, 'desktop', `${test.name}-${path.basename(file, '.png')}`);
  await rm(dir, { recursive: true, force: true });
  await mkdir(dir, { recursive: true });
  const args = [...test.args, '--data-dir', path.join(dir, 'data')];
  if (test.script) {
    const steps = (await readFile(path.join(scriptsDir, path.basename(test.script)), 'utf8')).split('\n');
    const at = steps.findIndex((line) => line.trim() === `screenshot ${file}`);
    if (at < 0) throw new Error(`${test.script} has no step "screenshot ${file}"`);
    await writeFile(path.join(dir, 'steps.txt'), steps.slice(0, at + 1).concat(['quit', '']).join('\n'));
    args.push('--script', 'steps.txt');
  }
  const shot = test.args.includes('--screenshot') ? test.args[test.args.indexOf('--screenshot') + 1] : null;
  const child = spawn(path.resolve(desktopBinary), args, {
    cwd: dir, env: { ...process.env, SDL_VIDEODRIVER: 'offscreen' }, stdio: ['ignore', 'ignore', 'pipe'],
  });
  let errors = '';
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const status = await new Promise((done) => child.on('close', done));
  if (status !== 0) throw new Error(`the desktop build stopped with status ${status}: ${errors.trim().split('\n').pop()}`);
  // A --screenshot run writes its own file last; a script's step names its own.
  return readFile(path.join(dir, test.script && file !== shot ? file : shot));
}

// How far the page's picture is from the desktop's: the share of pixels whose
// largest channel difference passes `pixel`, and the mean difference.
// Decoded by the browser itself (no PNG code here).
let comparer;
async function difference(pagePng, desktopPng, pixel) {
  return comparer.evaluate(async ({ a, b, pixel }) => {
    const decode = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = await Promise.all([decode(a), decode(b)]);
    if (x.width !== y.width || x.height !== y.height) {
      return { size: `${x.width}x${x.height} against ${y.width}x${y.height}` };
    }
    // The page's picture dimmed, its pixels that are off in red, for a person to look at.
    const shown = new ImageData(x.width, x.height);
    let off = 0, sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
        Math.abs(x.data[i + 2] - y.data[i + 2]));
      sum += d;
      if (d > pixel) off += 1;
      const grey = (x.data[i] + x.data[i + 1] + x.data[i + 2]) / 12;
      shown.data.set(d > pixel ? [255, 0, 0, 255] : [grey, grey, grey, 255], i);
    }
    const canvas = new OffscreenCanvas(x.width, x.height);
    canvas.getContext('2d').putImageData(shown, 0, 0);
    const blob = await canvas.convertToBlob({ type: 'image/png' });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    const pixels = x.width * x.height;
    return { off: off / pixels, mean: sum / pixels, picture: btoa(text) };
  }, { a: pagePng.toString('base64'), b: desktopPng.toString('base64'), pixel });
}

// --- one page ----------------------------------------------------------------

// Two animation callbacks of the page: the game (paced by them) has run at
// least one frame since, so it has seen the event sent before.
const aFrameLater = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// One page load. `group` is what the group's pages share (the profile, its
// DevTools session for the browser-wide calls).
async function runCase(group, test) {
  const page = await group.profile.newPage();
  if (test.viewport) await page.setViewportSize(test.viewport);
  const devtools = await group.profile.newCDPSession(page);
  const faults = [];
  const pending = [];
  let failPage;
  const failed = new Promise((_, reject) => { failPage = reject; });
  failed.catch(() => {});
  let sawEnd;
  const ended = new Promise((resolve) => { sawEnd = resolve; });
  const seen = [];
  // What the runner does on the page's lines, one after the other in the
  // lines' order (a finger lifted waits for the drag before it).
  let acting = Promise.resolve();
  const act = (what, work) => {
    acting = acting.then(work).catch((error) => failPage(new Error(`${what}: ${error.message}`)));
    pending.push(acting);
  };
  const context = { page, devtools, origin, aFrameLater, touch: (type, points) =>
    devtools.send('Input.dispatchTouchEvent', { type, touchPoints: points }) };
  page.on('console', (message) => {
    const text = message.text();
    seen.push(text);
    console.log(`${test.name}: ${text}`);
    if (/\] \[(error|critical)\] |GL_INVALID/.test(text)) faults.push(text);
    if (/^Page: the game stopped: /.test(text)) failPage(new Error(text));
    const stop = /^Page: the game stopped with status (\d+)/.exec(text);
    if (stop) sawEnd(Number(stop[1]));
    const shot = /(?:^screenshot: |\] script: screenshot )(\S+)$/.exec(text);
    if (shot) act('screenshot', () => takeShot(page, test, shot[1]));
    for (const step of test.onLine ?? []) {
      if (step.on.test(text)) act(String(step.on), () => step.run(context));
    }
  });
  page.on('pageerror', (error) => failPage(new Error(`the page failed: ${error.message}`)));
  try {
    const start = Date.now();
    if (test.before) await test.before(context);
    const query = (test.args ?? []).map((arg) => `arg=${encodeURIComponent(arg)}`)
      .concat(test.script ? [`script=${encodeURIComponent(test.script)}`] : []).join('&');
    await page.goto(`${origin}/index.html?${query}`);
    const status = await Promise.race([failed, within(ended, test.seconds ?? 180, 'no end of the game')]);
    await Promise.race([failed, Promise.all(pending)]);
    if (status !== 0) throw new Error(`the game stopped with status ${status}`);
    for (const line of test.mustLog ?? []) {
      if (!seen.some((text) => line.test(text))) throw new Error(`the page never logged ${line}`);
    }
    if (test.after) await Promise.race([failed, within(test.after(context), 15, 'the checks after the run')]);
    if (faults.length) throw new Error(`the page logged ${faults.length} fault(s), the first: ${faults[0]}`);
    console.log(`test-web ${test.name}: ended after ${seconds(start)} s`);
  } finally {
    await page.close();
  }
}

// A screenshot the page wrote: out of its file system into OUT_DIR, and
// matched against the desktop's when the case compares it.
async function takeShot(page, test, file) {
  const base64 = await page.evaluate((name) => {
    const bytes = FS.readFile(name);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, file);
  const png = Buffer.from(base64, 'base64');
  const saved = path.join(outDir, `${test.name}-${path.basename(file)}`);
  await writeFile(saved, png);
  console.log(`test-web ${test.name}: screenshot ${saved}`);
  if (!(test.compare ?? []).includes(file)) return;
  const desktop = await desktopShot(test, file);
  await writeFile(saved.replace(/\.png$/, '.desktop.png'), desktop);
  const allowed = test.tolerance ?? kSameFrame;
  const { size, off, mean, picture } = await difference(png, desktop, allowed.pixel);
  if (size) throw new Error(`${file} is ${size} on the desktop`);
  await writeFile(saved.replace(/\.png$/, '.diff.png'), Buffer.from(picture, 'base64'));
  const figures = `${(off * 100).toFixed(2)}% of pixels off by more than ${allowed.pixel}, mean difference ${mean.toFixed(2)}`;
  console.log(`test-web ${test.name}: ${file} against the desktop's: ${figures}`);
  if (off > allowed.share || mean > allowed.mean) {
    throw new Error(`${file} differs from the desktop's: ${figures} (allowed ${allowed.share * 100}% and ${allowed.mean})`);
  }
}

// --- the run -------------------------------------------------------------------

await mkdir(outDir, { recursive: true });
setOutDir(outDir);
const browser = await launchChromium(webDir);
comparer = await (await browser.newContext()).newPage();
const started = Date.now();
let failures = 0, passed = 0;
const queue = groups.map((group) => ({ ...group, cases: group.cases.filter((test) => !only || only.test(test.name)) }))
  .filter((group) => group.cases.length);
async function worker() {
  for (let group = queue.shift(); group; group = queue.shift()) {
    // Each group is one player's browser: IndexedDB and its locks carry over between its pages.
    const profile = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, ...group.profile });
    const shared = { profile };
    let broken = false;
    for (const test of group.cases) {
      try {
        if (broken) throw new Error('an earlier page of its group failed');
        await (test.run ? test.run(shared, { runCase, origin, aFrameLater }) : runCase(shared, test));
        console.log(`test-web ${test.name}: passed`);
        passed += 1;
      } catch (error) {
        console.error(`test-web ${test.name}: FAILED: ${error.message}`);
        failures += 1;
        broken = true;
      }
    }
    await profile.close();
  }
}
await Promise.all(Array.from({ length: jobs }, worker));
await browser.close();
server.close();
console.log(`test-web: ${passed} of ${passed + failures} passed in ${seconds(started)} s`);
process.exit(failures ? 1 : 0);

// make bench-web: figures of the browser build in headless Chromium on
// SwiftShader, beside the desktop build on llvmpipe in the same run. Not a
// test: it prints figures against their goals and fails on nothing but a page
// or a desktop run that breaks.
//
//   node scripts/web-bench.mjs BUILD_WEB_DIR DESKTOP_BINARY
//
// - page load to the interactive menu: from asking for the page in a fresh
//   profile (nothing cached) to the menu's first frame with MainMenu active,
//   the median of three loads;
// - the ride's frames at 1280x720: level 0 with the autopilot in real time,
//   600 frames after the first 120, median and p99 of the time between the
//   page's frames; the desktop's own --bench on the same level;
// - what a player downloads, gzipped (goal: under 10 MB);
// - the tab's memory after that ride: the WebAssembly memory, the JavaScript
//   heap, and the resident memory of the tab's renderer and the GPU process.
import { readFile, readdir } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { serve, launchChromium } from '../tests/web/serve.mjs';

const [webDir, desktopBinary] = process.argv.slice(2);
if (!webDir || !desktopBinary) {
  console.error('usage: web-bench.mjs BUILD_WEB_DIR DESKTOP_BINARY');
  process.exit(2);
}
const kWarmFrames = 120;
const kTimedFrames = 600;
const scriptsDir = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'tests', 'web', 'scripts');
const { origin, server } = await serve(webDir, scriptsDir);
const browser = await launchChromium(webDir);
const rows = [];
const row = (figure, value, unit, goal) => rows.push({ figure, value, unit, goal });
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

// A page of the game in a fresh profile; resolves once it logs a line like `until`.
async function open(query, until, viewport = { width: 1280, height: 720 }) {
  const profile = await browser.newContext({ viewport });
  const page = await profile.newPage();
  let reached;
  const seen = new Promise((done) => { reached = done; });
  page.on('console', (message) => {
    const text = message.text();
    if (/\] \[(error|critical)\] |^Page: the game stopped(: | with status [1-9])/.test(text)) {
      console.error(`bench-web: the page: ${text}`);
      process.exitCode = 1;
    }
    if (until.test(text)) reached(text);
  });
  const start = performance.now();
  await page.goto(`${origin}/index.html?${query}`);
  return { profile, page, start, seen };
}

// Page load to the interactive menu.
const loads = [];
for (let i = 0; i < 3; i += 1) {
  const { profile, start, seen } = await open('arg=--scene&arg=Menu&script=scripts/bench-menu.txt', /script: bench: menu$/);
  await seen;
  loads.push(performance.now() - start);
  await profile.close();
}
row('page load to the interactive menu (median of 3)', quantile(loads, 0.5), 'ms', null);

// The ride's frames in the page, as a player sees them: level 0 with the
// autopilot in real time, each animation frame's end stamped by emscripten's
// main loop hook. (WebGL draws in the browser's GPU process, so the time a
// frame spends in the page's own code says little; the pace of the frames is
// what shows, held at most to the display's 60 a second.)
{
  const args = ['--level', '0', '--autopilot', '--seed', '1'];
  const { profile, page } = await open(args.map((arg) => `arg=${encodeURIComponent(arg)}`).join('&'), /^$/);
  await page.evaluate(() => {
    window.frameEnds = [];
    Module.postMainLoop = () => window.frameEnds.push(performance.now());
  });
  await page.waitForFunction((count) => window.frameEnds.length > count, kWarmFrames + kTimedFrames,
    { timeout: 300000, polling: 500 });
  const ends = (await page.evaluate(() => window.frameEnds)).slice(kWarmFrames, kWarmFrames + kTimedFrames + 1);
  const frames = ends.slice(1).map((end, i) => end - ends[i]);
  row(`page: ride frame median, level 0, 1280x720 (${frames.length} frames)`, quantile(frames, 0.5), 'ms', 16.7);
  row('page: ride frame p99', quantile(frames, 0.99), 'ms', 33.3);
  const devtools = await profile.newCDPSession(page);
  await devtools.send('Performance.enable');
  const { metrics } = await devtools.send('Performance.getMetrics');
  const heap = metrics.find((metric) => metric.name === 'JSHeapUsedSize')?.value ?? NaN;
  const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
  row('page: WebAssembly memory after the ride', wasm / 2 ** 20, 'MB', null);
  // The processes' resident memory, as the system counts it: the tab's
  // renderer (the game, its threads' workers) and the GPU process SwiftShader
  // draws in. Only this page is open.
  const { processInfo } = await (await browser.newBrowserCDPSession()).send('SystemInfo.getProcessInfo');
  for (const kind of ['renderer', 'GPU']) {
    let resident = 0;
    for (const { id } of processInfo.filter((info) => info.type === kind)) {
      const status = await readFile(`/proc/${id}/status`, 'utf8').catch(() => '');
      resident += Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0) * 1024;
    }
    row(`page: resident memory of the ${kind} process after the ride`, resident / 2 ** 20, 'MB', null);
  }
  row('page: JavaScript heap after the ride', heap / 2 ** 20, 'MB', null);
  await profile.close();
}

// The desktop's own figures for the same level, in the same run.
{
  const out = execFileSync(path.resolve(desktopBinary),
    ['--bench', '--bench-scenes', 'level0', '--bench-frames', String(kTimedFrames)],
    { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', ALSOFT_DRIVERS: 'null' },
      stdio: ['ignore', 'pipe', 'ignore'] });
  for (const [name, label] of [['frame_ms_median', 'median'], ['frame_ms_p99', 'p99']]) {
    const line = out.split('\n').find((text) => text.startsWith(`${name}[level0]`));
    const value = line ? Number(line.split(/\s+/)[1]) : NaN;
    row(`desktop: ride frame ${label}, level 0, 1280x720 (llvmpipe)`, value, 'ms', label === 'median' ? 16.7 : 33.3);
  }
}

// What a player downloads, compressed as a server would send it.
{
  let total = 0;
  for (const name of (await readdir(webDir)).filter((file) => /^index\./.test(file))) {
    const size = gzipSync(await readFile(path.join(webDir, name)), { level: 9 }).length;
    row(`download: ${name} (gzip -9)`, size / 2 ** 20, 'MB', null);
    total += size;
  }
  row('download: all of it (gzip -9)', total / 2 ** 20, 'MB', 10);
}

await browser.close();
server.close();
console.log('figure'.padEnd(62) + 'value'.padStart(10) + '  goal');
for (const { figure, value, unit, goal } of rows) {
  const shown = `${value.toFixed(value < 10 ? 2 : 1)} ${unit}`;
  const against = goal === null ? '' : `< ${goal} ${unit}  ${value < goal ? 'pass' : 'miss'}`;
  console.log(figure.padEnd(62) + shown.padStart(10) + `  ${against}`);
}

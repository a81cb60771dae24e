// make test-web: the browser build in the system's Chromium, headless, on
// SwiftShader's WebGL 2. Serves the build folder on loopback (with the headers
// that give the page shared memory for its threads) and opens the page once
// per case, all in one browser profile: the menu (its first frame, then a
// screenshot), level 0 ridden by the autopilot (a screenshot during the ride,
// then its result line), the lowest and highest quality marks (a screenshot
// each), a hidden tab pausing the ride, a balance set by a script in one page and read
// back by a script in the next (the data folder kept in IndexedDB), and two
// fingers on the driving buttons through the browser's touch events, which
// the page's script must see held together. Scripts come from
// tests/web/scripts, served beside the page.
//
//   node tests/web/run.mjs BUILD_WEB_DIR OUT_DIR
//
// playwright-core comes from the npm registry into BUILD_WEB_DIR/web-test
// (make test-web installs it); it drives the installed chromium, never a
// browser of its own. CHROMIUM names another browser binary.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const [webDir, outDir] = process.argv.slice(2);
if (!webDir || !outDir) {
  console.error('usage: run.mjs BUILD_WEB_DIR OUT_DIR');
  process.exit(2);
}
const require = createRequire(path.resolve(webDir, 'web-test', 'package.json'));
const { chromium } = require('playwright-core');

const kFirstFrame = 'Page: the first frame is drawn';
const cases = [
  {
    name: 'menu',
    args: ['--scene', 'Menu'],
    // A few frames more, so the menu has drawn itself whole.
    shotAfterSeconds: 2,
    endsWith: null,
  },
  {
    name: 'ride',
    args: ['--level', '0', '--autopilot'],
    shotAfterSeconds: 10,
    // The autopilot rides in real time: level 0 is about 41 s long.
    endsWith: { line: /^result: level=0 /, pass: /finished=1 crashed=0/, seconds: 120 },
  },
  // The render paths at both ends of the quality marks: a scene drawn at half
  // the window's size and scaled up, and one drawn with four samples a pixel
  // and resolved.
  ...[1, 6].map((quality) => ({
    name: `quality${quality}`,
    args: ['--level', '0', '--autopilot', '--set', `quality=${quality}`],
    shotAfterSeconds: 5,
    endsWith: null,
  })),
  {
    name: 'touch',
    args: ['--level', '0'],
    script: 'scripts/touch-drive.txt',
    shotAfterSeconds: null,
    endsWith: { line: /^Page: the game stopped with status/, pass: /status 0$/, seconds: 60 },
    // Touches as the script asks for them, on the default layout at 1280x720:
    // GO (the throttle) at the bottom right, lean back at the bottom left.
    touches: [
      { on: /script: fingers: GO$/, type: 'touchStart', points: [{ x: 1160, y: 600, id: 1 }] },
      { on: /script: fingers: GO and lean back$/, type: 'touchStart',
        points: [{ x: 1160, y: 600, id: 1 }, { x: 115, y: 605, id: 2 }] },
      { on: /script: fingers: up$/, type: 'touchEnd', points: [] },
    ],
  },
  {
    name: 'hidden-tab',
    args: ['--level', '0'],
    script: 'scripts/hidden-tab.txt',
    shotAfterSeconds: null,
    endsWith: { line: /^Page: the game stopped with status/, pass: /status 0$/, seconds: 60 },
    // Headless Chromium shows its one tab for good: the page is told it is hidden.
    onLine: [{ on: /script: tab: hide$/, run: () => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    } }],
  },
  ...['balance-set', 'balance-read'].map((name) => ({
    name,
    args: ['--scene', 'Menu'],
    script: `scripts/${name}.txt`,
    shotAfterSeconds: null,
    endsWith: { line: /^Page: the game stopped with status/, pass: /status 0$/, seconds: 60 },
  })),
];
const scriptsDir = path.join(path.dirname(new URL(import.meta.url).pathname), 'scripts');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};
const server = createServer(async (request, response) => {
  const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://page').pathname));
  const file = name.startsWith('/scripts/')
    ? path.join(scriptsDir, name.slice('/scripts/'.length))
    : path.join(path.resolve(webDir), name === '/' ? '/index.html' : name);
  try {
    const body = await readFile(file);
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      // Threads in the page need SharedArrayBuffer, which needs cross-origin isolation.
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const seconds = (since) => ((Date.now() - since) / 1000).toFixed(1);
const within = (promise, limit, what) =>
  Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error(`${what} in ${limit} s`)), limit * 1000))]);

// One page load: fails on the game's errors, WebGL's, a page error and a game
// that stops before its first frame.
async function runCase(profile, test) {
  const page = await profile.newPage();
  const devtools = test.touches ? await profile.newCDPSession(page) : null;
  const faults = [];
  let failPage;
  const failed = new Promise((_, reject) => { failPage = reject; });
  let sawFirstFrame;
  const firstFrame = new Promise((resolve) => { sawFirstFrame = resolve; });
  let sawEnd;
  const ended = new Promise((resolve) => { sawEnd = resolve; });
  page.on('console', (message) => {
    const text = message.text();
    console.log(`${test.name}: ${text}`);
    if (/\] \[(error|critical)\] |GL_INVALID/.test(text)) faults.push(text);
    if (/^Page: the game stopped(: | with status [1-9])/.test(text)) failPage(new Error(text));
    if (text.includes(kFirstFrame)) sawFirstFrame();
    if (test.endsWith && test.endsWith.line.test(text)) sawEnd(text);
    // The protocol's own touch events, as a touch screen gives them (not mouse events).
    for (const step of test.onLine ?? []) {
      if (step.on.test(text)) page.evaluate(step.run).catch((error) => failPage(new Error(`${test.name}: ${error.message}`)));
    }
    for (const touch of test.touches ?? []) {
      if (touch.on.test(text)) {
        devtools.send('Input.dispatchTouchEvent', { type: touch.type, touchPoints: touch.points })
          .catch((error) => failPage(new Error(`touch: ${error.message}`)));
      }
    }
  });
  page.on('pageerror', (error) => failPage(new Error(`the page failed: ${error.message}`)));
  failed.catch(() => {});
  try {
    const start = Date.now();
    const query = test.args.map((arg) => `arg=${encodeURIComponent(arg)}`)
      .concat(test.script ? [`script=${encodeURIComponent(test.script)}`] : []).join('&');
    await page.goto(`${origin}/index.html?${query}`);
    // A script may end the run on its first frame.
    await Promise.race([failed, within(Promise.race([firstFrame, ended]), 60, 'no first frame')]);
    console.log(`test-web ${test.name}: first frame ${seconds(start)} s after the page was asked for`);
    if (test.shotAfterSeconds !== null) {
      await Promise.race([failed, page.waitForTimeout(test.shotAfterSeconds * 1000)]);
      const shot = path.join(outDir, `${test.name}.png`);
      await page.screenshot({ path: shot });
      console.log(`test-web ${test.name}: screenshot ${shot}`);
    }
    if (test.endsWith) {
      const line = await Promise.race([failed, within(ended, test.endsWith.seconds, `no line like ${test.endsWith.line}`)]);
      if (!test.endsWith.pass.test(line)) throw new Error(`expected ${test.endsWith.pass} in: ${line}`);
      console.log(`test-web ${test.name}: ${line} (${seconds(start)} s after the page was asked for)`);
    }
    if (faults.length) throw new Error(`the page logged ${faults.length} fault(s), the first: ${faults[0]}`);
  } finally {
    await page.close();
  }
}

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
// One profile for every case, as one player's browser: IndexedDB carries over.
const profile = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
let failures = 0;
for (const test of cases) {
  try {
    await runCase(profile, test);
    console.log(`test-web ${test.name}: passed`);
  } catch (error) {
    console.error(`test-web ${test.name}: FAILED: ${error.message}`);
    failures += 1;
  }
}
await browser.close();
server.close();
console.log(`test-web: ${cases.length - failures} of ${cases.length} passed`);
process.exit(failures ? 1 : 0);

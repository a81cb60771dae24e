// The pages make test-web opens (run.mjs runs them), in groups: a group is one
// player's browser profile (its IndexedDB and locks carry over between its
// pages, in order); groups share nothing and run side by side.
//
// A case: `args` (the game's command line, as the page's ?arg= entries),
// `script` (tests/web/scripts, as ?script=), `compare` (screenshots the page
// writes that must match the desktop build's of the same frame), `mustLog`
// (lines the page must log), `onLine` (what the runner does when the page
// logs a line: touches, a hidden tab), `before`/`after` hooks,
// `viewport`, `seconds` (the limit for the page to end, default 180: a limit for a
// page that hangs, far past what a slow machine takes); or
// `run`, a page flow of its own.

// Pictures of the same frame from the page (WebGL 2 on SwiftShader) and the
// desktop (OpenGL 3.3 on llvmpipe) differ where two rasterisers round
// differently: edges of triangles and glyphs a pixel either way, texture
// filtering and shadow-map comparisons a step or two of 255. A pixel counts as
// off when a channel differs by more than `pixel`; at most `share` of the
// pixels may be off and the mean difference stays under `mean`. Measured: at
// most 0.02% off and a mean of 0.33 on the still frames (the menu, the ride's
// start at the lowest and highest quality). A missing pass, effect or button,
// or a shader that compiles differently, moves whole regions: one driving
// button is 2.8% of the picture.
export const kSameFrame = { pixel: 40, share: 0.005, mean: 1.0 };
// A frame of a ride under way differs more: WebAssembly's maths and glibc's
// round a few last bits differently, so five seconds in the bike is a hair
// from where the desktop has it and the camera follows it; the outlines of
// everything in the world are then off by a pixel or a few (measured 1.22%
// off, mean 2.66; the interface on top matches as on the still frames).
export const kRideFrame = { pixel: 40, share: 0.03, mean: 6.0 };

// Fixed for the pictures both builds make.
const kSame = ['--seed', '1', '--clock', '2030-06-01T12:00:00Z'];

// The default layout at 1280x720 (canvas units are pixels there, y from the
// bottom): GO at the bottom right, lean back at the bottom left.
const kGo = { x: 1160, y: 600 };
const kLeanBack = { x: 115, y: 605 };

const audioStates = (page) => page.evaluate(() => stuntlinePage.audioContexts.map((context) => context.state));

// A finger pressed at `from`, moved to `to` in `steps`, let go; a frame of the
// game between each event, so each is seen on its own.
async function drag({ touch, page, aFrameLater }, from, to, steps) {
  await touch('touchStart', [{ ...from, id: 1 }]);
  await aFrameLater(page);
  for (let i = 1; i <= steps; i += 1) {
    const at = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await touch('touchMove', [{ ...at, id: 1 }]);
    await aFrameLater(page);
  }
}

export const groups = [
  {
    name: 'first run',
    cases: [{
      name: 'first-run',
      args: [...kSame, '--set', 'quality=1', '--screenshot', 'first-run-end.png', '--frames', '4000'],
      viewport: { width: 640, height: 360 },
      script: 'scripts/first-run.txt',
    }],
  },
  {
    name: 'ride',
    cases: [{
      name: 'ride',
      args: [...kSame, '--scene', 'Menu', '--set', 'Scene=1', '--set', 'quality=1', '--autopilot',
             '--screenshot', 'ride-end.png', '--frames', '6000'],
      script: 'scripts/ride.txt',
      mustLog: [/^result: level=0 finished=1 crashed=0 /],
      // The whole ride small and at the lowest quality: SwiftShader's time goes
      // with the pixels drawn (the pictures below check what it draws).
      viewport: { width: 640, height: 360 },
      seconds: 240,
    }],
  },
  // The pictures held against the desktop's, each from a fresh profile as the
  // desktop's from a fresh data folder.
  ...[
    {
      name: 'ride-frame',
      args: [...kSame, '--scene', 'Menu', '--set', 'Scene=1', '--autopilot', '--screenshot', 'ride-frame-end.png',
             '--frames', '1000'],
      script: 'scripts/ride-frame.txt',
      compare: ['ride-300.png'],
      tolerance: kRideFrame,
    },
    {
      name: 'menu',
      args: [...kSame, '--scene', 'Menu', '--screenshot', 'menu.png', '--frames', '90'],
      compare: ['menu.png'],
    },
    // The render paths at both ends of the quality marks: a scene drawn at
    // half the window's size and scaled up, and one drawn with four samples
    // a pixel and resolved.
    ...[1, 6].map((quality) => ({
      name: `quality${quality}`,
      args: [...kSame, '--level', '0', '--set', `quality=${quality}`, '--screenshot', `quality${quality}.png`,
             '--frames', '120'],
      compare: [`quality${quality}.png`],
    })),
  ].map((test) => ({ name: test.name, cases: [test] })),
  {
    name: 'touch',
    cases: [
      {
        name: 'touch-drive',
        args: ['--level', '0'],
        script: 'scripts/touch-drive.txt',
        // The protocol's own touch events, as a touch screen gives them (not
        // mouse events). Sound is held back until the first tap ends.
        // Headless Chromium plays sound without a tap; a phone's browser
        // starts it suspended and resumes it only for a tap's end, a click or
        // a key (not a touch's start): the page is made to behave so.
        before: ({ page }) => page.addInitScript(() => {
          const Real = window.AudioContext;
          const resume = Real.prototype.resume;
          Real.prototype.resume = function () {
            return navigator.userActivation.isActive ? resume.call(this)
              : Promise.reject(new DOMException('no tap yet', 'NotAllowedError'));
          };
          window.AudioContext = class extends Real {
            constructor(options) { super(options); this.suspend(); }
          };
        }),
        onLine: [
          { on: /script: fingers: GO$/, run: async ({ page, touch }) => {
            const before = await audioStates(page);
            if (!before.length || before.some((state) => state !== 'suspended')) {
              throw new Error(`sound before the first tap: ${before.join(', ') || 'no context'}`);
            }
            await touch('touchStart', [{ ...kGo, id: 1 }]);
          } },
          { on: /script: fingers: GO and lean back$/, run: ({ touch }) =>
            touch('touchStart', [{ ...kGo, id: 1 }, { ...kLeanBack, id: 2 }]) },
          { on: /script: fingers: up$/, run: ({ touch }) => touch('touchEnd', []) },
        ],
        // Sound runs once the fingers are up (a state change, not a wait).
        after: ({ page }) => page.evaluate(() => Promise.all(stuntlinePage.audioContexts.map((context) =>
          context.state === 'running' ? null : new Promise((running) => {
            context.addEventListener('statechange', () => { if (context.state === 'running') running(); });
          })))),
      },
      {
        name: 'hidden-tab',
        args: ['--level', '0'],
        script: 'scripts/hidden-tab.txt',
        // Headless Chromium shows its one tab for good: the page is told it is hidden.
        onLine: [{ on: /script: tab: hide$/, run: ({ page }) => page.evaluate(() => {
          Object.defineProperty(document, 'hidden', { value: true, configurable: true });
          Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
          document.dispatchEvent(new Event('visibilitychange'));
        }) }],
      },
      {
        name: 'layout-drag',
        args: ['--scene', 'Menu', '--set', 'Scene=1'],
        script: 'scripts/layout-drag.txt',
        onLine: [{ on: /script: fingers: drag EditButton2$/, run: async (context) => {
          // Canvas (1160, 120) to (860, 420), y from the bottom.
          await drag(context, { x: 1160, y: 600 }, { x: 860, y: 300 }, 6);
          await context.touch('touchEnd', []);
        } }],
        // The finger's lift was a tap on a touch screen: the page asked for
        // the whole screen, which headless Chromium gives (and refuses the
        // landscape lock, which the page logs and lets be).
        after: ({ page }) => page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 }),
      },
      {
        name: 'garage-orbit',
        args: ['--scene', 'Garage'],
        script: 'scripts/garage-orbit.txt',
        onLine: [
          { on: /script: fingers: orbit$/, run: (context) => drag(context, { x: 500, y: 400 }, { x: 800, y: 380 }, 6) },
          { on: /script: fingers: orbit done$/, run: ({ touch }) => touch('touchEnd', []) },
        ],
      },
    ],
  },
  {
    name: 'store',
    cases: [
      ...['balance-set', 'balance-read'].map((name) => ({
        name, args: ['--scene', 'Menu'], script: `scripts/${name}.txt`,
      })),
      {
        name: 'quota-full',
        args: ['--scene', 'Menu'],
        script: 'scripts/quota-full.txt',
        // A full quota, as the browser meets it: IndexedDB takes the writes,
        // then aborts their transaction as it commits. (The DevTools
        // protocol's quota override does not hold on this Chromium.)
        before: ({ page }) => page.addInitScript(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            const request = put.apply(this, args);
            const transaction = this.transaction;
            queueMicrotask(() => { try { transaction.abort(); } catch { /* already over */ } });
            return request;
          };
        }),
        mustLog: [/^Page: the data folder could not be written to IndexedDB: /],
      },
      {
        name: 'quota-read',
        args: ['--scene', 'Menu'],
        script: 'scripts/quota-read.txt',
      },
    ],
  },
  {
    // A second tab of the game waits for the first to close, saying why,
    // rather than writing over its saves.
    name: 'two tabs',
    cases: [{ name: 'two-tabs', run: twoTabs }],
  },
  {
    name: 'shapes',
    cases: [
      { name: 'portrait-phone', viewport: { width: 390, height: 844 } },
      { name: 'tablet', viewport: { width: 1024, height: 768 } },
    ].map((shape) => ({
      ...shape,
      args: ['--scene', 'Menu', '--set', 'Scene=1'],
      script: 'scripts/menu-shape.txt',
      onLine: [{ on: /script: shape: ready$/, run: ({ page }) => page.screenshot({ path: shotPath(`${shape.name}.png`) }) }],
      // The game draws at the page's shape, not a 1280x720 picture stretched to it.
      after: async ({ page }) => {
        const size = await page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          return { drawn: `${canvas.width}x${canvas.height}`, shown: `${canvas.clientWidth}x${canvas.clientHeight}` };
        });
        if (size.drawn !== size.shown) throw new Error(`the canvas draws ${size.drawn} but shows ${size.shown}`);
      },
    })),
  },
];

let outDir = '.';
export const setOutDir = (dir) => { outDir = dir; };
const shotPath = (name) => `${outDir}/${name}`;

async function twoTabs(group, { origin }) {
  const failures = [];
  const open = async (name) => {
    const page = await group.profile.newPage();
    const lines = [];
    const waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      console.log(`${name}: ${text}`);
      lines.push(text);
      for (const waiter of waiters) if (waiter.line.test(text)) waiter.done();
    });
    page.on('pageerror', (error) => failures.push(`${name} failed: ${error.message}`));
    const logged = (line, seconds) => new Promise((done, fail) => {
      if (lines.some((text) => line.test(text))) return done();
      const timer = setTimeout(() => fail(new Error(`${name} never logged ${line} in ${seconds} s`)), seconds * 1000);
      waiters.push({ line, done: () => { clearTimeout(timer); done(); } });
    });
    await page.goto(`${origin}/index.html?arg=--scene&arg=Menu`);
    return { page, lines, logged };
  };
  const first = await open('two-tabs first');
  await first.logged(/Page: the first frame is drawn$/, 120);
  const second = await open('two-tabs second');
  await second.logged(/^Page: the data folder is in use by another tab$/, 60);
  const told = await second.page.evaluate(() => document.getElementById('status')?.textContent ?? '');
  if (!/open in another tab/.test(told)) throw new Error(`the second tab shows "${told}"`);
  await second.page.screenshot({ path: shotPath('two-tabs-second.png') });
  if (second.lines.some((text) => text.includes('Page: the first frame is drawn'))) {
    throw new Error('the second tab started the game while the first held the data folder');
  }
  await first.page.close();
  await second.logged(/Page: the first frame is drawn$/, 120);
  await second.page.close();
  if (failures.length) throw new Error(failures[0]);
}

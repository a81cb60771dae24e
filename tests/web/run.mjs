// make test-web: the browser build in the system's Chromium, headless, on
// SwiftShader's WebGL 2. Serves the build folder on loopback (with the headers
// that give the page shared memory for its threads), opens the menu, waits for
// the page's first frame and writes a screenshot.
//
//   node tests/web/run.mjs BUILD_WEB_DIR SCREENSHOT.png
//
// playwright-core comes from the npm registry into BUILD_WEB_DIR/web-test
// (make test-web installs it); it drives the installed chromium, never a
// browser of its own. CHROMIUM names another browser binary.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const [webDir, screenshot] = process.argv.slice(2);
if (!webDir || !screenshot) {
  console.error('usage: run.mjs BUILD_WEB_DIR SCREENSHOT.png');
  process.exit(2);
}
const require = createRequire(path.resolve(webDir, 'web-test', 'package.json'));
const { chromium } = require('playwright-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};
const server = createServer(async (request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://page').pathname);
  const file = path.join(path.resolve(webDir), path.normalize(name === '/' ? '/index.html' : name));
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

const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let status = 0;
const faults = [];
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
  const firstFrame = new Promise((resolve, reject) => {
    page.on('console', (message) => {
      const text = message.text();
      console.log(`page: ${text}`);
      // The game's errors and WebGL's complaints are faults of the page.
      if (/\] \[(error|critical)\] |GL_INVALID/.test(text)) faults.push(text);
      if (text.startsWith('Page: the game stopped')) reject(new Error(text));
      if (text.includes('Page: the first frame is drawn')) resolve();
    });
    page.on('pageerror', (error) => reject(new Error(`the page failed: ${error.message}`)));
  });
  const start = Date.now();
  await page.goto(`${origin}/index.html?arg=--scene&arg=Menu`);
  await Promise.race([firstFrame, new Promise((_, reject) => setTimeout(() => reject(new Error('no first frame in 60 s')), 60000))]);
  console.log(`test-web: first frame ${((Date.now() - start) / 1000).toFixed(1)} s after the page was asked for`);
  // A few frames more, so the menu has drawn itself whole.
  await page.waitForTimeout(2000);
  await page.screenshot({ path: screenshot });
  console.log(`test-web: screenshot ${screenshot}`);
  if (faults.length) throw new Error(`the page logged ${faults.length} fault(s), the first: ${faults[0]}`);
  console.log('test-web: passed');
} catch (error) {
  console.error(`test-web: ${error.message}`);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);

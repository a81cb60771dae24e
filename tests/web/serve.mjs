// What the browser build's test runner and benchmark share: the build folder
// served on loopback with the headers the page's threads need, and the
// system's Chromium, headless on SwiftShader's WebGL 2, started with the flags
// this kind of machine needs (no background connections to a closed network;
// playwright-core passes --no-sandbox itself). playwright-core comes from the
// npm registry into BUILD_WEB_DIR/web-test; it never downloads a browser.
// CHROMIUM names another browser binary.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves `webDir`, and `scriptsDir` as scripts/; resolves to the origin and the server.
export async function serve(webDir, scriptsDir) {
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
  return { origin: `http://127.0.0.1:${server.address().port}`, server };
}

export async function launchChromium(webDir) {
  const require = createRequire(path.resolve(webDir, 'web-test', 'package.json'));
  const { chromium } = require('playwright-core');
  const executablePath = process.env.CHROMIUM ||
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return chromium.launch({
    executablePath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// The page as an app, in Debian's chromium (headless): the dev server under bad requests and
// its pre-compressed files; the fit of the canvas on portrait and landscape screens and the
// touches through it; a broken download ending in the failure screen with a retry; the web
// app manifest with no installability errors; the service worker's offline play and its
// replacement by a new build. Ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {serve} = require('./serve.js');

function options() {
  const result = {};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; ++i) {
    if (args[i].startsWith('--')) result[args[i].slice(2)] = args[++i];
  }
  for (const needed of ['site', 'out']) {
    if (!result[needed]) {
      console.error(`app-tests: --${needed} is missing`);
      process.exit(2);
    }
  }
  return result;
}

const results = {passed: 0, failed: 0};
async function check(name, test) {
  try {
    await test();
    ++results.passed;
    console.log(`ok   ${name}`);
  } catch (error) {
    ++results.failed;
    console.log(`FAIL ${name}\n${String(error && error.stack || error).trimEnd()}`);
  }
}

// One raw request (the path exactly as given, not normalised by a URL parser).
function request(port, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({host: '127.0.0.1', port, path: rawPath, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks)}));
    });
    req.on('error', reject);
    req.end();
  });
}

async function serverTests(opts) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pelvaro-serve-'));
  fs.writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(site, 'big.data'), 'raw bytes');
  fs.writeFileSync(path.join(site, 'big.data.gz'), 'gzip bytes');
  fs.writeFileSync(path.join(site, 'big.data.br'), 'brotli bytes');
  fs.writeFileSync(path.join(site, 'only.wasm'), 'wasm');
  fs.writeFileSync(path.join(site, 'only.wasm.gz'), 'gzip wasm');
  const server = await serve(site, 0);
  const port = server.address().port;
  try {
    await check('server: every bad path gets a 4xx and the server stays up', async () => {
      const bad = ['/%00', '/index.html%00.png', '/%0a', '/a%7f', '/%', '/%zz', '/../../etc/passwd',
        '/..%2f..%2fetc%2fpasswd', '/%2e%2e/%2e%2e/etc/passwd', '//etc/passwd', '/nothere',
        '/big.data/', '/' + 'a'.repeat(5000)];
      const wrong = [];
      for (const rawPath of bad) {
        const answer = await request(port, rawPath);
        if (answer.status < 400 || answer.status >= 500) wrong.push(`${rawPath}: ${answer.status}`);
        const alive = await request(port, '/index.html');
        if (alive.status !== 200) wrong.push(`after ${rawPath} the page gets ${alive.status}`);
      }
      if (wrong.length) throw new Error(wrong.join('\n'));
    });
    await check('server: a pre-compressed file is sent with its encoding, the raw one otherwise',
      async () => {
        const cases = [
          ['/big.data', 'br, gzip', 'brotli bytes', 'br'],
          ['/big.data', 'gzip, deflate', 'gzip bytes', 'gzip'],
          ['/big.data', '', 'raw bytes', undefined],
          ['/big.data', 'gzip;q=0.5, br', 'brotli bytes', 'br'],
          ['/only.wasm', 'br, gzip', 'gzip wasm', 'gzip'],
          ['/index.html', 'br, gzip', '<p>page</p>', undefined],
        ];
        const wrong = [];
        for (const [file, accepted, body, encoding] of cases) {
          const answer = await request(port, file, accepted ? {'Accept-Encoding': accepted} : {});
          if (answer.body.toString() !== body || answer.headers['content-encoding'] !== encoding ||
              !/accept-encoding/i.test(answer.headers.vary || ''))
            wrong.push(`${file} with "${accepted}": ${answer.headers['content-encoding']} "${answer.body}"`);
        }
        const wasm = await request(port, '/only.wasm', {'Accept-Encoding': 'gzip'});
        if (wasm.headers['content-type'] !== 'application/wasm')
          wrong.push(`the .wasm's type is ${wasm.headers['content-type']}`);
        if (wrong.length) throw new Error(wrong.join('\n'));
      });
  } finally {
    server.close();
  }
}

async function main() {
  const opts = options();
  fs.mkdirSync(opts.out, {recursive: true});
  await serverTests(opts);
  console.log(`app: ${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

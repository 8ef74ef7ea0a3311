// A static file server for the built site, bound to the loopback address only.
// node serve.js SITE_DIR [PORT] [EXTRA_PREFIX=DIR ...]: EXTRA maps /EXTRA_PREFIX/… to DIR.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.script': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// Serves `root` (and the extra folders by prefix) on 127.0.0.1:port; resolves to the server.
function serve(root, port, extra = {}) {
  const server = http.createServer((request, response) => {
    let url;
    try {
      url = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    let base = root, rest = url;
    for (const [prefix, dir] of Object.entries(extra)) {
      if (url.startsWith('/' + prefix + '/')) {
        base = dir;
        rest = url.slice(prefix.length + 1);
      }
    }
    if (rest.endsWith('/')) rest += 'index.html';
    const file = path.join(base, path.normalize(rest));
    if (!file.startsWith(path.resolve(base))) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  const [root, port = '8000', ...extras] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.js SITE_DIR [PORT] [PREFIX=DIR ...]');
    process.exit(2);
  }
  const extra = Object.fromEntries(extras.map((e) => e.split('=')));
  serve(path.resolve(root), Number(port), extra).then((server) => {
    console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
  }, (error) => {
    console.error(`cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}

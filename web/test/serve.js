// A static file server for the built site, bound to the loopback address only. It sends what
// a static host would: a file's pre-compressed .br or .gz beside it when the browser takes that
// encoding, with the headers that say so.
// node serve.js SITE_DIR [PORT] [EXTRA_PREFIX=DIR ...]: EXTRA maps /EXTRA_PREFIX/… to DIR.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.script': 'text/plain; charset=utf-8', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
};
// Best first: what the browser takes and the folder has beside the file.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The file a request's path names under `base`, or null for a path no file can have (a
// NUL or other control character, a way out of the folder).
function fileFor(base, rest) {
  if (/[\x00-\x1f\x7f]/.test(rest)) return null;
  if (rest.endsWith('/')) rest += 'index.html';
  const root = path.resolve(base);
  const file = path.join(root, path.normalize(rest));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// A compressed copy older than its file is left out: it would send the previous build.
function encodingFor(request, file) {
  const accepted = String(request.headers['accept-encoding'] || '');
  let original;
  try {
    original = fs.statSync(file);
  } catch (error) {
    return null;
  }
  for (const [name, suffix] of ENCODINGS) {
    if (!new RegExp(`(^|[ ,])${name}($|[ ,;])`).test(accepted)) continue;
    try {
      const copy = fs.statSync(file + suffix);
      if (copy.isFile() && copy.mtimeMs >= original.mtimeMs) return {name, file: file + suffix};
    } catch (error) {
      // none of this encoding
    }
  }
  return null;
}

function answer(request, response, root, extra) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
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
  const file = fileFor(base, rest);
  if (file === null) {
    response.writeHead(400, {'Content-Type': 'text/plain'}).end('bad path\n');
    return;
  }
  const encoding = encodingFor(request, file);
  const sent = encoding ? encoding.file : file;
  fs.stat(sent, (statError, stats) => {
    if (statError || !stats.isFile()) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    // Every use asks again (no-cache); an unchanged file is a 304, as from a static host.
    const tag = `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}` +
      `${encoding ? '-' + encoding.name : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding',
      'ETag': tag,
    };
    if (encoding) headers['Content-Encoding'] = encoding.name;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stats.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = fs.createReadStream(sent);
    stream.on('error', () => response.destroy());
    stream.pipe(response);
  });
}

// Serves `root` (and the extra folders by prefix) on 127.0.0.1:port; resolves to the server.
function serve(root, port, extra = {}) {
  const server = http.createServer((request, response) => {
    try {
      answer(request, response, root, extra);
    } catch (error) {
      // Whatever one request does, the server goes on serving the others.
      if (!response.headersSent) response.writeHead(400);
      response.end();
    }
  });
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\n\r\n');
    else socket.destroy();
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

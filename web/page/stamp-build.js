// node stamp-build.js SITE_DIR SW_TEMPLATE: writes SITE_DIR/pelvaro-build.json (each file's
// size and SHA-256, and the build's name made from them) and SITE_DIR/sw.js (the service
// worker of that build). The page checks what it downloads against the first; the second
// caches exactly this build, under its name.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// The program, checked before it runs; then the page around it, cached with it.
const PROGRAM = ['pelvaro.js', 'pelvaro.wasm', 'pelvaro.data'];
const SHELL = ['index.html', 'pelvaro-page.js', 'pelvaro-loader.js', 'manifest.webmanifest',
  'favicon.ico', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

function stamp(site, template) {
  const files = {};
  const whole = crypto.createHash('sha256');
  for (const name of PROGRAM.concat(SHELL)) {
    let bytes;
    try {
      bytes = fs.readFileSync(path.join(site, name));
    } catch (error) {
      continue;  // a build without a pack (or icons) says so by leaving it out
    }
    const sha256 = crypto.createHash('sha256').update(bytes).digest('base64');
    files[name] = {size: bytes.length, sha256};
    whole.update(`${name} ${sha256}\n`);
  }
  const build = whole.digest('hex').slice(0, 16);
  const manifest = {build, files};
  fs.writeFileSync(path.join(site, 'pelvaro-build.json'), JSON.stringify(manifest, null, 1) + '\n');
  const worker = fs.readFileSync(template, 'utf8')
    .replace('__PELVARO_BUILD__', JSON.stringify(build))
    .replace('__PELVARO_PROGRAM__', JSON.stringify(PROGRAM.filter((name) => files[name])))
    .replace('__PELVARO_SHELL__', JSON.stringify(SHELL.filter((name) => files[name])));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
  return build;
}

module.exports = {stamp};

if (require.main === module) {
  const [site, template] = process.argv.slice(2);
  if (!site || !template) {
    console.error('usage: node stamp-build.js SITE_DIR SW_TEMPLATE');
    process.exit(2);
  }
  console.log(`build ${stamp(site, template)} stamped in ${site}`);
}

// node stamp-build.js SITE_DIR SW_TEMPLATE: writes SITE_DIR/pelvaro-build.json (each file's
// size and SHA-256, and the build's name made from them) and SITE_DIR/sw.js (the service
// worker of that build). The page checks what it downloads against the first; the second
// caches exactly this build, under its name.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// The program, checked before it runs; then the page around it (every page, script, icon and
// manifest in the folder), cached with it.
const PROGRAM = ['pelvaro.js', 'pelvaro.wasm', 'pelvaro.data', 'pelvaro-rest.json',
  'pelvaro-rest.data'];
const OWN = ['sw.js', 'pelvaro-build.json'];

function shellFiles(site) {
  return fs.readdirSync(site).filter((name) => /\.(html|js|webmanifest|ico|png|svg)$/.test(name) &&
    !PROGRAM.includes(name) && !OWN.includes(name) && fs.statSync(path.join(site, name)).isFile()).sort();
}

function stamp(site, template) {
  const files = {};
  const whole = crypto.createHash('sha256');
  const shell = shellFiles(site);
  for (const name of PROGRAM.concat(shell)) {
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
    .replace('__PELVARO_SHELL__', JSON.stringify(shell));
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

// node pack-rest.js ASSET_DIR SITE_DIR FIRST_FILE...: the asset pack but for the files the
// splash needs (FIRST_FILE..., preloaded with the program), as one file the page fetches
// while the splash is on screen: SITE_DIR/pelvaro-rest.data (the files one after another)
// and SITE_DIR/pelvaro-rest.json (each file's path in the pack, offset and size).
'use strict';
const fs = require('fs');
const path = require('path');

function packFiles(dir, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
    if (entry.name.startsWith('.')) continue;  // the build's stamp and scratch folders
    const relative = prefix + entry.name;
    if (entry.isDirectory()) files.push(...packFiles(path.join(dir, entry.name), relative + '/'));
    else if (entry.isFile()) files.push(relative);
  }
  return files;
}

function packRest(assets, site, first) {
  const skip = new Set(first);
  const files = packFiles(assets).filter((file) => !skip.has(file)).sort();
  const index = [];
  const parts = [];
  let offset = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(assets, file));
    index.push([file, offset, bytes.length]);
    parts.push(bytes);
    offset += bytes.length;
  }
  for (const [name, bytes] of [['pelvaro-rest.data', Buffer.concat(parts)],
    ['pelvaro-rest.json', Buffer.from(JSON.stringify({files: index}) + '\n')]]) {
    const target = path.join(site, name);
    // Unchanged bytes keep their file (and its date), so nothing downstream is remade.
    if (fs.existsSync(target) && fs.readFileSync(target).equals(bytes)) continue;
    fs.writeFileSync(target + '.part', bytes);
    fs.renameSync(target + '.part', target);
  }
  return {files: index.length, bytes: offset};
}

module.exports = {packRest};

if (require.main === module) {
  const [assets, site, ...first] = process.argv.slice(2);
  if (!assets || !site) {
    console.error('usage: node pack-rest.js ASSET_DIR SITE_DIR FIRST_FILE...');
    process.exit(2);
  }
  const result = packRest(assets, site, first);
  console.log(`rest of the pack: ${result.files} files, ${result.bytes} bytes`);
}

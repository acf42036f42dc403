'use strict';
// Joins the front end and the coherentpdf library into one executable file,
// so the program can carry the tool as a single resource.
// Usage: node bundle.js OUTPUT

const fs = require('fs');
const path = require('path');

const LIBRARY = 'coherentpdf';
const toolDir = __dirname;
const frontPath = path.join(toolDir, 'src', 'front.js');
const libraryDir = path.join(toolDir, 'node_modules', LIBRARY);

function fail(message) {
  process.stderr.write(`bundle.js: ${message}\n`);
  process.exit(1);
}

function readText(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (error) {
    return fail(`cannot read ${file}: ${error.message}`);
  }
}

// The installed library must be the one the lock file names.
function checkInstalledVersion() {
  const lock = JSON.parse(readText(path.join(toolDir, 'package-lock.json')));
  const locked = lock.packages && lock.packages[`node_modules/${LIBRARY}`];
  if (!fs.existsSync(path.join(libraryDir, 'package.json'))) {
    fail(`${LIBRARY} is not installed; run "npm ci" in ${toolDir}`);
  }
  const installed = JSON.parse(readText(path.join(libraryDir, 'package.json')));
  if (!locked || installed.version !== locked.version) {
    fail(`installed ${LIBRARY} ${installed.version} differs from the locked ` +
         `${locked && locked.version}; run "npm ci" in ${toolDir}`);
  }
  return installed;
}

function withoutShebang(source) {
  return source.startsWith('#!') ? source.replace(/^#![^\n]*/, '') : source;
}

// Gathers a module and the relative modules it requires, keyed by their
// bundle id ("coherentpdf/sjcl.js").
function collect(id, file, modules) {
  if (modules.has(id)) return;
  const source = withoutShebang(readText(file));
  modules.set(id, source);
  const relative = /require\(\s*["'](\.{1,2}\/[^"']+)["']\s*\)/g;
  for (const match of source.matchAll(relative)) {
    const childId = path.posix.normalize(path.posix.join(path.posix.dirname(id), match[1]));
    collect(childId, path.join(path.dirname(file), match[1]), modules);
  }
}

function render(modules, entryId, aliases, library) {
  const definitions = [...modules].map(([id, source]) =>
    `${JSON.stringify(id)}: function (module, exports, require) {\n${source}\n}`);
  return `#!/usr/bin/env node
// cpdf: the Tarnwell front end (cpdf -draft IN -o OUT) with the ${library.name} ${library.version}
// library, joined into one file. The library is licensed under ${library.license};
// its source: ${library.repository} (npm package ${library.name}).
(function () {
var definitions = {
${definitions.join(',\n')}
};
var aliases = ${JSON.stringify(aliases)};
var cache = {};
var nodeRequire = require;
function dirnameOf(id) { var slash = id.lastIndexOf('/'); return slash < 0 ? '' : id.slice(0, slash); }
function normalize(id) {
  var parts = [];
  id.split('/').forEach(function (part) {
    if (part === '..') parts.pop(); else if (part !== '.' && part !== '') parts.push(part);
  });
  return parts.join('/');
}
function load(id) {
  if (cache[id]) return cache[id].exports;
  var module = { id: id, exports: {}, loaded: false };
  cache[id] = module;
  definitions[id].call(module.exports, module, module.exports, requireFrom(id));
  module.loaded = true;
  return module.exports;
}
function requireFrom(fromId) {
  return function (request) {
    var id = /^\\.\\.?\\//.test(request) ? normalize(dirnameOf(fromId) + '/' + request)
                                       : aliases[request];
    if (id !== undefined && Object.prototype.hasOwnProperty.call(definitions, id)) return load(id);
    return nodeRequire(request);
  };
}
load(${JSON.stringify(entryId)});
})();
`;
}

function writeExecutable(output, text) {
  const temporary = `${output}.${process.pid}.tmp`;
  try {
    fs.writeFileSync(temporary, text, { mode: 0o755 });
    fs.chmodSync(temporary, 0o755);
    fs.renameSync(temporary, output);
  } catch (error) {
    try {
      fs.unlinkSync(temporary);
    } catch (_) {
      // never created
    }
    fail(`cannot write ${output}: ${error.message}`);
  }
}

function main(args) {
  if (args.length !== 1) fail('usage: node bundle.js OUTPUT');
  const installed = checkInstalledVersion();
  const mainFile = installed.main || 'index.js';
  const libraryEntry = path.posix.normalize(`${LIBRARY}/${mainFile}`);
  const modules = new Map();
  collect('front.js', frontPath, modules);
  collect(libraryEntry, path.join(libraryDir, mainFile), modules);
  const repository = installed.repository && (installed.repository.url || installed.repository);
  const library = {
    name: LIBRARY,
    version: installed.version,
    license: installed.license,
    repository: String(repository).replace(/^git\+/, ''),
  };
  writeExecutable(path.resolve(args[0]),
                  render(modules, 'front.js', { [LIBRARY]: libraryEntry }, library));
}

main(process.argv.slice(2));

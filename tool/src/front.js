'use strict';
// Command-line front end: cpdf -draft IN -o OUT
// Writes a copy of IN without its images to OUT. On failure prints one line
// to stderr, exits 1 and leaves nothing at OUT.

const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

const USAGE = 'usage: cpdf -draft IN -o OUT';
const EXIT_FAILURE = 1;
const EXIT_USAGE = 2;
const HEADER_WINDOW = 1024; // a PDF header may stand anywhere in the first 1024 bytes

class Refusal extends Error {}

function say(line) {
  // Straight to the descriptor: process.stderr may be silenced around the library.
  try {
    fs.writeSync(2, line + '\n');
  } catch (_) {
    // Nowhere left to report to.
  }
}

function oneLine(text) {
  return String(text).replace(/\s+/g, ' ').trim().slice(0, 400);
}

// The library's chatter (repair notes, its own error echo) must not reach the
// user: our one line is the report.
function silenceConsole() {
  const quiet = () => true;
  process.stdout.write = quiet;
  process.stderr.write = quiet;
}

function unescapeCaml(text) {
  return text.replace(/\\(n|t|r|b|"|'|\\|\d{3}| )/g, (_, esc) => {
    switch (esc) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case 'b': return '\b';
    case ' ': return ' ';
    default: return /^\d{3}$/.test(esc) ? String.fromCharCode(parseInt(esc, 10)) : esc;
    }
  });
}

// Library exceptions arrive as `ERROR: fromMemory: Pdf.PDFError("reason")`,
// sometimes nested, with notes on where the reader stood. Keep the reason only.
function reasonOf(error) {
  let text;
  if (Array.isArray(error) && error.length > 0) {
    text = String(error[error.length - 1]);
  } else if (error instanceof Error) {
    text = error.message;
  } else {
    text = String(error);
  }
  for (;;) {
    text = text.trim()
      .replace(/^ERROR: [A-Za-z0-9_]+: /, '')
      .replace(/\s*whilst reading file [^"\n]* at position \d+$/, '');
    const wrapped = /^[A-Z][A-Za-z0-9_.]*\("((?:[^"\\]|\\.)*)"\)$/s.exec(text);
    if (wrapped) {
      text = unescapeCaml(wrapped[1]);
      continue;
    }
    // A failed repair reports both attempts; the last one says most.
    const finalError = /final error was\s*(.*)$/s.exec(text);
    if (finalError) {
      text = finalError[1];
      continue;
    }
    return oneLine(text);
  }
}

function describeFsError(error, subject) {
  switch (error && error.code) {
  case 'ENOENT': return `${subject} does not exist.`;
  case 'ENOTDIR': return `${subject} does not exist (a part of its path is not a folder).`;
  case 'EACCES':
  case 'EPERM': return `${subject} cannot be accessed: permission denied.`;
  case 'EROFS': return `${subject} is on a read-only disk.`;
  case 'EISDIR': return `${subject} is a folder, not a file.`;
  case 'ENOSPC':
  case 'EDQUOT':
  case 'EFBIG': return `There is no room for the output file on the disk.`;
  case 'ENAMETOOLONG': return `${subject} has a name that is too long.`;
  case 'ELOOP': return `${subject} has a path with too many symbolic links.`;
  case 'EIO': return `${subject} could not be read or written: input/output error.`;
  default: return `${subject} could not be used: ${oneLine(error && error.message)}`;
  }
}

function readInput(inputPath) {
  let stat;
  try {
    stat = fs.statSync(inputPath);
  } catch (error) {
    throw new Refusal(describeFsError(error, 'The input file'));
  }
  if (stat.isDirectory()) throw new Refusal('The input is a folder, not a PDF file.');
  // A pipe or device could be read forever.
  if (!stat.isFile()) throw new Refusal('The input is not a regular file.');
  let data;
  try {
    data = fs.readFileSync(inputPath);
  } catch (error) {
    throw new Refusal(describeFsError(error, 'The input file'));
  }
  if (data.length === 0) throw new Refusal('The input file is empty (0 bytes).');
  if (data.subarray(0, HEADER_WINDOW).indexOf('%PDF-') < 0) {
    throw new Refusal('The input file is not a PDF file.');
  }
  return { data, stat };
}

function checkOutputIsNotInput(outputPath, inputStat) {
  let outStat;
  try {
    outStat = fs.statSync(outputPath);
  } catch (_) {
    return; // nothing there yet, so it cannot be the input
  }
  if (outStat.dev === inputStat.dev && outStat.ino === inputStat.ino) {
    throw new Refusal('The output file is the input file; refusing to overwrite the input.');
  }
  if (outStat.isDirectory()) throw new Refusal('The output path is a folder, not a file name.');
}

function checkOutputFolder(outputPath) {
  const folder = path.dirname(path.resolve(outputPath));
  let stat;
  try {
    stat = fs.statSync(folder);
  } catch (error) {
    if (error.code === 'ENOENT' || error.code === 'ENOTDIR') {
      throw new Refusal('The output folder does not exist.');
    }
    throw new Refusal(describeFsError(error, 'The output folder'));
  }
  if (!stat.isDirectory()) throw new Refusal('The output folder does not exist.');
  return folder;
}

function openDocument(cpdf, data) {
  let pdf;
  try {
    pdf = cpdf.fromMemory(new Uint8Array(data.buffer, data.byteOffset, data.length), '');
  } catch (error) {
    const reason = reasonOf(error);
    if (/password/i.test(reason)) throw new Refusal('The input PDF is protected by a password.');
    throw new Refusal(`The input PDF is damaged and could not be repaired (${reason}).`);
  }
  if (cpdf.isEncrypted(pdf)) {
    // Read before decrypting: decryption drops the permission flags.
    const editForbidden = cpdf.hasPermission(pdf, cpdf.noEdit);
    try {
      cpdf.decryptPdf(pdf, '');
    } catch (_) {
      throw new Refusal('The input PDF is protected by a password.');
    }
    if (editForbidden) {
      throw new Refusal('The input PDF is encrypted and its permissions do not allow changes.');
    }
    return { pdf, decrypted: true };
  }
  return { pdf, decrypted: false };
}

function removeImages(cpdf, { pdf, decrypted }) {
  try {
    // A decrypted stream that is never loaded is written with its encrypted
    // /Length (wrong for AES). Decompressing loads every stream; compress()
    // below packs them again.
    if (decrypted) cpdf.decompress(pdf);
    cpdf.draft(pdf, cpdf.all(pdf), false);
    // The draft leaves the page contents it rewrote uncompressed.
    cpdf.compress(pdf);
    return cpdf.toMemoryExt(pdf, false, false, true, false, true);
  } catch (error) {
    const reason = reasonOf(error);
    if (/Malformed page content/i.test(reason)) {
      throw new Refusal(
        'A page content could not be read (Malformed page content); ' +
        'inline images compressed with Flate are not supported.');
    }
    throw new Refusal(`The PDF could not be processed: ${reason}`);
  }
}

function temporaryNameBeside(folder) {
  return path.join(folder, `.cpdf-${process.pid}-${crypto.randomBytes(6).toString('hex')}.tmp`);
}

// Write beside OUT and rename over it, so OUT is whole or absent.
function writeOutput(outputPath, folder, bytes) {
  const temporary = temporaryNameBeside(folder);
  let fd = -1;
  let renaming = false;
  try {
    fd = fs.openSync(temporary, 'wx', 0o666);
    let written = 0;
    while (written < bytes.length) {
      written += fs.writeSync(fd, bytes, written, bytes.length - written);
    }
    fs.fsyncSync(fd);
    fs.closeSync(fd);
    fd = -1;
    renaming = true;
    fs.renameSync(temporary, outputPath);
  } catch (error) {
    if (fd >= 0) {
      try {
        fs.closeSync(fd);
      } catch (_) {
        // already failing
      }
    }
    try {
      fs.unlinkSync(temporary);
    } catch (_) {
      // never created
    }
    if (error.code === 'EACCES' || error.code === 'EPERM') {
      // The folder took the new file; what refused is the file already there.
      if (renaming && fs.existsSync(outputPath)) {
        throw new Refusal('The existing output file cannot be replaced: permission denied.');
      }
      throw new Refusal('The output folder cannot be written to: permission denied.');
    }
    if (error.code === 'EROFS') throw new Refusal('The output folder is on a read-only disk.');
    if (error.code === 'EISDIR') throw new Refusal('The output path is a folder, not a file name.');
    throw new Refusal(describeFsError(error, 'The output file'));
  }
}

function parseArguments(args) {
  if (args.length !== 4 || args[0] !== '-draft' || args[2] !== '-o' || args[1] === '' ||
      args[3] === '') {
    return null;
  }
  return { input: args[1], output: args[3] };
}

function run(args) {
  const request = parseArguments(args);
  if (!request) {
    say(USAGE);
    return EXIT_USAGE;
  }
  try {
    const { data, stat } = readInput(request.input);
    checkOutputIsNotInput(request.output, stat);
    const folder = checkOutputFolder(request.output);
    silenceConsole();
    const cpdf = require('coherentpdf');
    // The library installs a handler that prints raw exceptions; ours stays.
    process.removeAllListeners('uncaughtException');
    process.on('uncaughtException', failUnexpectedly);
    const bytes = removeImages(cpdf, openDocument(cpdf, data));
    writeOutput(request.output, folder, bytes);
    return 0;
  } catch (error) {
    if (error instanceof Refusal) {
      say(error.message);
    } else {
      say(`The PDF could not be processed: ${reasonOf(error)}`);
    }
    return EXIT_FAILURE;
  }
}

function failUnexpectedly(error) {
  say(`The PDF could not be processed: ${reasonOf(error)}`);
  process.exit(EXIT_FAILURE);
}

process.on('uncaughtException', failUnexpectedly);
process.exitCode = run(process.argv.slice(2));

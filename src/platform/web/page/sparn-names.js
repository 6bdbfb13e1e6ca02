'use strict';
// The workbench's own rules for a file name on C:, applied to the files a
// student adds: a DOS name (up to 8 characters, a dot and up to 3), none of the
// characters DOS refuses, and no device name (NUL, CON, AUX, PRN, COM1-COM4,
// LPT1-LPT3, with any extension), which the program could never open as a file.

const SparnNames = (function () {
  // The files a student may add: images, headers, stretch tables and palettes.
  const ADDABLE = ['DAT', 'HDR', 'STR', 'PAL', 'VGA'];
  const DEVICES = ['NUL', 'CON', 'AUX', 'PRN', 'COM1', 'COM2', 'COM3', 'COM4', 'LPT1', 'LPT2', 'LPT3'];
  // The characters a DOS name may hold besides letters and digits.
  const ALLOWED = /^[A-Z0-9_^$~!#%&{}@'`()-]+$/;

  // {name, problem}: the DOS name, or why the file's own name is none, with the
  // name it would take (suggestion), or none when no DOS name fits.
  function check(fileName) {
    const upper = fileName.toUpperCase();
    const dot = upper.lastIndexOf('.');
    const base = dot < 0 ? upper : upper.slice(0, dot);
    const extension = dot < 0 ? '' : upper.slice(dot + 1);
    const suggestion = suggest(base, extension);
    if (!ADDABLE.includes(extension)) {
      return {problem: 'not a file sparn reads (.' + ADDABLE.join(', .') + ')', suggestion: null};
    }
    if (base.length === 0 || base.length > 8) {
      return {problem: 'a DOS name has 1 to 8 characters before the dot', suggestion: suggestion};
    }
    if (!ALLOWED.test(base)) {
      return {problem: 'a DOS name holds no spaces, dots or * ? " < > | + , ; = [ ] : \\ /', suggestion: suggestion};
    }
    if (DEVICES.includes(base)) {
      return {problem: base + ' is a device of DOS, not a file', suggestion: suggestion};
    }
    return {name: base + '.' + extension};
  }

  // The name DOS would make of it: the characters it refuses left out, cut to 8,
  // and a device name given a mark so that it names a file.
  function suggest(base, extension) {
    if (!ADDABLE.includes(extension)) return null;
    let kept = [...base].filter((c) => ALLOWED.test(c)).join('').slice(0, 8);
    if (kept.length === 0) return null;
    if (DEVICES.includes(kept)) kept = (kept + '_').slice(0, 8);
    return kept + '.' + extension;
  }

  return {check: check, ADDABLE: ADDABLE};
})();

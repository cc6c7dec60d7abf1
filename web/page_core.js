// page_core.js -- what the page's script files share: the picture's size, the button word, the folders, the page's elements, the build's name, task helpers.
// The page is several files run in order as one script (web/page.cmake), each a closure of its own: the
// game's drivers (platform/*_web.cpp) call into Module.page, and the files reach one another only
// through pageLocal. The page keeps no game state of its own.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};
Module.page = {};                                   // each file adds the calls its driver makes

var pageLocal = (function () {
  // The build's name (see index.html, which also asks for the wasm and the data under it).
  const BUILD = typeof PORONCHIKA_BUILD === 'string' && !PORONCHIKA_BUILD.startsWith('@') ? PORONCHIKA_BUILD : '';
  const later = (fn) => setTimeout(fn, 0);
  return {
    W: 320, H: 240,
    LEFT: 1, RIGHT: 2, MIDDLE: 4,                   // the game's button word
    RECORDS: '/records',                            // the player's records, as the game names their folder
    HANDED: '/handed',                              // a handed replay file's folder, apart from the records
    BUILD,
    versioned: (file) => (BUILD ? file + '?v=' + BUILD : file),
    test: window.poronchikaTest || null,            // hooks a browser test sets before the page loads
    canvas: document.getElementById('screen'),
    note: document.getElementById('note'),
    touchFirst: window.matchMedia('(pointer: coarse)'),
    clamp: (v, lo, hi) => v < lo ? lo : v > hi ? hi : v,
    later,
    nextTask: () => new Promise((resolve) => later(resolve)),
  };
})();

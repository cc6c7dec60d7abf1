// page_sys_replay.js -- a replay file dropped onto the page, or opened from the bar, handed to the game to watch over its title screen.
// A replay file dropped onto the page, or opened from the bar, is handed to the game,
// which watches it over its title screen (a file handed over elsewhere waits for the title). The
// game's reader judges the file and says what is wrong with a bad one; the page reads no more of
// it than a replay can hold and one byte, so that a huge file is refused as too large. Escape or
// "Back to the game" leaves the replay.
(function (local) {
  const HANDED = local.HANDED, canvas = local.canvas, note = local.note;
  const REPLAY_READ_LIMIT = 256 * 1024 + 1;
  const NAME_LIMIT = 64;
  let handedPath = null, watching = false;
  let noteBefore = null;                            // the bar's note before it spoke of a replay
  function replayNote(text) {
    if (noteBefore === null) noteBefore = note.textContent;
    note.textContent = text;
  }
  const fileInput = document.getElementById('replay-file');
  // The file's own name, as the reader's message names it; never a path.
  function handedName(name) {
    const n = String(name || '').replace(/[\/\\\u0000-\u001f]/g, '_').slice(-NAME_LIMIT);
    return n === '' || n === '.' || n === '..' ? 'replay' : n;
  }
  let earlyFile = null;                             // dropped before the game's files were there
  function handReplay(file) {
    if (!file || local.isEnded()) return;
    if (typeof FS === 'undefined' || !FS.analyzePath(HANDED).exists) { earlyFile = file; return; }
    file.slice(0, REPLAY_READ_LIMIT).arrayBuffer().then((bytes) => {
      if (handedPath) { try { FS.unlink(handedPath); } catch (err) { /* taken already */ } }
      handedPath = HANDED + '/' + handedName(file.name);
      FS.writeFile(handedPath, new Uint8Array(bytes));
      if (!watching) replayNote('The replay starts at the title screen.');
    }).catch((err) => local.openBox('The file could not be read: ' + (err && err.message ? err.message : err), 'Replay'));
  }
  function stopWatching() {
    if (!watching) return;
    watching = false;
    document.body.classList.remove('watching');
    if (noteBefore !== null) note.textContent = noteBefore;
    noteBefore = null;
  }
  document.addEventListener('dragover', (e) => { e.preventDefault(); if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy'; });
  document.addEventListener('drop', (e) => {
    e.preventDefault();                             // the browser would open the file in place of the page
    const files = e.dataTransfer && e.dataTransfer.files;
    if (files && files.length) handReplay(files[0]);
  });
  document.getElementById('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => { handReplay(fileInput.files[0]); fileInput.value = ''; });
  document.getElementById('leave').addEventListener('click', () => { local.pressEscape(); stopWatching(); canvas.focus(); });
  function takeReplay() {
    const path = handedPath;
    handedPath = null;
    if (!path) return null;
    watching = true;
    document.body.classList.add('watching');
    replayNote('Replay: right button pauses, left steps a frame or speeds up.');
    return path;
  }

  local.stopWatching = stopWatching;
  local.watching = () => watching;
  local.handEarlyFile = () => { if (earlyFile) handReplay(earlyFile); };

  Module.page.takeReplay = takeReplay;
})(pageLocal);

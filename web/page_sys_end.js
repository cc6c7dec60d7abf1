// page_sys_end.js -- the end of the game: the cover over the page, a fatal error remembered across one reload, the offline copy and a newer build's note.
(function (local) {
  const FATAL_FORGET_FRAMES = 3000;                 // after a minute of play a fatal error counts as new again
  const WORKER_FRAME = 500;                         // the offline copy is made once the game has run ten seconds,
                                                    // so that its downloads never compete with the page's start
  let ended = false;
  let lastMessage = null;                           // the box not yet followed by a frame: a fatal end's reason
  local.isEnded = () => ended;
  local.messageShown = (message) => { lastMessage = message; };
  local.frameShown = (frame) => {
    lastMessage = null;
    if (frame === WORKER_FRAME) local.later(keepForOffline);
    if (frame === FATAL_FORGET_FRAMES && remembered()) remember(null);
  };

  // A fatal error's cover offers to play again once; the same error straight after that (a
  // page that cannot run) leaves the cover without the offer, so it cannot go round for ever.
  const FATAL_KEY = 'poronchika.fatal';
  let fatalMessage = null;
  const remembered = () => { try { return sessionStorage.getItem(FATAL_KEY); } catch (err) { return null; } };
  function remember(message) {
    try {
      if (message) sessionStorage.setItem(FATAL_KEY, message); else sessionStorage.removeItem(FATAL_KEY);
    } catch (err) { /* no session storage: nothing to remember */ }
  }
  function showCover(text, offerAgain) {
    ended = true;
    if (document.pointerLockElement) document.exitPointerLock();
    local.closeSound();
    document.getElementById('cover-text').textContent = text;
    document.getElementById('again').style.display = offerAgain ? '' : 'none';
    document.getElementById('cover').style.display = 'flex';
  }
  local.showCover = showCover;
  function showEnd() {
    if (!lastMessage) {
      remember(null);
      showCover('ポロンチカ\nThanks for playing.', true);
      return;
    }
    fatalMessage = lastMessage;
    const again = remembered() === fatalMessage;
    showCover(again ? fatalMessage + '\n\nThe same error came again after starting over; the page cannot go on.' : fatalMessage, !again);
  }
  document.getElementById('again').addEventListener('click', () => {
    remember(fatalMessage);
    location.reload();
  });

  // Offline: the service worker keeps every file of this build; a newer build takes over at the next
  // start. The worker is registered once the game is under way, so that its copying of every file
  // does not compete with the start.
  function keepForOffline() {
    if (!local.BUILD || !('serviceWorker' in navigator)) return;
    const hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker && !ended) local.note.textContent = 'A new version is ready: it starts when the page is opened again.';
    });
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline play:', err.message));
  }

  Module.page.ended = () => { if (!ended) showEnd(); };
})(pageLocal);

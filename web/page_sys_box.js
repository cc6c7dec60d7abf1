// page_sys_box.js -- the message box over the picture: the game waits until it is closed (pf_message_box).
(function (local) {
  const box = document.getElementById('box');
  let boxOpen = false;
  function openBox(text, caption) {
    console.warn(caption + ': ' + text);
    local.stopWatching();                           // the game says nothing while a replay is watched: it is over
    if (document.pointerLockElement) document.exitPointerLock();
    document.getElementById('box-caption').textContent = caption;
    document.getElementById('box-text').textContent = text;
    box.style.display = 'flex';
    boxOpen = true;
    local.messageShown(caption + '\n' + text);      // a fatal end's reason, unless a frame follows
    document.getElementById('box-ok').focus();
  }
  function closeBox() {
    if (!boxOpen) return;
    boxOpen = false;
    box.style.display = 'none';
    local.dropButtons();
    local.canvas.focus();
  }
  document.getElementById('box-ok').addEventListener('click', closeBox);
  local.openBox = openBox;
  local.closeBox = closeBox;
  local.boxOpen = () => boxOpen;

  Object.assign(Module.page, {
    messageBox(text, caption) { openBox(text, caption); },
    messageOpen() { return boxOpen ? 1 : 0; },
  });
})(pageLocal);

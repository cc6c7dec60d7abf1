// page_sys.js -- the page's start (sys_web.cpp): the runtime waits for the data, the records and the font, then main runs in a task of its own.
(function (local) {
  const later = local.later;
  const STORE_LIMIT_MS = 3000;                      // the browser's storage is waited for this long at the start
  // The canvas's first drawing makes its surface, which takes a while: done while the files load
  later(local.putPicture);

  // The runtime starts in a task after the script's own, and main in one after that.
  Module.preInit = [function () {
    addRunDependency('page start');
    later(() => removeRunDependency('page start'));
  }];
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency('data');
    local.dataUnpacked().then(() => removeRunDependency('data'),
                              (err) => abort('the game data could not be read: ' + err.message));
    FS.mkdir('/app');
    FS.mkdir(local.RECORDS);
    FS.mkdir(local.HANDED);
    addRunDependency('records');
    let started = false;
    const start = (why) => {
      if (started) return;
      started = true;
      clearTimeout(limit);
      if (why) local.giveUpStore(why);
      removeRunDependency('records');
    };
    const limit = setTimeout(() => start('the browser did not open its storage in time'), STORE_LIMIT_MS);
    // opening the store and asking for the font each go in a task of their own
    later(() => local.openRecords(start));
    addRunDependency('font');
    later(() => local.loadFont().then(() => removeRunDependency('font')));
  }]);
  Module.onRuntimeInitialized = () => {
    local.note.textContent = local.touchFirst.matches ? 'Touch to start the sound.' : 'Click to start the sound.';
    local.handEarlyFile();
    later(() => callMain([]));
  };
  Module.onAbort = () => local.showCover('ポロンチカ\nThe game could not start. Reload the page to try again.');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
})(pageLocal);

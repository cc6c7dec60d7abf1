// page_sys_data.js -- the game's wasm, instantiated once compiled, and its data: one file (web/pack_data.cmake) put into the file system a few files at a time.
// No step of the start holds the page for long: the data is unpacked in tasks of about SLICE_MS.
(function (local) {
  const DATA_MARK = 'PORONCHIKA-DATA ';             // the first line: this, then the header's length
  const LINE_END = 10;                              // '\n'
  const SLICE_MS = 4;                               // work per task while the page starts
  const later = local.later, fetched = local.fetched, askHelper = local.askHelper;
  // Each first step of the start runs in a task of its own after the script's (making the worker
  // takes a while): the data is asked for first, then the wasm.
  // (a worker the offline copy does not serve fails; the page then asks for the file itself)
  const dataArrives = local.nextTask().then(() => askHelper('data', 'index.data'))
    .catch(() => fetched('index.data').then((r) => r.arrayBuffer())).then((b) => new Uint8Array(b));
  Module.instantiateWasm = (imports, receive) => {
    const bytesFirst = () => fetched('index.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
    const here = () => (WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(fetched('index.wasm'), imports).catch(bytesFirst)
      : bytesFirst());
    later(() => {
      const made = askHelper('wasm', 'index.wasm')
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })), here);
      // the runtime's own start (and the steps it sets going) follows in a task apart from the instance's making
      made.then((r) => later(() => receive(r.instance, r.module)), (err) => abort('the game could not be loaded: ' + err.message));
    });
    return {};                                       // the instance comes later, through receive
  };
  // Calls step() in tasks of about SLICE_MS until it returns true, then done().
  function inSlices(step, done) {
    const slice = () => {
      const until = performance.now() + SLICE_MS;
      while (performance.now() < until) if (step()) { done(); return; }
      later(slice);
    };
    later(slice);
  }
  function unpackData(bytes) {
    const text = (from, to) => new TextDecoder().decode(bytes.subarray(from, to));
    const firstLine = bytes.indexOf(LINE_END);
    const mark = firstLine > 0 ? text(0, firstLine) : '';
    if (!mark.startsWith(DATA_MARK)) throw new Error('index.data is not the game\'s data');
    const headerEnd = firstLine + 1 + Number(mark.slice(DATA_MARK.length));
    const files = text(firstLine + 1, headerEnd).split('\n').filter((l) => l).map((l) => {
      const gap = l.indexOf(' ');
      return { size: Number(l.slice(0, gap)), path: l.slice(gap + 1) };
    });
    let at = headerEnd, next = 0;
    const folders = new Set();
    return new Promise((resolve) => inSlices(() => {
      const f = files[next++], slash = f.path.lastIndexOf('/'), folder = f.path.slice(0, slash);
      if (!folders.has(folder)) { FS.createPath('/', folder, true, true); folders.add(folder); }
      // the file system keeps a view of the fetched bytes: nothing is copied
      FS.createDataFile(folder, f.path.slice(slash + 1), bytes.subarray(at, at + f.size), true, true, true);
      at += f.size;
      return next === files.length;
    }, resolve));
  }
  // The data, once it has arrived, in the file system.
  local.dataUnpacked = () => dataArrives.then(unpackData);
})(pageLocal);

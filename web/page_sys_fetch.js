// page_sys_fetch.js -- the game's files asked for: through a helper worker that fetches the data and compiles the wasm off the page's thread, or by the page itself.
(function (local) {
  const versioned = local.versioned;
  // A file of this build, fetched by the page itself; a failed answer is an error.
  const fetched = (file) => fetch(versioned(file)).then((r) => {
    if (!r.ok) throw new Error(file + ': ' + r.status);
    return r;
  });
  // A helper worker fetches the data and compiles the wasm, and hands both over (the data's bytes
  // moved, not copied; the compiled game shared): the page's own thread never handles the download
  // or the compiling. Where no worker can be made, or it fails, the page does that part itself.
  const HELPER = [
    'const got = (url) => fetch(url).then((r) => { if (!r.ok) throw new Error(new URL(url).pathname + ": " + r.status); return r; });',
    // (the data's bytes are moved; a browser that cannot hand a compiled wasm over refuses the message: that is told too)
    'const tell = (what, made) => made.then((v) => postMessage([what, v], v instanceof ArrayBuffer ? [v] : [])).catch((err) => postMessage([what, null, String(err.message || err)]));',
    'onmessage = (e) => {',
    '  const what = e.data[0], url = e.data[1];',
    '  if (what === "data") tell(what, got(url).then((r) => r.arrayBuffer()));',
    // (a server that gives the wasm another type than application/wasm cannot stream it)
    '  else tell(what, WebAssembly.compileStreaming(got(url)).catch(() => got(url).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b))));',
    '};'].join('\n');
  const helperWaits = new Map();                    // what the helper was asked for -> [resolve, reject]
  let helper = null;
  function helperAnswered(what, settle) {
    const wait = helperWaits.get(what);
    if (!wait) return;
    helperWaits.delete(what);
    settle(wait);
    if (!helperWaits.size) { helper.terminate(); helper = null; }
  }
  function askHelper(what, file) {
    return new Promise((resolve, reject) => {
      if (!helper) {
        helper = new Worker(URL.createObjectURL(new Blob([HELPER], { type: 'text/javascript' })));
        helper.onmessage = (e) => helperAnswered(e.data[0], (wait) => (e.data.length > 2 ? wait[1](new Error(e.data[2])) : wait[0](e.data[1])));
        helper.onerror = (e) => {
          e.preventDefault();
          for (const what of [...helperWaits.keys()]) helperAnswered(what, (wait) => wait[1](new Error(e.message || 'the helper failed')));
        };
      }
      helperWaits.set(what, [resolve, reject]);
      helper.postMessage([what, new URL(versioned(file), location.href).href]);
    });
  }
  local.fetched = fetched;
  local.askHelper = askHelper;
})(pageLocal);

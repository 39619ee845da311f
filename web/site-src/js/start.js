// The program's settings for Emscripten (read by pugcalc_web.js) and its code compiled while the
// page's modules load. A classic script of its own: the page runs no inline script.
var Module = {
  noInitialRun: false,
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) { pugView.failed(String(what)); },
  // The program's code is compiled while the page's modules load, and instantiated once
  // js/main.js has made pugView and loaded pugcalc_web.js.
  instantiateWasm: function (imports, done) {
    wasmCompiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    }).catch(function (e) { Module.onAbort(e); });
    return {};
  }
};
var wasmCompiled = (function () {
  var get = function () { return fetch('pugcalc_web.wasm', { credentials: 'same-origin' }); };
  var whole = function () {
    return get().then(function (r) {
      if (!r.ok) throw new Error('pugcalc_web.wasm: HTTP ' + r.status);
      return r.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.compile(bytes); });
  };
  // Streaming needs the server to send application/wasm; the whole file does without.
  return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(get()).catch(whole) : whole();
})();

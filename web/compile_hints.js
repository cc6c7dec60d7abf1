//# allFunctionsCalledOnLoad
// compile_hints.js -- the first lines of the page's script: the browser is told that the start calls nearly every function, so it compiles them with the script (off the page's thread where it can) rather than one by one at their first call.

// SPDX-FileCopyrightText: 2026 Varnel contributors
// SPDX-License-Identifier: MIT

// The browser's side of the program's cooperative threads (CoopThreads.cpp): the browser's event
// loop has its turn while the program sleeps there (Asyncify unwinds it), until the nearest
// deadline, until the page hands the program something that readies a thread, or, while threads
// stay ready, for one turn of the event loop (the page renders and takes input). The program runs
// on from these callbacks, as from any of the runtime's own, up to its exit.
mergeInto(LibraryManager.library, {
    // The sleep's wake-up, and the messages to ourselves that end turns of no delay.
    $varnelCoop: {resume: null, channel: null, turns: []},
    // Asyncify wraps each of the module's exports to keep the stack of those that run, as the one
    // at its bottom is the one to call again to rewind, and the end of the outermost is where an
    // unwind stops. An export called while another runs is neither: the runtime's invoke_* calls
    // them from within the module for every call that a C++ exception may pass (tens of thousands
    // a second while the game plays), and those go straight to the module.
    $varnelCoop__deps: ['$Asyncify'],
    $varnelCoop__postset: '(' + function() {
        var instrument = Asyncify.instrumentWasmExports;
        Asyncify.instrumentWasmExports = function(exports) {
            var tracked = instrument(exports);
            var ret = {};
            Object.keys(tracked).forEach(function(name) {
                var inner = exports[name];
                var outermost = tracked[name];
                ret[name] = typeof inner !== 'function' ? outermost : function() {
                    return (Asyncify.exportCallStack.length ? inner : outermost)
                        .apply(null, arguments);
                };
            });
            return ret;
        };
    }.toString() + ')();',

    // Sleeps for `ms` (0: one turn of the event loop; Infinity: until varnel_coop_interrupt), or
    // until varnel_coop_interrupt.
    varnel_coop_idle__deps: ['$varnelCoop', '$callUserCallback'],
    varnel_coop_idle__sig: 'vd',
    varnel_coop_idle: function(ms) {
        Asyncify.handleSleep((wakeUp) => {
            let timer = 0;
            const resume = () => {
                if (varnelCoop.resume === resume) {
                    varnelCoop.resume = null;
                    clearTimeout(timer);
                    wakeUp();
                }
            };
            varnelCoop.resume = resume;
            if (ms === 0) {
                // A message to ourselves: the browser renders and takes input before it comes,
                // with no delay of its own (a timer set from a timer's callback, as the program's
                // are, waits 4 ms at least once they nest).
                if (!varnelCoop.channel) {
                    varnelCoop.channel = new MessageChannel();
                    varnelCoop.channel.port1.onmessage = () =>
                        callUserCallback(varnelCoop.turns.shift());
                }
                varnelCoop.turns.push(resume);
                varnelCoop.channel.port2.postMessage(null);
            } else if (ms !== Infinity) {
                timer = setTimeout(() => callUserCallback(resume), Math.ceil(ms));
            }
        });
    },

    // A fiber's first run gives back the runtime's keep-alive that the unwinding of the fiber
    // before it took: Emscripten gives it back when it rewinds a fiber but not when one starts,
    // and a count left over would keep the program's exit from ending the runtime.
    varnel_coop_fiber_started__sig: 'v',
    varnel_coop_fiber_started: function() {
        {{{ runtimeKeepalivePop() }}}
    },

    // Called from the program while it handles a page event during that sleep: the sleep ends as
    // soon as the program has returned to the page (waking must not happen inside it).
    varnel_coop_interrupt__deps: ['$varnelCoop', '$callUserCallback'],
    varnel_coop_interrupt__sig: 'v',
    varnel_coop_interrupt: function() {
        const resume = varnelCoop.resume;
        if (resume) {
            queueMicrotask(() => callUserCallback(resume));
        }
    },
});

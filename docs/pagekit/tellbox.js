// tellbox.js: promises over window.external, the script bridge of the
// tellbox panes. One plain script, no build step: it runs in the panes'
// engine (ES2015 syntax and Promise; no fetch) and in any browser.
//
//   <script src="tellbox.js"></script>
//   tellbox.httpGet({ url: 'https://example.org/api' }).then(answer => ...);
//
// The bridge answers later by calling a page function whose name the page
// hands over. This layer makes one unique global function per call
// (window.__tellbox1, ...), hands over its name and removes it once the
// answer has come, so a page never writes a callback name. Types:
// tellbox.d.ts beside this file; reference: ../bridge.md.
(function (global) {
    'use strict';

    let counter = 0;
    const prefix = '__tellbox';
    const defaultTimeoutMs = 30000;
    const userStateListeners = [];

    function bridge() {
        const external = global.external;
        return external && typeof external.getApplicationName === 'function' ? external : null;
    }

    function failure(code, message) {
        const error = new Error(message || code);
        error.name = 'TellboxError';
        error.code = code;
        return error;
    }

    function noBridge() {
        return failure('NO_BRIDGE', 'window.external is not available: not in a tellbox pane, or the page is not trusted');
    }

    // A global function for one answer; handler gets the bridge's
    // arguments. Returns its name and a remover.
    function pageFunction(handler) {
        const name = prefix + (++counter);
        global[name] = function () {
            return handler.apply(null, arguments);
        };
        return {
            name: name,
            remove: function () {
                delete global[name];
            }
        };
    }

    // Runs a bridge call; a throw (a wrong argument the engine refuses)
    // becomes a rejection.
    function call(fn) {
        try {
            return { ok: true, value: fn() };
        } catch (e) {
            return { ok: false, error: failure('CALL_FAILED', e && e.message ? e.message : String(e)) };
        }
    }

    function request(method, req, headers) {
        return new Promise(function (resolve, reject) {
            const external = bridge();
            if (!external) {
                reject(noBridge());
                return;
            }
            if (!req || typeof req !== 'object') {
                reject(failure('INVALID_PARAM_VALUE', 'the request must be an object'));
                return;
            }
            const fn = pageFunction(function (answer) {
                fn.remove();
                if (answer && answer.error_code === 'SUCCESS')
                    resolve(answer);
                else
                    reject(failure(answer ? answer.error_code : 'NETWORK_ERROR'));
            });
            const params = {};
            for (const key in req) {
                if (Object.prototype.hasOwnProperty.call(req, key))
                    params[key] = req[key];
            }
            params.callback = fn.name;
            if (params.timeout === undefined)
                params.timeout = defaultTimeoutMs;
            if (method === 'httpPost' && params.data === undefined)
                params.data = {};
            const done = call(function () {
                return headers === undefined ? external[method](params) : external[method](params, headers);
            });
            if (!done.ok) {
                fn.remove();
                reject(done.error);
            } else if (done.value && done.value.error_code) {
                // Refused at once: nothing was sent and no answer follows.
                fn.remove();
                reject(failure(done.value.error_code));
            }
        });
    }

    function fileOf(name, size, url) {
        return { name: name, size: Number(size), url: url, uploadable: url !== 'illegalFile' };
    }

    // The selection still waiting for its announcement, if any.

    // The bridge announces the files of one choice (or one picture) after
    // the call has returned, all in one turn of the host's event loop: the
    // first announcement starts a zero timer, and the answer is whatever
    // has come when it fires. A cancelled dialog or grab announces
    // nothing; its promise ends empty when the next call of its kind
    // begins.
    function announcements(call, make, finish) {
        return new Promise(function (resolve, reject) {
            const external = bridge();
            if (!external) {
                reject(noBridge());
                return;
            }
            if (pending[make])
                pending[make].finish();
            const files = [];
            let scheduled = false;
            const waiting = {
                finish: function () {
                    if (pending[make] === waiting)
                        pending[make] = null;
                    fn.remove();
                    resolve(finish(files));
                }
            };
            const fn = pageFunction(function (name, size, url) {
                files.push(fileOf(name, size, url));
                if (!scheduled) {
                    scheduled = true;
                    setTimeout(waiting.finish, 0);
                }
            });
            pending[make] = waiting;
            const done = call(external, fn.name);
            if (!done.ok) {
                pending[make] = null;
                fn.remove();
                reject(done.error);
            }
        });
    }
    const pending = { selectFile: null, screenGrab: null };

    function selectFile() {
        return announcements(function (external, name) {
            return call(function () { return external.selectFile(name); });
        }, 'selectFile', function (files) { return files; });
    }

    function screenGrab() {
        return announcements(function (external, name) {
            return call(function () { return external.screenGrab(name); });
        }, 'screenGrab', function (files) { return files.length ? files[0] : null; });
    }

    function uploadFile(file) {
        return new Promise(function (resolve, reject) {
            const external = bridge();
            if (!external) {
                reject(noBridge());
                return;
            }
            const url = typeof file === 'string' ? file : file && file.url;
            if (typeof url !== 'string' || url === '' || url === 'illegalFile') {
                resolve(false);
                return;
            }
            const fn = pageFunction(function (uploaded) {
                fn.remove();
                resolve(uploaded === true);
            });
            const done = call(function () { return external.uploadFile(url, fn.name); });
            if (!done.ok) {
                fn.remove();
                reject(done.error);
            }
        });
    }

    function signIn() {
        return new Promise(function (resolve, reject) {
            const external = bridge();
            if (!external) {
                reject(noBridge());
                return;
            }
            // Only the last sign-in asked waits; an earlier one would never
            // hear: it ends false.
            if (signIn.waiting)
                signIn.waiting(false);
            const fn = pageFunction(function (signedIn) {
                settle(signedIn === true);
            });
            function settle(signedIn) {
                if (signIn.waiting === settle)
                    signIn.waiting = null;
                fn.remove();
                resolve(signedIn);
            }
            signIn.waiting = settle;
            const done = call(function () { return external.popLoginDialog(fn.name); });
            if (!done.ok) {
                signIn.waiting = null;
                fn.remove();
                reject(done.error);
            }
        });
    }
    signIn.waiting = null;

    // The host calls userStateChanged by this fixed name, on changes only.
    const pageOwn = typeof global.userStateChanged === 'function' ? global.userStateChanged : null;
    global.userStateChanged = function (signedIn, session) {
        if (pageOwn)
            pageOwn(signedIn, session);
        userStateListeners.slice().forEach(function (listener) {
            try {
                listener(signedIn === true, typeof session === 'string' ? session : '');
            } catch (e) {
                setTimeout(function () { throw e; }, 0);
            }
        });
    };

    function onUserStateChanged(listener) {
        userStateListeners.push(listener);
        return function () {
            const at = userStateListeners.indexOf(listener);
            if (at >= 0)
                userStateListeners.splice(at, 1);
        };
    }

    function themeName() {
        const external = bridge();
        if (!external)
            return '';
        const done = call(function () { return external.getThemeName(); });
        return done.ok && typeof done.value === 'string' ? done.value : '';
    }

    // "2016black" is the dark theme, "2016white" the light one; "" (no
    // theme) counts as light.
    function isDarkTheme() {
        return /black|dark/i.test(themeName());
    }

    function isSignedIn() {
        const external = bridge();
        return !!external && String(external.userSessionId()) !== '';
    }

    global.tellbox = {
        available: function () { return bridge() !== null; },
        httpGet: function (req, headers) { return request('httpGet', req, headers); },
        httpPost: function (req, headers) { return request('httpPost', req, headers); },
        selectFile: selectFile,
        screenGrab: screenGrab,
        uploadFile: uploadFile,
        signIn: signIn,
        isSignedIn: isSignedIn,
        onUserStateChanged: onUserStateChanged,
        themeName: themeName,
        isDarkTheme: isDarkTheme
    };
})(this);

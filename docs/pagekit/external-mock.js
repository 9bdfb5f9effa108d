// external-mock.js: a stand-in for window.external, the tellbox panes'
// script bridge, for developing pages in a plain browser. Load it before
// the page's own scripts:
//
//   <script src="external-mock.js"></script>
//
// It does nothing where a real bridge is there (in the panes), and nothing
// in an engine without fetch. Elsewhere it defines window.external with the
// bridge's entries, answering as the bridge does: requests go out with
// fetch (so to the page's own origin, or to services that allow it by
// CORS), selectFile opens a file input, screenGrab announces a canned
// picture, uploadFile answers true for an announced file, popLoginDialog
// signs in a demo user at once. Set window.tellboxMockOptions before it
// loads to choose: { theme: "2016black" | "2016white", signedIn: boolean,
// storage: "http://127.0.0.1:9703/zefro/" }, or pass ?mocktheme=dark in the
// page's address. What the mock was asked is in window.tellboxMock.calls.
(function (global) {
    'use strict';

    const existing = global.external;
    if (existing && typeof existing.getApplicationName === 'function')
        return;
    if (typeof global.fetch !== 'function')
        return;

    const options = Object.assign({ theme: '2016white', signedIn: false, storage: 'http://127.0.0.1:9703/zefro/' },
                                  global.tellboxMockOptions || {});
    if (/[?&]mocktheme=dark\b/.test(global.location.search))
        options.theme = '2016black';
    const maxFileSize = 10485760;
    const calls = [];
    const announced = {};
    const uploaded = {};
    let session = options.signedIn ? 'mock-session-1' : '';
    let waitingSignIn = '';

    // The bridge runs "NAME(ARGUMENTS)" in the page's global scope; so
    // does this, so that a dotted path or any expression works alike.
    function run(name, args) {
        if (!name)
            return;
        try {
            (0, global.eval)(name + '(' + args.map(function (a) { return JSON.stringify(a); }).join(', ') + ')');
        } catch (e) {
            console.error(e);
        }
    }

    function later(fn) {
        setTimeout(fn, 0);
    }

    function record(name, args) {
        calls.push([name].concat(Array.prototype.slice.call(args)));
    }

    // ---- requests ----------------------------------------------------

    const forbiddenHeaders = /^(host|content-length|transfer-encoding)$/i;
    const token = /^[!#$%&'*+.^_`|~0-9A-Za-z-]+$/;

    function text(value) {
        if (value === null || value === undefined || typeof value === 'object')
            return '';
        return String(value);
    }

    function sortedKeys(map) {
        return map && typeof map === 'object' && !Array.isArray(map) ? Object.keys(map).sort() : [];
    }

    function refused(code) {
        return { error_code: code };
    }

    function send(method, params, header) {
        const required = method === 'POST' ? ['url', 'data', 'callback', 'timeout'] : ['url', 'callback', 'timeout'];
        for (const key of required) {
            if (!(key in params))
                return refused('LOST_PARAM_NAME');
        }
        const url = text(params.url);
        const callback = text(params.callback);
        const timeout = Math.trunc(Number(params.timeout)) || 0;
        if (!url || !callback || timeout < 1 || !/^https?:\/\//i.test(url))
            return refused('INVALID_PARAM_VALUE');
        const headers = { 'X-Requested-With': 'XMLHttpRequest' };
        for (const name of sortedKeys(header)) {
            const value = text(header[name]);
            if (!token.test(name) || forbiddenHeaders.test(name) || /[\r\n\0]/.test(value))
                return refused('INVALID_PARAM_VALUE');
            headers[name] = value;
        }
        for (const name of sortedKeys(params.cookie)) {
            const value = text(params.cookie[name]);
            if (/[\r\n\0;]/.test(name + value))
                return refused('INVALID_PARAM_VALUE');
            if (name && value)
                document.cookie = name + '=' + value;
        }
        const init = { method: method, headers: headers, credentials: 'include', redirect: 'manual' };
        if (method === 'POST') {
            // Sorted by name, not encoded: as the bridge sends it.
            init.body = sortedKeys(params.data).map(function (k) { return k + '=' + text(params.data[k]); }).join('&');
            if (!Object.keys(headers).some(function (h) { return /^content-type$/i.test(h); }))
                headers['Content-Type'] = 'application/x-www-form-urlencoded';
        }
        const abort = new AbortController();
        init.signal = abort.signal;
        let answered = false;
        function answer(code, data) {
            if (answered)
                return;
            answered = true;
            run(callback, [{ error_code: code, params: { data: data } }]);
        }
        const timer = setTimeout(function () {
            answer('NETWORK_TIMEOUT', '');
            abort.abort();
        }, timeout);
        fetch(url, init).then(function (response) {
            if (response.type === 'opaqueredirect')
                return '';
            if (response.status >= 400)
                throw new Error('HTTP ' + response.status);
            return response.arrayBuffer().then(function (bytes) {
                // UTF-8, whatever charset the reply names.
                return new TextDecoder('utf-8').decode(bytes);
            });
        }).then(function (body) {
            clearTimeout(timer);
            answer('SUCCESS', body);
        }, function () {
            clearTimeout(timer);
            answer('NETWORK_ERROR', '');
        });
        return {};
    }

    // ---- files -------------------------------------------------------

    function hex(bytes) {
        return Array.prototype.map.call(new Uint8Array(bytes), function (b) {
            return (b < 16 ? '0' : '') + b.toString(16);
        }).join('');
    }

    // The host names a file by the MD5 of its content; the browser has no
    // MD5, so the mock takes 32 digits of its SHA-256: the same form, a
    // different key.
    // The announcement of one file: its name, size and storage URL, once
    // its key is known.
    function announcement(name, blob) {
        const size = blob.size;
        if (size >= maxFileSize)
            return Promise.resolve([name, String(size), 'illegalFile']);
        return blob.arrayBuffer().then(function (bytes) {
            return crypto.subtle.digest('SHA-256', bytes);
        }).then(function (digest) {
            const dot = name.lastIndexOf('.');
            const url = options.storage + hex(digest).slice(0, 32) + (dot >= 0 ? name.slice(dot) : '');
            announced[url] = true;
            return [name, String(size), url];
        });
    }

    // An 8 x 8 PNG, blue.
    const cannedPicture = 'iVBORw0KGgoAAAANSUhEUgAAAAgAAAAICAIAAABLbSncAAAAEUlEQVR42mOIqjqBFTEMLQkAI6BnAQEXMJIAAAAASUVORK5CYII=';

    const cannedPictureKey = '6d6f636b2073637265656e73686f7431';

    function screenshotName() {
        const now = new Date();
        const two = function (n) { return (n < 10 ? '0' : '') + n; };
        return 'ZefroScreenshot' + now.getFullYear() + two(now.getMonth() + 1) + two(now.getDate()) + two(now.getHours())
            + two(now.getMinutes()) + two(now.getSeconds()) + '.png';
    }

    function pictureBlob() {
        const binary = atob(cannedPicture);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return new Blob([bytes], { type: 'image/png' });
    }

    function pickFiles(callback) {
        const input = document.createElement('input');
        input.type = 'file';
        input.multiple = true;
        input.style.display = 'none';
        input.addEventListener('change', function () {
            const files = Array.prototype.slice.call(input.files || []);
            input.remove();
            // As the host does, the files of one choice are announced
            // together, in their order.
            Promise.all(files.map(function (file) { return announcement(file.name, file); }))
                .then(function (list) {
                    list.forEach(function (args) { run(callback, args); });
                });
        });
        document.body.appendChild(input);
        input.click();
    }

    // ---- account -----------------------------------------------------

    function notifyUserState() {
        if (waitingSignIn) {
            const name = waitingSignIn;
            waitingSignIn = '';
            run(name, [session !== '']);
        }
        run('userStateChanged', [session !== '', session]);
    }

    // ---- signals -----------------------------------------------------

    function signal(name, act) {
        const handlers = [];
        const emit = function () {
            record(name, arguments);
            if (act)
                act.apply(null, arguments);
            const args = arguments;
            handlers.slice().forEach(function (h) { h.apply(null, args); });
        };
        emit.connect = function (a, b) {
            const handler = typeof b === 'function' ? b.bind(a) : a;
            handler.original = typeof b === 'function' ? b : a;
            handlers.push(handler);
        };
        emit.disconnect = function (a, b) {
            const original = typeof b === 'function' ? b : a;
            for (let i = handlers.length - 1; i >= 0; --i) {
                if (handlers[i].original === original)
                    handlers.splice(i, 1);
            }
        };
        return emit;
    }

    function webUrl(url) {
        return /^https?:\/\//i.test(text(url));
    }

    function reloadTo(url) {
        if (url === undefined)
            global.location.reload();
        else if (webUrl(url))
            global.location.href = url;
    }

    const mock = {
        objectName: '',
        destroyed: signal('destroyed'),
        objectNameChanged: signal('objectNameChanged'),
        deleteLater: function () { record('deleteLater', arguments); },
        reloadView: signal('reloadView', function () { global.location.reload(); }),
        reloadUrl: signal('reloadUrl', function (url) { reloadTo(text(url)); }),
        previewUrl: signal('previewUrl'),

        screenGrab: function (callBack) {
            record('screenGrab', arguments);
            // As in the host, the picture is announced once the call has
            // returned. The canned picture's key is known.
            const url = options.storage + cannedPictureKey + '.png';
            announced[url] = true;
            later(function () {
                run(text(callBack), [screenshotName(), String(pictureBlob().size), url]);
            });
        },
        selectFile: function (callBack) {
            record('selectFile', arguments);
            pickFiles(text(callBack));
        },
        uploadFile: function (url, callback) {
            record('uploadFile', arguments);
            const key = text(url);
            const known = announced[key] === true;
            if (!known) {
                run(text(callback), [uploaded[key] === true]);
                return;
            }
            later(function () {
                delete announced[key];
                uploaded[key] = true;
                run(text(callback), [true]);
            });
        },
        navigateOnNewWindow: function (url) { record('navigateOnNewWindow', arguments); },
        reload: function (url) {
            record('reload', arguments);
            reloadTo(arguments.length ? text(url) : undefined);
        },
        donateMoney: function () { record('donateMoney', arguments); },
        getApplicationVersion: function () { return '6.0.0'; },
        supportDonateMoney: function () { return true; },
        userSessionId: function () { return session; },
        userEncryptedSessionId: function () { return session ? 'enc-' + session : ''; },
        getApplicationName: function () { return 'zefro'; },
        populateJavaScriptWindowObject: function () {},
        savePicture: function () { record('savePicture', arguments); },
        getAuthFinished: function () {},
        getUploadIDFinished: function () {},
        uploadPartFinished: function () {},
        uploadFinished: function () {},
        openLink: function (url, login) { record('openLink', arguments); },
        httpGet: function (params, header) {
            record('httpGet', arguments);
            return send('GET', params || {}, header);
        },
        httpPost: function (params, header) {
            record('httpPost', arguments);
            return send('POST', params || {}, header);
        },
        getNimboUserInfoCookie: function () { return session ? 'zefro_sid=' + session + '; uid=mock' : ''; },
        getThemeName: function () { return options.theme; },
        popLoginDialog: function (notifyFunc) {
            record('popLoginDialog', arguments);
            waitingSignIn = text(notifyFunc);
            later(function () {
                session = 'mock-session-' + (calls.length + 1);
                notifyUserState();
            });
        },
        openUserPanel: function (bWithAnimation) { record('openUserPanel', arguments); },
        getDictNum: function () { return '00001'; },
        getUserGuid: function () { return '00000000-0000-4000-8000-000000000000'; },
        getVersion: function () { return '6.0.0'; },
        toBase64: function (plainText) { return btoa(unescape(encodeURIComponent(text(plainText)))); },
        previewLink: function (title, url, mode) {
            record('previewLink', arguments);
            if (webUrl(url))
                mock.previewUrl(text(title), text(url), text(mode));
        }
    };

    Object.defineProperty(global, 'external', { value: mock, configurable: true, writable: false });
    global.tellboxMock = {
        calls: calls,
        // Signs the demo user out (or in again), as the host's account would.
        setSignedIn: function (signedIn) {
            session = signedIn ? 'mock-session-' + (calls.length + 1) : '';
            notifyUserState();
        }
    };
})(this);

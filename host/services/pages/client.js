// The demo feedback page: a button for every call of the pane's script
// bridge (window.external), and a log of what comes back. Calls that
// answer later go through the promise layer /pagekit/tellbox.js, so the
// page names no callback. The pane's engine runs ES2015 and Promise (no
// fetch, no async functions); this page keeps to ES5 plus promises.
// Type-checked with `tsc --noEmit --strict` against docs/external.d.ts and
// docs/pagekit/tellbox.d.ts (tests/docs).
// @ts-check

/**
 * @typedef {{ name: string, size: string, url: string, state: string }} DemoFile
 * @typedef {{ ok: boolean, value?: unknown }} DemoResult
 * @typedef {(...args: unknown[]) => unknown} DemoEntry
 */

var demoBase = window.location.protocol + '//' + window.location.host;
/** @type {DemoFile[]} */
var demoFiles = [];
var demoRequestCount = 0;
var demoLogLimit = 200;

// ---- The log ----

/** @param {string} id @returns {HTMLElement} */
function demoElement(id) {
    var element = document.getElementById(id);
    if (!element)
        throw new Error('the page has no #' + id);
    return element;
}

/** @param {string} id @returns {HTMLInputElement} */
function demoInput(id) {
    return /** @type {HTMLInputElement} */ (demoElement(id));
}

function demoTime() {
    var now = new Date();
    /** @param {number} n */
    function two(n) { return (n < 10 ? '0' : '') + n; }
    return two(now.getHours()) + ':' + two(now.getMinutes()) + ':' + two(now.getSeconds());
}

/** @param {unknown} value @returns {string} */
function demoFormat(value) {
    if (value === null)
        return 'null';
    if (typeof value === 'undefined')
        return 'undefined';
    if (typeof value === 'string')
        return JSON.stringify(value);
    if (typeof value === 'object') {
        try {
            return JSON.stringify(value, null, 2);
        } catch (e) {
            return String(value);
        }
    }
    return String(value);
}

/**
 * @param {string} label
 * @param {unknown} value
 * @param {"ok" | "call" | "error"} kind an answer, a request made, or an error
 * @param {boolean} [hasValue]
 */
function demoLog(label, value, kind, hasValue) {
    var log = demoElement('log');
    var item = document.createElement('li');
    item.className = 'entry ' + (kind || 'ok');
    var head = document.createElement('div');
    head.className = 'entry-head';
    head.appendChild(document.createTextNode(demoTime() + '  ' + label));
    item.appendChild(head);
    if (hasValue !== false) {
        var body = document.createElement('pre');
        body.appendChild(document.createTextNode(typeof value === 'string' && kind === 'error' ? value : demoFormat(value)));
        item.appendChild(body);
    }
    log.insertBefore(item, log.firstChild);
    while (log.lastChild && log.childNodes.length > demoLogLimit)
        log.removeChild(log.lastChild);
}

// ---- Calling the bridge ----

/** @returns {External | null} */
function demoBridge() {
    var bridge = window.external;
    return bridge && typeof bridge.getApplicationName !== 'undefined' ? bridge : null;
}

// Calls external[method](args...) and answers {ok, value}; a missing bridge
// or method, or a call the bridge refuses, is logged instead of thrown.
/** @param {string} label @param {string} method @param {unknown[]} args @returns {DemoResult} */
function demoCall(label, method, args) {
    var bridge = demoBridge();
    if (!bridge) {
        demoLog(label, 'window.external is not available', 'error');
        return { ok: false };
    }
    // Any entry by its name: the page's buttons name them.
    var entries = /** @type {{ [name: string]: DemoEntry }} */ (/** @type {unknown} */ (bridge));
    var fn = entries[method];
    if (typeof fn === 'undefined') {
        demoLog(label, 'external.' + method + ' is not available', 'error');
        return { ok: false };
    }
    try {
        var value;
        switch (args.length) {
        case 0: value = entries[method](); break;
        case 1: value = entries[method](args[0]); break;
        case 2: value = entries[method](args[0], args[1]); break;
        default: value = entries[method](args[0], args[1], args[2]); break;
        }
        return { ok: true, value: value };
    } catch (e) {
        demoLog(label, 'error: ' + (e instanceof Error ? e.message : String(e)), 'error');
        return { ok: false };
    }
}

/** @param {string} method @param {unknown[]} args */
function demoShowCall(method, args) {
    var shown = [];
    for (var i = 0; i < args.length; ++i)
        shown.push(demoFormat(args[i]));
    return method + '(' + shown.join(', ') + ')';
}

// A call whose answer is its result.
/** @param {string} method @param {unknown[]} args */
function demoAsk(method, args) {
    var label = demoShowCall(method, args);
    var result = demoCall(label, method, args);
    if (result.ok)
        demoLog(label, result.value, 'ok');
    return result;
}

// A call that answers nothing, or answers later.
/** @param {string} method @param {unknown[]} args @param {string} [note] */
function demoSend(method, args, note) {
    var label = demoShowCall(method, args);
    var result = demoCall(label, method, args);
    if (result.ok)
        demoLog(label + (note ? ': ' + note : ''), null, 'call', false);
    return result;
}

// ---- Page functions the bridge calls ----

// Session ids and cookies stand for the user: the page shows only enough
// of them to tell two apart.
/** @param {unknown} value */
function demoMask(value) {
    if (typeof value !== 'string' || value.length === 0)
        return value;
    return value.substring(0, Math.min(4, Math.floor(value.length / 2))) + '\u2026 (' + value.length + ' characters)';
}

/** @param {boolean} signedIn @param {unknown} session */
function demoShowUserState(signedIn, session) {
    var state = demoElement('user-state');
    state.innerHTML = '';
    state.appendChild(document.createTextNode(signedIn ? 'Signed in 已登录, session ' + demoMask(session)
                                                       : 'Not signed in 未登录'));
    state.className = 'state ' + (signedIn ? 'signed-in' : 'signed-out');
}

// Asks the bridge who is signed in, for the page's first look.
function demoReadUserState() {
    var result = demoCall('userSessionId', 'userSessionId', []);
    if (result.ok)
        demoShowUserState(typeof result.value === 'string' && result.value.length > 0, result.value);
}

// The host's sign-in state, sent to every page whenever it changes (not at
// start: demoReadUserState asks then); the session comes from the cookie,
// empty when signed out.
/** @type {TellboxKit.UserStateListener} */
function demoUserStateChanged(signedIn, session) {
    demoShowUserState(signedIn, session);
    demoLog('userStateChanged', { signedIn: signedIn, session: demoMask(session) }, 'ok');
}

/** @param {boolean} success */
function demoLoginNotify(success) {
    demoLog('signIn answer', success, success ? 'ok' : 'error');
    demoReadUserState();
}

// A screenshot or a picked file: its name, size in bytes, and the storage
// URL to upload it to ("illegalFile" when it is too large).
/** @param {TellboxKit.File} file */
function demoFileAnnounced(file) {
    demoFiles.push({ name: file.name, size: String(file.size), url: file.url,
                     state: file.uploadable ? 'ready' : 'too large' });
    demoRenderFiles();
    demoLog('File announced', { name: file.name, size: String(file.size), url: file.url },
            file.uploadable ? 'ok' : 'error');
}

// Logs a rejection of the promise layer: its code, and its message where
// it says more.
/** @param {string} label @returns {(error: unknown) => void} */
function demoFailed(label) {
    return function (error) {
        var failure = /** @type {Partial<TellboxKit.Error>} */ (error || {});
        var code = failure.code || String(error);
        var text = failure.message && failure.message !== code ? code + ': ' + failure.message : code;
        demoLog(label, text, 'error');
    };
}

// A call through the promise layer; the log shows it as the page made it.
/**
 * @template T
 * @param {string} label
 * @param {() => Promise<T>} start
 * @param {string} [note]
 * @returns {Promise<T> | null}
 */
function demoPromise(label, start, note) {
    if (typeof tellbox === 'undefined') {
        demoLog(label, '/pagekit/tellbox.js did not load', 'error');
        return null;
    }
    var promise = start();
    if (tellbox.available())
        demoLog(label + (note ? ': ' + note : ''), null, 'call', false);
    return promise;
}

/** @param {string} label @param {{ error_code: string, params: { data: string } | null }} envelope */
function demoShowEnvelope(label, envelope) {
    /** @type {{ error_code: string | undefined, data?: unknown }} */
    var shown = { error_code: envelope ? envelope.error_code : undefined };
    var data = envelope && envelope.params ? envelope.params.data : undefined;
    if (typeof data === 'string' && data.length > 0) {
        try {
            shown.data = JSON.parse(data);
        } catch (e) {
            shown.data = data;
        }
    } else {
        shown.data = data;
    }
    demoLog(label, shown, envelope && envelope.error_code === 'SUCCESS' ? 'ok' : 'error');
}

// The answer of a request, or its rejection as an envelope would show it.
/** @param {string} label @param {Promise<TellboxKit.SuccessAnswer> | null} promise */
function demoShowAnswer(label, promise) {
    if (!promise)
        return;
    promise.then(function (answer) {
        demoShowEnvelope(label, answer);
    }, function (error) {
        var code = /** @type {Partial<TellboxKit.Error>} */ (error || {}).code;
        if (code === 'NO_BRIDGE' || !code)
            demoFailed(label)(error);
        else
            demoShowEnvelope(label, { error_code: code, params: { data: '' } });
    });
}

// ---- Files and uploads ----

function demoRenderFiles() {
    var list = demoElement('file-list');
    list.innerHTML = '';
    if (demoFiles.length === 0) {
        var empty = document.createElement('li');
        empty.className = 'empty';
        empty.appendChild(document.createTextNode('No files yet.'));
        list.appendChild(empty);
        return;
    }
    for (var i = 0; i < demoFiles.length; ++i) {
        var file = demoFiles[i];
        var item = document.createElement('li');
        var button = document.createElement('button');
        button.type = 'button';
        button.className = 'upload';
        button.setAttribute('data-index', String(i));
        button.appendChild(document.createTextNode('Upload'));
        button.disabled = file.url === 'illegalFile' || file.state === 'uploading';
        button.onclick = demoUploadClicked;
        item.appendChild(button);
        var name = document.createElement('span');
        name.className = 'file-name';
        name.appendChild(document.createTextNode(file.name));
        item.appendChild(name);
        var state = document.createElement('span');
        state.className = 'file-state';
        state.appendChild(document.createTextNode(file.size + ' bytes, ' + file.state));
        item.appendChild(state);
        list.appendChild(item);
    }
}

/** @this {GlobalEventHandlers} */
function demoUploadClicked() {
    var button = /** @type {HTMLElement} */ (this);
    demoUpload(parseInt(button.getAttribute('data-index') || '', 10));
}

/** @param {number} index */
function demoUpload(index) {
    var file = demoFiles[index];
    if (!file || file.url === 'illegalFile')
        return;
    // Each upload has its own promise, so the answers of several uploads
    // are told apart without a page function per file.
    var promise = demoPromise('uploadFile(' + demoFormat(file.url) + ')', function () {
        return tellbox.uploadFile(file.url);
    }, 'uploading');
    if (!promise)
        return;
    file.state = 'uploading';
    demoRenderFiles();
    promise.then(function (success) {
        file.state = success ? 'uploaded' : 'upload failed';
        demoRenderFiles();
        demoLog('uploadFile answer for ' + file.name, success, success ? 'ok' : 'error');
    }, function (error) {
        file.state = 'upload failed';
        demoRenderFiles();
        demoFailed('uploadFile ' + file.name)(error);
    });
}

function demoUploadAll() {
    var sent = 0;
    for (var i = 0; i < demoFiles.length; ++i) {
        if (demoFiles[i].url !== 'illegalFile' && demoFiles[i].state !== 'uploaded') {
            demoUpload(i);
            ++sent;
        }
    }
    if (sent === 0)
        demoLog('Upload all', 'nothing to upload: take a screenshot or pick files first', 'error');
}

// ---- HTTP requests ----

/** @param {string} label @param {unknown} returned */
function demoRequestSent(label, returned) {
    if (returned && /** @type {Tellbox.RequestReturn} */ (returned).error_code)
        demoLog(label + ' refused', returned, 'error');
    else
        demoLog(label + ' sent; the answer comes through its callback', returned, 'call');
}

function demoHttpGet() {
    ++demoRequestCount;
    var request = {
        url: demoBase + '/echo?from=feedback-page&n=' + demoRequestCount,
        timeout: 5000,
        cookie: { demo_visit: String(demoRequestCount) }
    };
    demoShowAnswer('httpGet answer', demoPromise('httpGet ' + request.url, function () {
        return tellbox.httpGet(request, { 'X-Demo-Page': 'feedback' });
    }, 'the answer settles its promise'));
}

function demoHttpPost() {
    ++demoRequestCount;
    // The bridge sends the fields as they are: the page encodes them.
    var request = {
        url: demoBase + '/echo',
        data: { message: encodeURIComponent(demoInput('post-text').value), n: demoRequestCount },
        timeout: 5000
    };
    demoShowAnswer('httpPost answer', demoPromise('httpPost ' + request.url, function () {
        return tellbox.httpPost(request, { 'X-Demo-Page': 'feedback' });
    }, 'the answer settles its promise'));
}

// ---- Hostile page checks ----
// These call the bridge itself, with page functions of their own: they
// test what the host does with a page that misbehaves inside an answer.

/** @type {Tellbox.HttpAnswerFunction} */
function demoReplaceFromAnswer(envelope) {
    // Replaces this page while the host is still inside the answer.
    window.external.reload(demoBase + '/client?replaced=' + new Date().getTime());
}

/** @type {Tellbox.HttpAnswerFunction} */
function demoSeparatorsDone(envelope) {
    var text = envelope.params ? envelope.params.data : '';
    demoLog('separator body answer', JSON.stringify(text) + (text === 'a\u2028b\u2029c' ? ' (intact)' : ' (damaged)'),
            text === 'a\u2028b\u2029c' ? 'ok' : 'error');
}

/** @type {Tellbox.HttpAnswerFunction} */
function demoHugeDone(envelope) {
    demoLog('huge body answer', envelope.error_code + ', ' + (envelope.params ? envelope.params.data.length : 0) + ' characters',
            envelope.error_code === 'SUCCESS' ? 'error' : 'ok');
}

/** @param {string} callback @param {string} url */
function demoGetWith(callback, url) {
    var result = demoCall('httpGet ' + url, 'httpGet', [{ url: url, callback: callback, timeout: 60000 }]);
    if (result.ok)
        demoRequestSent('httpGet ' + url, result.value);
}

// ---- Wiring ----

/** @param {string} title */
function demoArticleUrl(title) {
    return demoBase + '/article?title=' + encodeURIComponent(title);
}

/** @param {string} id @param {(this: GlobalEventHandlers, event: MouseEvent) => unknown} handler */
function demoOn(id, handler) {
    demoElement(id).onclick = handler;
}

/** @this {GlobalEventHandlers} */
function demoAskFact() {
    var button = /** @type {HTMLElement} */ (this);
    var method = button.getAttribute('data-fact') || '';
    if (!button.getAttribute('data-secret')) {
        demoAsk(method, []);
        return;
    }
    var result = demoCall(method + '()', method, []);
    if (result.ok)
        demoLog(method + '()', demoMask(result.value), 'ok');
}

function demoStart() {
    var bridge = demoBridge();
    if (!bridge)
        demoElement('banner').className = 'banner shown';
    demoInput('link-url').value = demoArticleUrl('Opened from the feedback page');

    var buttons = document.getElementsByTagName('button');
    for (var i = 0; i < buttons.length; ++i) {
        if (buttons[i].getAttribute('data-fact'))
            buttons[i].onclick = demoAskFact;
    }
    demoOn('btn-all-facts', function () {
        var facts = ['getApplicationName', 'getApplicationVersion', 'getThemeName', 'getVersion', 'getDictNum',
                     'getUserGuid', 'supportDonateMoney'];
        for (var j = 0; j < facts.length; ++j) {
            if (!demoAsk(facts[j], []).ok)
                break;
        }
    });
    demoOn('btn-base64', function () {
        demoAsk('toBase64', [demoInput('base64-text').value]);
    });
    demoOn('btn-screen-grab', function () {
        var grab = demoPromise('screenGrab()', function () { return tellbox.screenGrab(); },
                               'the picture is announced when taken');
        if (grab) {
            grab.then(function (picture) {
                if (picture)
                    demoFileAnnounced(picture);
                else
                    demoLog('screenGrab answer', 'no picture (cancelled, or no grab in this view)', 'call');
            }, demoFailed('screenGrab()'));
        }
    });
    demoOn('btn-select-file', function () {
        var selection = demoPromise('selectFile()', function () { return tellbox.selectFile(); },
                                    'picked files are announced');
        if (selection) {
            selection.then(function (files) {
                for (var k = 0; k < files.length; ++k)
                    demoFileAnnounced(files[k]);
            }, demoFailed('selectFile()'));
        }
    });
    demoOn('btn-upload-all', demoUploadAll);
    demoOn('btn-http-get', demoHttpGet);
    demoOn('btn-http-post', demoHttpPost);
    demoOn('btn-login', function () {
        var signIn = demoPromise('signIn()', function () { return tellbox.signIn(); }, 'the outcome follows');
        if (signIn)
            signIn.then(demoLoginNotify, demoFailed('signIn()'));
    });
    demoOn('btn-user-panel', function () { demoSend('openUserPanel', [true]); });
    demoOn('btn-user-panel-plain', function () { demoSend('openUserPanel', [false]); });
    demoOn('link-donate', function () {
        demoSend('donateMoney', []);
        return false;
    });
    demoOn('btn-navigate', function () {
        demoSend('navigateOnNewWindow', [demoInput('link-url').value]);
    });
    demoOn('btn-open-link', function () {
        demoSend('openLink', [demoInput('link-url').value, false]);
    });
    demoOn('btn-open-link-login', function () {
        demoSend('openLink', [demoInput('link-url').value, true]);
    });
    demoOn('btn-preview', function () {
        var title = demoInput('preview-title').value;
        demoSend('previewLink', [title, demoArticleUrl(title), '']);
    });
    demoOn('btn-preview-max', function () {
        var title = demoInput('preview-title').value;
        demoSend('previewLink', [title, demoArticleUrl(title), 'max']);
    });
    demoOn('btn-reload', function () { demoSend('reload', []); });
    demoOn('btn-reload-url', function () {
        demoSend('reload', [demoBase + '/client?reloaded=' + new Date().getTime()]);
    });
    demoInput('huge-url').value = demoBase + '/huge?mib=40';
    demoOn('btn-replace-from-answer', function () { demoGetWith('demoReplaceFromAnswer', demoBase + '/echo'); });
    demoOn('btn-separators', function () { demoGetWith('demoSeparatorsDone', demoBase + '/separators'); });
    demoOn('btn-huge', function () { demoGetWith('demoHugeDone', demoInput('huge-url').value); });
    demoOn('btn-preview-embedded', function () {
        demoSend('previewLink', ['donate', 'qrc:/donatemoney/give_pannel/index.html?hostmember=127.0.0.1:9799'
                 + '&hoststats=127.0.0.1:9799&memberscheme=http', ''], 'refused: nothing should open');
    });
    demoOn('btn-clear-log', function () { demoElement('log').innerHTML = ''; });
    // In a pane the reference opens in the desktop's browser, so that this
    // page stays; in a browser the links are plain links.
    if (bridge) {
        demoOn('link-reference', function () {
            demoSend('navigateOnNewWindow', [demoBase + '/docs/bridge.md']);
            return false;
        });
        demoOn('link-types', function () {
            demoSend('navigateOnNewWindow', [demoBase + '/docs/external.d.ts']);
            return false;
        });
    }

    if (typeof tellbox !== 'undefined')
        tellbox.onUserStateChanged(demoUserStateChanged);
    if (bridge)
        demoReadUserState();
    else
        demoShowUserState(false, '');
    if (bridge)
        demoLog('Page loaded from ' + demoBase + '; the bridge is there', null, 'call', false);
    else
        demoLog('Page loaded from ' + demoBase, 'window.external is not available', 'error');
}

demoStart();

// @ts-check
/// <reference path="../tellbox.d.ts" />
// A page written against tellbox.js: the same script runs in the panes
// (window.external is the host's bridge) and in a browser with
// external-mock.js loaded first. No callback names anywhere.

const exampleBase = window.location.protocol + '//' + window.location.host;

/** @param {string} id @returns {HTMLElement} */
function exampleElement(id) {
    const element = document.getElementById(id);
    if (!element)
        throw new Error('no #' + id);
    return element;
}

/** @param {string} text @param {string} state "ok", "error" or "busy" */
function exampleShow(text, state) {
    const result = exampleElement('result');
    result.textContent = text;
    result.setAttribute('data-state', state);
}

/** @param {unknown} error */
function exampleFailed(error) {
    const code = error && typeof error === 'object' && 'code' in error ? String(error.code) : String(error);
    exampleShow('failed: ' + code, 'error');
}

/** @param {boolean} signedIn */
function exampleShowAccount(signedIn) {
    exampleElement('account').textContent = signedIn ? 'signed in' : 'not signed in';
}

// Promise chains, not async/await: the panes' engine runs ES2015, and
// async functions came later.
function exampleGet() {
    exampleShow('waiting', 'busy');
    return tellbox.httpGet({ url: exampleBase + '/echo?from=example', timeout: 5000 }, { 'X-Example': 'get' })
        .then((answer) => {
            const echo = JSON.parse(answer.params.data);
            exampleShow(echo.method + ' ' + echo.path + ' ' + echo.query.from, 'ok');
        }, exampleFailed);
}

function examplePost() {
    exampleShow('waiting', 'busy');
    // Fields go sorted by name and are not encoded by the bridge.
    return tellbox.httpPost({ url: exampleBase + '/echo', data: { b: 2, a: encodeURIComponent('x & y') }, timeout: 5000 })
        .then((answer) => exampleShow(JSON.parse(answer.params.data).body, 'ok'), exampleFailed);
}

function exampleRefused() {
    // Not http or https: refused at once, nothing is sent.
    return tellbox.httpGet({ url: 'file:///etc/hostname' })
        .then(() => exampleShow('sent?', 'error'), exampleFailed);
}

function examplePick() {
    return tellbox.selectFile().then((files) => {
        if (files.length === 0) {
            exampleShow('no file picked', 'ok');
            return undefined;
        }
        // One upload after the other, each with its own answer.
        /** @type {string[]} */
        const outcomes = [];
        let chain = Promise.resolve();
        for (const file of files) {
            chain = chain.then(() => tellbox.uploadFile(file))
                .then((uploaded) => { outcomes.push(file.name + (uploaded ? ' uploaded' : ' not uploaded')); });
        }
        return chain.then(() => exampleShow(outcomes.join(', '), 'ok'));
    }).catch(exampleFailed);
}

function exampleGrab() {
    return tellbox.screenGrab()
        .then((picture) => exampleShow(picture ? picture.name + ' (' + picture.size + ' bytes)' : 'no picture', 'ok'))
        .catch(exampleFailed);
}

function exampleSignIn() {
    return tellbox.signIn()
        .then((signedIn) => exampleShow(signedIn ? 'sign-in done' : 'sign-in cancelled', 'ok'))
        .catch(exampleFailed);
}

function exampleStart() {
    const dark = tellbox.isDarkTheme();
    document.body.className = dark ? 'dark' : 'light';
    exampleElement('theme').textContent = (tellbox.themeName() || 'none') + (dark ? ', dark' : ', light');
    exampleShowAccount(tellbox.available() && tellbox.isSignedIn());
    tellbox.onUserStateChanged(exampleShowAccount);

    /** @type {[string, () => unknown][]} */
    const actions = [['get', exampleGet], ['post', examplePost], ['refused', exampleRefused],
                     ['pick', examplePick], ['grab', exampleGrab], ['sign-in', exampleSignIn]];
    actions.forEach(function (action) {
        exampleElement(action[0]).addEventListener('click', function () { action[1](); });
    });
}

exampleStart();

// The demo services' pages and the page kit in Debian's Chromium, outside
// the host: docs/pagekit/external-mock.js stands in for window.external,
// the example page written against tellbox.js runs unchanged, the demo
// pages follow the host theme, and axe-core finds nothing on any of them
// in either theme.
//   node run.js --service RUNNER --mock MOCK_JS --browser CHROMIUM --shots DIR [--only TEXT]

'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { AxeBuilder } = require('@axe-core/playwright');

function option(name, fallback) {
    const at = process.argv.indexOf('--' + name);
    if (at < 0 || at + 1 >= process.argv.length) {
        if (fallback !== undefined)
            return fallback;
        throw new Error('missing --' + name);
    }
    return process.argv[at + 1];
}

const runnerPath = option('service');
const mockPath = option('mock');
const browserPath = option('browser');
const shotsDir = option('shots');
const only = option('only', '');

function startServices() {
    return new Promise((resolve, reject) => {
        const child = spawn(runnerPath, [], { stdio: ['pipe', 'pipe', 'inherit'] });
        const ports = {};
        let buffered = '';
        child.stdout.on('data', (chunk) => {
            buffered += chunk.toString('utf8');
            let line;
            while ((line = buffered.indexOf('\n')) >= 0) {
                const [name, port] = buffered.slice(0, line).split(' ');
                buffered = buffered.slice(line + 1);
                ports[name] = Number(port);
                if (ports.feedback && ports.qanda)
                    resolve({ child, feedback: 'http://127.0.0.1:' + ports.feedback, qanda: 'http://127.0.0.1:' + ports.qanda });
            }
        });
        child.on('exit', (code) => {
            if (!ports.qanda)
                reject(new Error('the demo services ended with ' + code));
        });
    });
}

class Session {
    constructor(env) {
        this.env = env;
    }

    // A page with the mock in place of the bridge; theme "2016black" or
    // "2016white".
    async open(url, theme) {
        this.context = await this.env.browser.newContext({ viewport: { width: 360, height: 720 } });
        // Chromium asks every origin for an icon; the demo services have none.
        await this.context.route('**/favicon.ico', (route) => route.fulfill({ status: 204, body: '' }));
        this.page = await this.context.newPage();
        this.errors = [];
        this.page.on('pageerror', (e) => this.errors.push(e.message));
        this.page.on('console', (m) => {
            if (m.type() === 'error')
                this.errors.push(m.text());
        });
        await this.page.addInitScript((t) => { window.tellboxMockOptions = { theme: t }; }, theme || '2016white');
        await this.page.addInitScript({ path: mockPath });
        await this.page.goto(url);
    }

    async result() {
        const result = this.page.locator('#result');
        await this.page.waitForFunction(() => {
            const r = document.getElementById('result');
            return r.getAttribute('data-state') !== 'busy' && r.textContent !== 'No answer yet.';
        });
        return result.textContent();
    }

    async clickAndRead(id) {
        await this.page.evaluate(() => {
            const r = document.getElementById('result');
            r.textContent = 'No answer yet.';
            r.removeAttribute('data-state');
        });
        await this.page.click('#' + id);
        return this.result();
    }

    async noViolations(label) {
        const results = await new AxeBuilder({ page: this.page }).analyze();
        const found = results.violations.map((v) => v.id + ': ' + v.help + ' [' +
            v.nodes.map((n) => n.target.join(' ')).join('; ') + ']');
        assert.deepStrictEqual(found, [], label + ': axe-core violations');
    }

    async shot(name) {
        fs.mkdirSync(shotsDir, { recursive: true });
        await this.page.screenshot({ path: path.join(shotsDir, name + '.png'), fullPage: true });
    }

    async close() {
        assert.deepStrictEqual(this.errors, [], 'script errors in the page');
        await this.context.close();
    }
}

const tests = [];
function test(name, fn) {
    tests.push({ name, fn });
}

test('example page: requests through the promise layer and the mock', async (s, env) => {
    await s.open(env.feedback + '/pagekit/examples/example.html');
    assert.strictEqual(await s.clickAndRead('get'), 'GET /echo example');
    assert.strictEqual(await s.clickAndRead('post'), 'a=x%20%26%20y&b=2');
    assert.strictEqual(await s.clickAndRead('refused'), 'failed: INVALID_PARAM_VALUE');
    assert.strictEqual(await s.page.evaluate(() => Object.keys(window).filter((k) => k.startsWith('__tellbox')).length), 0);
    await s.close();
});

test('example page: files, screenshot and sign-in', async (s, env) => {
    await s.open(env.feedback + '/pagekit/examples/example.html');
    const [chooser] = await Promise.all([s.page.waitForEvent('filechooser'), s.page.click('#pick')]);
    assert.ok(chooser.isMultiple());
    await chooser.setFiles([
        { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('some notes') },
        { name: "team's plan.txt", mimeType: 'text/plain', buffer: Buffer.from('a plan') },
    ]);
    assert.strictEqual(await s.result(), "notes.txt uploaded, team's plan.txt uploaded");
    assert.match(await s.clickAndRead('grab'), /^ZefroScreenshot\d{14}\.png \(\d+ bytes\)$/);
    assert.strictEqual(await s.page.textContent('#account'), 'not signed in');
    assert.strictEqual(await s.clickAndRead('sign-in'), 'sign-in done');
    assert.strictEqual(await s.page.textContent('#account'), 'signed in');
    await s.page.evaluate(() => window.tellboxMock.setSignedIn(false));
    assert.strictEqual(await s.page.textContent('#account'), 'not signed in');
    await s.close();
});

test('example page follows the theme', async (s, env) => {
    await s.open(env.feedback + '/pagekit/examples/example.html', '2016black');
    assert.strictEqual(await s.page.evaluate(() => document.body.className), 'dark');
    assert.strictEqual(await s.page.textContent('#theme'), '2016black, dark');
    await s.close();
});

test('feedback page through the promise layer', async (s, env) => {
    await s.open(env.feedback + '/client');
    assert.strictEqual(await s.page.getAttribute('#banner', 'class'), 'banner');
    await s.page.click('#btn-http-get');
    await s.page.waitForFunction(() => document.getElementById('log').textContent.indexOf('httpGet answer') >= 0);
    assert.match(await s.page.textContent('#log li'), /"from": "feedback-page"/);
    const [chooser] = await Promise.all([s.page.waitForEvent('filechooser'), s.page.click('#btn-select-file')]);
    await chooser.setFiles([{ name: 'a.txt', mimeType: 'text/plain', buffer: Buffer.from('a') }]);
    await s.page.waitForSelector('#file-list .file-name');
    assert.strictEqual(await s.page.textContent('#file-list .file-name'), 'a.txt');
    await s.page.click('#btn-upload-all');
    await s.page.waitForFunction(() => document.getElementById('file-list').textContent.indexOf('uploaded') >= 0);
    await s.page.click('#btn-login');
    await s.page.waitForFunction(() => document.getElementById('user-state').textContent.indexOf('Signed in') === 0);
    await s.close();
});

const pages = [
    ['feedback page', (env) => env.feedback + '/client'],
    ['help answers', (env) => env.qanda + '/search/task_pane?appname=zefro&keyword=table'],
    ['help answers, no keyword', (env) => env.qanda + '/search/task_pane?appname=zefro&keyword='],
    ['article', (env) => env.qanda + '/article?title=' + encodeURIComponent('table, step by step')],
    ['page kit example', (env) => env.feedback + '/pagekit/examples/example.html'],
];
for (const [label, url] of pages) {
    for (const theme of ['2016white', '2016black']) {
        test(label + ' in ' + theme + ': themed, no axe-core violation', async (s, env) => {
            await s.open(url(env), theme);
            const dark = await s.page.evaluate(() => document.documentElement.classList.contains('dark')
                                                     || document.body.classList.contains('dark'));
            assert.strictEqual(dark, theme === '2016black', 'the page follows the theme');
            await s.noViolations(label + ' (' + theme + ')');
            await s.shot(label.replace(/\W+/g, '-') + '-' + theme);
            await s.close();
        });
    }
}

async function main() {
    const services = await startServices();
    const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
    const env = { browser, feedback: services.feedback, qanda: services.qanda };
    let passed = 0;
    let failed = 0;
    try {
        for (const t of tests) {
            if (only && t.name.indexOf(only) < 0)
                continue;
            const s = new Session(env);
            try {
                await t.fn(s, env);
                ++passed;
                console.log('ok   ' + t.name);
            } catch (e) {
                ++failed;
                console.log('FAIL ' + t.name + '\n' + (e && e.stack ? e.stack : e));
                if (s.context)
                    await s.context.close().catch(() => {});
            }
        }
    } finally {
        await browser.close();
        services.child.stdin.end();
    }
    console.log(passed + ' passed, ' + failed + ' failed');
    process.exit(failed ? 1 : 0);
}

main().catch((e) => {
    console.error(e && e.stack ? e.stack : e);
    process.exit(1);
});

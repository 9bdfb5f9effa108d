// The donate panel in Debian's Chromium, outside the host, against the demo
// membership service. The host's account methods are stood in for by a
// small window.external without httpGet, so that the page makes its data
// requests with jQuery as it does outside the host.
//   node run.js --page DIR --service RUNNER --browser CHROMIUM --shots DIR

'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { AxeBuilder } = require('@axe-core/playwright');

const TOO_LITTLE = '1块钱都不给我 (┬＿┬)~';
const CROWDED = '亲，土豪太多造成服务器拥堵，请稍后再试。';
const NETWORK = '无法连接到服务器，请检查网络设置。';

function option(name, fallback) {
    const at = process.argv.indexOf('--' + name);
    if (at < 0 || at + 1 >= process.argv.length) {
        if (fallback !== undefined) {
            return fallback;
        }
        throw new Error('missing --' + name);
    }
    return process.argv[at + 1];
}

const pageDir = option('page');
const runnerPath = option('service');
const browserPath = option('browser');
const shotsDir = option('shots');
// Runs only the tests whose names contain this text.
const only = option('only', '');

// --- the services -----------------------------------------------------------

function startRunner() {
    return new Promise((resolve, reject) => {
        const child = spawn(runnerPath, ['--polls', '2'], { stdio: ['pipe', 'pipe', 'inherit'] });
        const records = [];
        let buffered = '';
        let port = 0;
        child.stdout.on('data', (chunk) => {
            buffered += chunk.toString('utf8');
            let line;
            while ((line = buffered.indexOf('\n')) >= 0) {
                const text = buffered.slice(0, line);
                buffered = buffered.slice(line + 1);
                if (text.startsWith('port ')) {
                    port = Number(text.slice(5));
                    resolve({ child, port, records });
                } else if (text.startsWith('record ')) {
                    records.push(text.slice(7));
                }
            }
        });
        child.on('exit', (code) => {
            if (!port) {
                reject(new Error('the membership demo service ended with ' + code));
            }
        });
    });
}

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'application/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.png': 'image/png',
    '.less': 'text/plain; charset=utf-8'
};

function startPageServer() {
    const root = path.resolve(pageDir);
    const server = http.createServer((req, res) => {
        const file = path.resolve(root, '.' + decodeURIComponent(new URL(req.url, 'http://x').pathname));
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Records every request it gets and answers none of them usefully: a
// server the page must never reach.
function startRecorder() {
    const hits = [];
    const server = http.createServer((req, res) => {
        hits.push(req.url);
        res.writeHead(404, { 'Access-Control-Allow-Origin': '*' });
        res.end();
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
        resolve({ server, hits, host: '127.0.0.1:' + server.address().port })));
}

// A JSON answer the page may read from another origin.
function json(body) {
    return { contentType: 'application/json', headers: { 'Access-Control-Allow-Origin': '*' }, body: JSON.stringify(body) };
}

// The count an order request carries.
function countOf(url) {
    return new URL(url).searchParams.get('count');
}

// --- the page ---------------------------------------------------------------

// Installed before the page's scripts. host.cookie: the user-info cookie
// text; null leaves Chromium's own window.external alone. host.services:
// what the host would give as window.donateServices, or null for none.
function fakeHost(host) {
    window.__calls = [];
    if (host.cookie === null) {
        return;
    }
    window.__cookie = host.cookie;
    if (host.services) {
        window.donateServices = host.services;
    }
    const record = (name) => function () {
        window.__calls.push([name].concat(Array.prototype.slice.call(arguments)));
        return undefined;
    };
    const external = {
        getNimboUserInfoCookie: function () {
            return window.__cookie;
        },
        popLoginDialog: record('popLoginDialog'),
        openLink: record('openLink'),
        openUserPanel: record('openUserPanel'),
        getUserGuid: function () {
            return '{12ab34cd-0000-4e5f-8a9b-0123456789ef}';
        },
        getVersion: function () {
            return '6.0.1';
        },
        getDictNum: function () {
            return '42';
        },
        toBase64: function (text) {
            return btoa(unescape(encodeURIComponent(text)));
        }
    };
    Object.defineProperty(window, 'external', { value: external, configurable: true });
}

// Counts the page's amount draws in window.__draws from now on.
function countDraws(s) {
    return s.page.evaluate(() => {
        const util = require('util');
        const draw = util.randomAmount;
        window.__draws = 0;
        util.randomAmount = function () {
            window.__draws++;
            return draw();
        };
    });
}

class Session {
    constructor(env) {
        this.env = env;
    }

    // Inside the stand-in host the demo service comes as window.donateServices;
    // without one (cookie null) the page is in the browser mode and takes it
    // from its query.
    async open(options) {
        const host = '127.0.0.1:' + this.env.runner.port;
        options = Object.assign({
            cookie: 'zefro_sid=s1; uid=u1',
            services: { hostmember: host, hoststats: host, memberscheme: 'http' },
            query: undefined,
            route: null,
            init: null
        }, options);
        if (options.query === undefined) {
            options.query = options.cookie === null
                ? '?hostmember=' + host + '&hoststats=' + host + '&memberscheme=http' : '';
        }
        this.context = await this.env.browser.newContext({ viewport: { width: 320, height: 640 } });
        this.page = await this.context.newPage();
        this.errors = [];
        this.requests = [];
        this.page.on('pageerror', (e) => this.errors.push(e.message));
        this.page.on('request', (r) => this.requests.push(r.url()));
        await this.page.addInitScript(fakeHost, { cookie: options.cookie, services: options.services });
        if (options.init) {
            await this.page.addInitScript(options.init);
        }
        const routes = options.route ? [].concat(options.route) : [];
        for (const route of routes) {
            await this.page.route(route.pattern, route.handler);
        }
        await this.page.goto(this.env.pageBase + '/index.html' + options.query);
        await this.page.waitForFunction(() => window.avalon && avalon.vmodels.mainPannel &&
            !document.querySelector('.ms-controller'));
        return this;
    }

    vm(field) {
        return this.page.evaluate((f) => avalon.vmodels.mainPannel[f], field);
    }

    set(field, value) {
        return this.page.evaluate(([f, v]) => {
            avalon.vmodels.mainPannel[f] = v;
        }, [field, value]);
    }

    // avalon writes an empty text as a zero-width space.
    async text(selector) {
        return (await this.page.textContent(selector)).replace(/\u200b/g, '');
    }

    calls(name) {
        return this.page.evaluate((n) => window.__calls.filter((c) => c[0] === n), name);
    }

    count(fragment) {
        return this.requests.filter((u) => u.indexOf(fragment) >= 0).length;
    }

    async typeAmount(text) {
        await this.page.fill('#money', text);
        await this.page.press('#money', 'Tab');
        // avalon renders in batches.
        await this.page.waitForFunction(() => String(avalon.vmodels.mainPannel.money) ===
            document.getElementById('money').value);
        await this.page.waitForTimeout(20);
    }

    async waitState(state, timeout) {
        await this.page.waitForFunction((s) => avalon.vmodels.mainPannel.stateindex === s, state,
            { timeout: timeout || 10000 });
        await this.page.waitForTimeout(50);
    }

    // The order requests sent, oldest first.
    orders() {
        return this.requests.filter((u) => u.indexOf('/pay/aliqrcode') >= 0);
    }

    // Types over the amount field and clicks the button, press and release
    // with nothing between them, all in one task: the field loses its
    // focus to the button as a real press makes it. Returns what the field
    // held when the button was pressed.
    typeAndClick(text, selector) {
        return this.page.evaluate(([t, sel]) => {
            const field = document.getElementById('money');
            field.focus();
            field.select();
            document.execCommand('insertText', false, t);
            const typed = field.value;
            const button = document.querySelector(sel);
            const at = { bubbles: true, cancelable: true, view: window, button: 0 };
            button.dispatchEvent(new MouseEvent('mousedown', at));
            field.blur();
            button.dispatchEvent(new MouseEvent('mouseup', at));
            button.dispatchEvent(new MouseEvent('click', at));
            return typed;
        }, [text, selector]);
    }

    async shot(name) {
        fs.mkdirSync(shotsDir, { recursive: true });
        await this.page.screenshot({ path: path.join(shotsDir, name + '.png') });
    }

    async close() {
        assert.deepStrictEqual(this.errors, [], 'script errors in the page');
        await this.context.close();
    }
}

// --- the tests --------------------------------------------------------------

const tests = [];
function test(name, body) {
    tests.push({ name, body });
}

test('page title, context menu and start state', async (env) => {
    const s = await new Session(env).open();
    assert.strictEqual(await s.page.title(), '用户打赏功能');
    const prevented = await s.page.evaluate(() => {
        const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.body.dispatchEvent(e);
        return e.defaultPrevented;
    });
    assert.strictEqual(prevented, true);
    assert.strictEqual(await s.vm('stateindex'), 1);
    const money = Number(await s.vm('money'));
    assert.ok(money >= 3 && money <= 25, 'start amount ' + money);
    assert.strictEqual(Math.round(money * 10), money * 10 === Math.round(money * 10) ? money * 10 : NaN);
    assert.notStrictEqual(await s.text('#moneyTip'), '');
    await s.close();
});

const tipRows = [
    // typed, amount afterwards, tip
    ['0.5', '', TOO_LITTLE],
    ['0', '', TOO_LITTLE],
    ['abc', '', TOO_LITTLE],
    ['', '', TOO_LITTLE],
    ['12.345', '12.34', '我们会用行动来回报~'],
    ['1000000', '999999', '土豪我们做朋友吧~'],
    ['1', '1', '么么哒~'],
    ['10', '10', '么么哒~'],
    ['10.01', '10.01', '我们会用行动来回报~'],
    ['10.5', '10.5', '我们会用行动来回报~'],
    ['50', '50', '我们会用行动来回报~'],
    ['50.01', '50.01', '您真是个大好人~'],
    ['100', '100', '您真是个大好人~'],
    ['500', '500', '我都感动的说不出话了~'],
    ['1000', '1000', '就喜欢你这么任性~'],
    ['1000.01', '1000.01', '土豪我们做朋友吧~'],
    ['4.1', '4.1', '么么哒~'],
    ['4.999', '4.99', '么么哒~'],
    ['1.005', '1', '么么哒~']
];

test('tip table and amount rules', async (env) => {
    const s = await new Session(env).open();
    for (const [typed, amount, tip] of tipRows) {
        await s.typeAmount(typed);
        assert.strictEqual(await s.page.inputValue('#money'), amount, 'amount for ' + typed);
        assert.strictEqual(await s.text('#moneyTip'), tip, 'tip for ' + typed);
    }
    await s.close();
});

test('every drawn amount keeps its value', async (env) => {
    // A cut by "times 100, then floor" in binary would change some of them.
    const naiveBreaks = [];
    for (let k = 30; k <= 250; k++) {
        if (Math.floor((k / 10) * 100) / 100 !== k / 10) {
            naiveBreaks.push(k / 10);
        }
    }
    assert.ok(naiveBreaks.indexOf(4.1) >= 0, 'the binary cut should break 4.1');

    const s = await new Session(env).open();
    const wrong = await s.page.evaluate(async () => {
        const vm = avalon.vmodels.mainPannel;
        const bad = [];
        for (let k = 30; k <= 250; k++) {
            vm.money = String(k / 10);
            await new Promise((r) => setTimeout(r, 0));
            const tip = k <= 100 ? '么么哒~' : '我们会用行动来回报~';
            if (vm.money !== String(k / 10) || vm.moneyTip !== tip) {
                bad.push([k / 10, vm.money, vm.moneyTip]);
            }
        }
        return bad;
    });
    assert.deepStrictEqual(wrong, []);
    await s.close();
});

test('the draw: nine amounts, grey buttons, a second click ignored', async (env) => {
    const s = await new Session(env).open();
    await countDraws(s);
    const before = await s.page.evaluate(() => window.__draws);
    await s.page.click('#changeMoney');
    assert.strictEqual(await s.page.getAttribute('#changeMoney', 'class'), 'btn btn_small btn_change_gray');
    assert.match(await s.page.getAttribute('#give', 'class'), /btn_gray/);
    assert.strictEqual(await s.text('#moneyTip'), '');
    await s.page.waitForTimeout(300);
    // Clicked while grey, which also says aria-disabled (Playwright would
    // otherwise wait for the buttons to be enabled).
    await s.page.click('#changeMoney', { force: true });
    // Ordering is ignored while grey, too.
    await s.page.click('#give', { force: true });
    await s.page.waitForTimeout(1200);
    assert.strictEqual(await s.page.evaluate(() => window.__draws) - before, 9);
    assert.match(await s.page.getAttribute('#changeMoney', 'class'), /\bbtn_change\b/);
    assert.match(await s.page.getAttribute('#give', 'class'), /btn_orange/);
    assert.notStrictEqual(await s.text('#moneyTip'), '');
    assert.strictEqual(s.count('/pay/aliqrcode'), 0);
    await s.close();
});

test('no zefro_sid: sign-in before any order', async (env) => {
    // "xzefro_sid" and " zefro_sid" are other names.
    const s = await new Session(env).open({ cookie: 'xzefro_sid=1; zefro_sid_old=2;uid=3' });
    await s.page.click('#give');
    let logins = await s.calls('popLoginDialog');
    assert.strictEqual(logins.length, 1);
    assert.match(logins[0][1], /^_PanelApiCallback_\._popLoginDialog_\d+$/);
    assert.strictEqual(s.count('/pay/aliqrcode'), 0);

    // Cancelled: nothing happens.
    await s.page.evaluate((p) => eval(p)(false), logins[0][1]);
    await s.page.waitForTimeout(300);
    assert.strictEqual(s.count('/pay/aliqrcode'), 0);
    assert.strictEqual(await s.vm('stateindex'), 1);

    // Signed in: the profile, then the order.
    await s.page.click('#give');
    logins = await s.calls('popLoginDialog');
    assert.strictEqual(logins.length, 2);
    // The host answers the waiting function, then tells every page.
    await s.page.evaluate((p) => {
        window.__cookie = 'zefro_sid=s9; uid=u9';
        eval(p)(true);
        window.userStateChanged(true, 's9');
    }, logins[1][1]);
    await s.waitState(2);
    await s.page.waitForTimeout(300);
    assert.strictEqual(s.count('/webapi/user/profile'), 1, 'one profile request for the sign-in');
    assert.strictEqual(s.count('/pay/aliqrcode'), 1);
    await s.close();
});

test('an order answered other than ok keeps state 1', async (env) => {
    const s = await new Session(env).open({
        route: {
            pattern: '**/pay/aliqrcode*',
            handler: (route) => route.fulfill({
                contentType: 'application/json',
                headers: { 'Access-Control-Allow-Origin': '*' },
                body: JSON.stringify({ result: 'busy' })
            })
        }
    });
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, CROWDED);
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.close();
});

test('a failed request shows the network text', async (env) => {
    const s = await new Session(env).open({
        route: { pattern: '**/pay/aliqrcode*', handler: (route) => route.abort('connectionrefused') }
    });
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, NETWORK);
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.close();
});

test('polling stops after <返回', async (env) => {
    const s = await new Session(env).open();
    // Before the first poll.
    await s.page.click('#give');
    await s.waitState(2);
    await s.page.click('#back2');
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.page.waitForTimeout(1000);
    assert.strictEqual(s.count('/pay/order_status'), 0);

    // After the first poll, from state 3.
    await s.page.click('#give');
    await s.waitState(2);
    await s.page.waitForFunction(() => performance.getEntriesByType('resource')
        .some((e) => e.name.indexOf('/pay/order_status') >= 0));
    await s.page.click('#webPay');
    await s.waitState(3);
    const error = await s.text('#errorText');
    await s.page.click('#back3');
    const polls = s.count('/pay/order_status');
    assert.strictEqual(await s.vm('stateindex'), 1);
    assert.strictEqual(error, '');
    await s.page.waitForTimeout(3500);
    assert.strictEqual(s.count('/pay/order_status'), polls);
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.close();
});

test('full flow: QR code, web payment, a higher level, the gift button', async (env) => {
    const s = await new Session(env).open();
    await s.typeAmount('20');
    await s.shot('state1');
    await s.page.click('#give');
    await s.waitState(2);
    const order = await s.vm('order_num');
    assert.match(order, /^DS\d+$/);
    assert.strictEqual(await s.text('#orderNum'), order);
    assert.strictEqual(await s.text('#orderMoney'), '20');
    assert.strictEqual(await s.page.getAttribute('#qrImage', 'src'),
        'http://127.0.0.1:' + env.runner.port + '/pay/qrcode.png?order_id=' + order);
    await s.page.waitForFunction(() => document.getElementById('qrImage').naturalWidth === 184);
    await s.shot('state2');

    await s.page.click('#webPay');
    await s.waitState(3);
    const links = await s.calls('openLink');
    assert.deepStrictEqual(links, [['openLink',
        'http://127.0.0.1:' + env.runner.port + '/pay/alipay?order_id=' + order, true, undefined, undefined, undefined]]);
    await s.shot('state3');

    await s.waitState(5);
    assert.strictEqual(await s.page.isVisible('#giftUpgrade'), true);
    assert.strictEqual(await s.page.isVisible('#giftMedal'), false);
    assert.strictEqual(await s.text('#giftLevel'), '白银会员');
    assert.strictEqual(await s.text('#giftMonths'), '3');
    assert.strictEqual(await s.text('#giftUser'), '访客');
    assert.strictEqual(await s.vm('defaultClassName'), 'iconvip_0');
    assert.strictEqual(await s.vm('newClassName'), 'iconvip_2');
    await s.shot('state5-upgrade');

    assert.strictEqual(await s.text('#giveButton'), '领取');
    assert.match(await s.page.getAttribute('#giveButton', 'class'), /btn_green/);
    await s.page.click('#giveButton');
    assert.deepStrictEqual(await s.calls('openUserPanel'), [['openUserPanel', true, undefined, undefined, undefined, undefined]]);
    assert.strictEqual(await s.text('#giveButton'), '返回');
    assert.match(await s.page.getAttribute('#giveButton', 'class'), /btn_back/);
    await Promise.all([s.page.waitForEvent('load'), s.page.click('#giveButton')]);
    await s.page.waitForFunction(() => window.avalon && avalon.vmodels.mainPannel);
    assert.strictEqual(await s.vm('stateindex'), 1);

    // The records of the visit, with the host's details.
    const pattern = /^dm=\/zefro\/client\/app&action=donate&p0=12ab34cd00004e5f8a9b0123456789ef&p1=6\.0\.1&p2=42&p3=&p4=(show|clickdonate)&_t=\d+$/;
    const mine = env.runner.records.filter((r) => pattern.test(r));
    assert.ok(mine.some((r) => r.indexOf('p4=show') >= 0), 'show record');
    assert.ok(mine.some((r) => r.indexOf('p4=clickdonate') >= 0), 'clickdonate record');
    await s.close();
});

test('an equal level gives the medal only', async (env) => {
    // The previous test lifted the shared anonymous session to 20.
    const s = await new Session(env).open();
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.defaultMemberid === '20');
    await s.typeAmount('30');
    await s.page.click('#give');
    await s.waitState(5, 15000);
    assert.strictEqual(await s.vm('newMemberid'), '20');
    assert.strictEqual(await s.page.isVisible('#giftUpgrade'), false);
    assert.strictEqual(await s.page.isVisible('#giftMedal'), true);
    assert.match(await s.text('#giftMedal'), /特赠身份\s*勋章一枚。/);
    await s.shot('state5-medal');
    await s.close();
});

test('outside the host no bridge call breaks the page', async (env) => {
    const s = await new Session(env).open({ cookie: null });
    assert.strictEqual(await s.page.evaluate(() => require('panelApi').getNimboUserInfoCookie()), '');
    assert.strictEqual(await s.page.evaluate(() => require('panelApi').toBase64('x')), '');
    await s.page.click('#give');
    await s.page.waitForTimeout(300);
    assert.strictEqual(await s.vm('stateindex'), 1);
    assert.strictEqual(s.count('/pay/aliqrcode'), 0);
    // Opened on its own, the page takes its services from its query.
    assert.ok(s.count('127.0.0.1:' + env.runner.port + '//zefrov6internet/infos.ads?') >= 1, 'the query\'s statistics host');
    await s.close();
});

test('requests through a bridge: callback, _t, cookie, envelope', async (env) => {
    const s = await new Session(env).open({
        init: () => {
            window.__requests = [];
            window.__answer = { result: 'ok', data: { img: 'http://x/q.png', order_num: 'B1' } };
            window.__errorCode = 'SUCCESS';
            const install = () => {
                window.external.httpGet = function (request) {
                    window.__requests.push(JSON.parse(JSON.stringify(request)));
                    if (window.__refuse) {
                        return { error_code: 'INVALID_PARAM_VALUE' };
                    }
                    const answer = request.url.indexOf('order_status') >= 0 ? { result: 'ok', data: { status: 'wait' } }
                        : window.__answer;
                    setTimeout(() => window[request.callback]({
                        error_code: window.__errorCode,
                        params: { data: JSON.stringify(answer) }
                    }), 10);
                    return {};
                };
                window.external.httpPost = window.external.httpGet;
            };
            install();
        }
    });
    const sent = await s.page.evaluate(() => window.__requests);
    assert.strictEqual(sent.length, 1, 'the profile at start');
    assert.match(sent[0].callback, /^fontCallback\d+$/);
    assert.match(sent[0].url, new RegExp('^http://127\\.0\\.0\\.1:' + env.runner.port +
        '/webapi/user/profile\\?v=1\\.1\\.0&_t=\\d+&$'));
    assert.deepStrictEqual(sent[0].cookie, { zefro_sid: 's1' });
    assert.strictEqual(sent[0].timeout, 5000);

    await s.typeAmount('9.9');
    await s.page.click('#give');
    await s.waitState(2);
    const order = (await s.page.evaluate(() => window.__requests)).filter((r) => r.url.indexOf('aliqrcode') >= 0);
    assert.strictEqual(order.length, 1);
    assert.match(order[0].url, /\/pay\/aliqrcode\?type=200001&count=9\.9&csource=donate&_t=\d+&$/);
    assert.notStrictEqual(order[0].callback, sent[0].callback);
    assert.strictEqual(await s.vm('order_num'), 'B1');
    assert.strictEqual(await s.page.evaluate((name) => typeof window[name], order[0].callback), 'undefined');

    // A query already in the URL, a POST and the unused actions.
    const built = await s.page.evaluate(() => {
        const data = require('dataServices');
        return [
            data.buildRequest('dashang', 'select', { url: 'http://h/:_method_?a=1', data: { order_id: 'X' } }).url,
            data.buildRequest('dashang', 'select', { url: 'http://h/:_method_?', data: { order_id: 'X' } }).url,
            data.buildRequest('user', 'sign', {}).url,
            data.buildRequest('user', 'getMyoffersList', {}).url,
            data.buildRequest('user', 'queryTasks', {}).url
        ];
    });
    assert.deepStrictEqual(built, [
        'http://h/pay/order_status?a=1&order_id=X&',
        'http://h/pay/order_status?order_id=X&',
        'http://127.0.0.1:' + env.runner.port + '/sign',
        'http://127.0.0.1:' + env.runner.port + '/offer99/task/middle',
        'http://127.0.0.1:' + env.runner.port + '/dashboard/get_task_list?v=1.1.0&'
    ]);

    // Another error code rejects; a refused request too.
    await s.page.click('#back2');
    await s.page.evaluate(() => {
        window.__errorCode = 'NETWORK_TIMEOUT';
    });
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, NETWORK);
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.set('errorText', '');
    await s.page.evaluate(() => {
        window.__errorCode = 'SUCCESS';
        window.__refuse = true;
    });
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, NETWORK);
    assert.strictEqual(await s.vm('stateindex'), 1);
    assert.strictEqual(await s.page.evaluate(() => Object.keys(window).filter((k) => /^fontCallback/.test(k)).length), 0);
    await s.close();
});

test('style: colours, sizes and sprite offsets', async (env) => {
    const s = await new Session(env).open();
    const style = (selector, props) => s.page.evaluate(([sel, ps]) => {
        const cs = getComputedStyle(document.querySelector(sel));
        const out = {};
        ps.forEach((p) => { out[p] = cs[p]; });
        return out;
    }, [selector, props]);
    assert.deepStrictEqual(await style('body', ['backgroundColor', 'color', 'fontSize', 'lineHeight']),
        { backgroundColor: 'rgb(248, 247, 247)', color: 'rgb(102, 102, 102)', fontSize: '12px', lineHeight: '20px' });
    assert.deepStrictEqual(await style('.pannel', ['width']), { width: '240px' });
    assert.deepStrictEqual(await style('.state1 .title', ['color']), { color: 'rgb(67, 134, 231)' });
    assert.deepStrictEqual(await style('#give', ['backgroundColor', 'height', 'borderTopLeftRadius']),
        { backgroundColor: 'rgb(236, 131, 46)', height: '30px', borderTopLeftRadius: '3px' });
    assert.deepStrictEqual(await style('#webPay', ['backgroundColor']), { backgroundColor: 'rgb(255, 79, 44)' });
    assert.deepStrictEqual(await style('#giveButton', ['backgroundColor']), { backgroundColor: 'rgb(92, 179, 77)' });
    assert.deepStrictEqual(await style('#money', ['color', 'fontSize', 'textAlign', 'fontFamily']),
        { color: 'rgb(240, 83, 11)', fontSize: '18px', textAlign: 'right', fontFamily: 'Arial, sans-serif' });
    assert.deepStrictEqual(await style('.state2 .money', ['color']), { color: 'rgb(241, 98, 40)' });
    assert.deepStrictEqual(await style('.state2 .box', ['borderTopColor', 'borderTopWidth', 'backgroundColor']),
        { borderTopColor: 'rgb(216, 217, 219)', borderTopWidth: '1px', backgroundColor: 'rgb(255, 255, 255)' });
    assert.deepStrictEqual(await style('.alipay', ['color', 'fontSize']), { color: 'rgb(255, 0, 0)', fontSize: '12px' });
    const sprites = [
        ['.icon_heart', '150px', '130px', '0px 0px'],
        ['.state5 .icon_medal', '170px', '130px', '-180px 0px'],
        ['.icon_webpay', '70px', '70px', '-430px 0px'],
        ['.icon_v', '20px', '20px', '-250px -160px'],
        ['.member_frame', '160px', '80px', '53px -230px']
    ];
    for (const [sel, width, height, position] of sprites) {
        const got = await style(sel, ['width', 'height', 'backgroundPosition', 'backgroundImage']);
        assert.strictEqual(got.width, width, sel);
        assert.strictEqual(got.height, height, sel);
        assert.strictEqual(got.backgroundPosition, position, sel);
        assert.match(got.backgroundImage, /css\/img\/ui_reward\.png/, sel);
    }
    for (let level = 0; level < 4; level++) {
        const position = await s.page.evaluate((l) => {
            const el = document.createElement('span');
            el.className = 'vipicon iconvip_' + l;
            document.body.appendChild(el);
            const cs = getComputedStyle(el);
            return [cs.width, cs.backgroundPosition];
        }, level);
        assert.deepStrictEqual(position, ['48px', (level === 0 ? '0px' : -60 * level + 'px') + ' -160px']);
    }
    // Grey while drawing; the white back button.
    await s.page.click('#changeMoney');
    assert.deepStrictEqual(await style('#give', ['backgroundColor']), { backgroundColor: 'rgb(204, 204, 204)' });
    await s.set('subGiveClass', 'btn_back');
    await s.page.waitForTimeout(50);
    assert.deepStrictEqual(await style('#giveButton', ['backgroundColor', 'borderTopColor']),
        { backgroundColor: 'rgb(255, 255, 255)', borderTopColor: 'rgb(221, 221, 221)' });
    await s.page.waitForTimeout(1200);
    await s.close();
});

test('the amount shown is the amount ordered, with the order answer late', async (env) => {
    let orders = 0;
    const s = await new Session(env).open({
        route: {
            pattern: '**/pay/aliqrcode*',
            handler: async (route) => {
                await new Promise((r) => setTimeout(r, 400));
                // The first order finds the server crowded.
                if (++orders === 1) {
                    await route.fulfill(json({ result: 'busy' }));
                } else {
                    await route.continue();
                }
            }
        }
    });
    const draws = async () => s.page.evaluate(() => window.__draws);
    await countDraws(s);

    for (const answer of ['busy', 'ok']) {
        await s.typeAmount('7');
        await s.page.click('#give');
        // While the order is on its way, another amount and typing do nothing.
        await s.page.click('#changeMoney');
        await s.page.focus('#money');
        await s.page.keyboard.type('9');
        await s.page.press('#money', 'Tab');
        if (answer === 'busy') {
            await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, CROWDED);
        } else {
            await s.waitState(2);
        }
        assert.strictEqual(await draws(), 0, 'draws during the order');
        assert.strictEqual(await s.page.inputValue('#money'), '7');
    }
    // Long enough for a draw to have ended.
    await s.page.waitForTimeout(1200);
    assert.deepStrictEqual(s.orders().map(countOf), ['7', '7']);
    assert.strictEqual(await s.text('#orderMoney'), '7');
    await s.page.click('#webPay');
    await s.waitState(3);
    assert.strictEqual(await s.text('#webOrderMoney'), '7');
    await s.close();
});

const quickRows = [
    // typed, the count sent and shown
    ['20', '20'],
    ['12.345', '12.34'],
    ['1000000', '999999']
];

test('a click at once after typing orders the typed amount', async (env) => {
    const s = await new Session(env).open();
    const setMoney = async (value) => {
        await s.set('money', value);
        await s.page.waitForFunction((v) => document.getElementById('money').value === v, value);
    };
    for (const [typed, amount] of quickRows) {
        for (const how of ['one task', 'playwright']) {
            const what = typed + ' by ' + how;
            await setMoney('13.3');
            const before = s.orders().length;
            if (how === 'one task') {
                assert.strictEqual(await s.typeAndClick(typed, '#give'), typed, 'typed');
            } else {
                // An update avalon still has pending from the amount set
                // above moves the caret once the field has the focus, which
                // would undo the selection fill makes.
                await s.page.focus('#money');
                await s.page.waitForTimeout(60);
                await s.page.fill('#money', typed);
                assert.strictEqual(await s.page.inputValue('#money'), typed, 'typed');
                await s.page.click('#give', { delay: 0 });
            }
            await s.waitState(2);
            assert.deepStrictEqual(s.orders().slice(before).map(countOf), [amount], 'count sent for ' + what);
            assert.strictEqual(await s.text('#orderMoney'), amount, 'amount shown for ' + what);
            await s.page.click('#back2');
        }
    }
    // Too little: no order; the field cleared and the tip shown.
    for (const typed of ['0.5', 'abc']) {
        await setMoney('13.3');
        const before = s.orders().length;
        assert.strictEqual(await s.typeAndClick(typed, '#give'), typed, 'typed');
        await s.page.waitForTimeout(300);
        assert.strictEqual(s.orders().length, before, 'no order for ' + typed);
        assert.strictEqual(await s.vm('stateindex'), 1);
        assert.strictEqual(await s.page.inputValue('#money'), '');
        assert.strictEqual(await s.text('#moneyTip'), TOO_LITTLE);
    }
    await s.close();
});

test('an order number cannot make a poll run script', async (env) => {
    const s = await new Session(env).open({
        route: [
            {
                pattern: '**/pay/aliqrcode*',
                handler: (route) => route.fulfill(json({ result: 'ok', data: { img: '', order_num: 'x&callback=?' } }))
            },
            {
                pattern: '**/pay/order_status*',
                handler: (route) => route.fulfill({
                    contentType: 'application/javascript',
                    headers: { 'Access-Control-Allow-Origin': '*' },
                    body: 'window.__ran = true; ' + (route.request().url().match(/callback=([\w$]+)/) || [0, 'void'])[1] +
                        '({"result":"ok","data":{"status":"wait"}});'
                })
            }
        ]
    });
    await s.page.click('#give');
    await s.waitState(2);
    await s.page.waitForFunction(() => performance.getEntriesByType('resource')
        .some((e) => e.name.indexOf('/pay/order_status') >= 0));
    await s.page.waitForTimeout(300);
    assert.strictEqual(await s.page.evaluate(() => window.__ran), undefined, 'the answer ran as script');
    const polls = s.requests.filter((u) => u.indexOf('/pay/order_status') >= 0);
    // As given, and the answer that is no JSON ends the polling.
    assert.match(polls[0], /\/pay\/order_status\?order_id=x&callback=\?&_t=\d+&$/);
    await s.page.waitForTimeout(2000);
    assert.strictEqual(s.requests.filter((u) => u.indexOf('/pay/order_status') >= 0).length, 1);
    await s.close();
});

// A bridge that performs the data requests, with a profile for each session.
function accountsHost() {
    window.__profiles = {
        s1: ['甲', 40, '白金会员'],
        s2: ['乙', 10, '注册用户'],
        s3: ['丙', 14, '青铜会员'],
        slow: ['慢', 40, '白金会员']
    };
    window.__requests = [];
    window.external.httpGet = function (request) {
        const sid = request.cookie.zefro_sid;
        window.__requests.push({ url: request.url, sid: sid });
        let answer;
        let delay = 10;
        if (request.url.indexOf('/webapi/user/profile') >= 0) {
            const p = window.__profiles[sid];
            answer = { result: 'ok', data: { nickname: p[0], vip: { name: p[2], memberid: p[1] } } };
            delay = sid === 'slow' ? 400 : 10;
        } else if (request.url.indexOf('/pay/aliqrcode') >= 0) {
            answer = { result: 'ok', data: { img: '', order_num: 'A1' } };
        } else {
            answer = { result: 'ok', data: { status: 'finish', memberid: 20, month: 3 } };
        }
        setTimeout(() => window[request.callback]({ error_code: 'SUCCESS', params: { data: JSON.stringify(answer) } }),
            delay);
        return {};
    };
}

test('another account: sign-out and a new session load its own profile', async (env) => {
    const s = await new Session(env).open({ init: accountsHost });
    const profile = () => s.page.evaluate(() => {
        const vm = avalon.vmodels.mainPannel;
        return [vm.userName, vm.defaultMemberid, vm.defaultClassName, vm.defaultName];
    });
    const profileRequests = () => s.page.evaluate(() => window.__requests
        .filter((r) => r.url.indexOf('/webapi/user/profile') >= 0).map((r) => r.sid));
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === '甲');
    assert.deepStrictEqual(await profile(), ['甲', '40', 'iconvip_3', '白金会员']);

    await s.page.evaluate(() => {
        window.__cookie = 'uid=u1';
        window.userStateChanged(false, '');
    });
    await s.page.waitForTimeout(100);
    assert.deepStrictEqual(await profile(), ['', '10', 'iconvip_0', '注册用户'], 'after sign-out');

    await s.page.evaluate(() => {
        window.__cookie = 'zefro_sid=s2; uid=u2';
        window.userStateChanged(true, 's2');
    });
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === '乙');
    assert.deepStrictEqual(await profile(), ['乙', '10', 'iconvip_0', '注册用户']);

    // A new session without a sign-out; the late answer for the session
    // left behind is dropped, and the same session again asks nothing.
    await s.page.evaluate(() => {
        window.__cookie = 'zefro_sid=slow';
        window.userStateChanged(true, 'slow');
        window.__cookie = 'zefro_sid=s3';
        window.userStateChanged(true, 's3');
        window.userStateChanged(true, 's3');
    });
    await s.page.waitForTimeout(700);
    assert.deepStrictEqual(await profile(), ['丙', '14', 'iconvip_1', '青铜会员'], 'after the session change');
    assert.deepStrictEqual(await profileRequests(), ['s1', 's2', 'slow', 's3']);

    // The gift names this account and compares with its level.
    await s.page.click('#give');
    await s.waitState(5);
    assert.strictEqual(await s.text('#giftUser'), '丙');
    assert.strictEqual(await s.page.isVisible('#giftUpgrade'), true);
    assert.deepStrictEqual(await profileRequests(), ['s1', 's2', 'slow', 's3']);
    await s.close();
});

test('a membership service over HTTPS: web payment and QR picture over HTTPS too', async (env) => {
    // The service's answers stood in for; its real pages stay on http.
    const host = '127.0.0.1:' + env.runner.port;
    const plain = [];
    const s = await new Session(env).open({
        services: { hostmember: host, hoststats: host, memberscheme: 'https' },
        route: [
            {
                pattern: /^https:\/\/127\.0\.0\.1:\d+\//,
                handler: (route) => {
                    const url = new URL(route.request().url());
                    if (url.pathname === '/webapi/user/profile') {
                        return route.fulfill(json({ result: 'ok', data: { nickname: 'n', vip: { name: '注册用户', memberid: 10 } } }));
                    }
                    if (url.pathname === '/pay/aliqrcode') {
                        // An answer that names its picture with plain http.
                        return route.fulfill(json({ result: 'ok', data: { img: 'HTTP://' + host + '/pay/qrcode.png?order_id=H1', order_num: 'H1' } }));
                    }
                    if (url.pathname === '/pay/order_status') {
                        return route.fulfill(json({ result: 'ok', data: { status: 'wait' } }));
                    }
                    if (url.pathname === '/pay/qrcode.png') {
                        return route.fulfill({ contentType: 'image/png', body: fs.readFileSync(path.join(pageDir, 'css/img/qrcode.png')) });
                    }
                    return route.fulfill({ status: 404 });
                }
            },
            {
                pattern: /^http:\/\/127\.0\.0\.1:\d+\/(pay|webapi)\//,
                handler: (route) => {
                    plain.push(route.request().url());
                    return route.abort('connectionrefused');
                }
            }
        ]
    });
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
    await s.page.click('#give');
    await s.waitState(2);
    assert.strictEqual(await s.page.getAttribute('#qrImage', 'src'), 'https://' + host + '/pay/qrcode.png?order_id=H1');
    await s.page.waitForFunction(() => document.getElementById('qrImage').naturalWidth === 186);
    await s.page.click('#webPay');
    await s.waitState(3);
    assert.deepStrictEqual((await s.calls('openLink')).map((c) => c.slice(1, 3)),
        [['https://' + host + '/pay/alipay?order_id=H1', true]]);
    assert.deepStrictEqual(plain, [], 'plain-HTTP requests to the membership service');
    await s.close();
});

test('an ok order without a number is a crowded server', async (env) => {
    const s = await new Session(env).open({
        route: { pattern: '**/pay/aliqrcode*', handler: (route) => route.fulfill(json({ result: 'ok', data: { img: 'http://127.0.0.1:1/q.png' } })) }
    });
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, CROWDED);
    assert.strictEqual(await s.vm('stateindex'), 1);
    await s.page.waitForTimeout(1000);
    assert.strictEqual(s.count('/pay/order_status'), 0);
    await s.close();
});

test('an unknown level in the finish answer gives no upgrade', async (env) => {
    const s = await new Session(env).open({
        route: [
            {
                pattern: '**/webapi/user/profile*',
                handler: (route) => route.fulfill(json({ result: 'ok', data: { nickname: 'n', vip: { name: '注册用户', memberid: 10 } } }))
            },
            {
                pattern: '**/pay/order_status*',
                handler: (route) => route.fulfill(json({ result: 'ok', data: { status: 'finish', memberid: 99, month: 3 } }))
            }
        ]
    });
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
    await s.page.click('#give');
    await s.waitState(5);
    assert.strictEqual(await s.page.isVisible('#giftUpgrade'), false);
    assert.strictEqual(await s.page.isVisible('#giftMedal'), true);
    await s.close();
});

test('inside the host the query names no service', async (env) => {
    const foreign = await startRecorder();
    const query = '?hostmember=' + foreign.host + '&hoststats=' + foreign.host + '&memberscheme=http';
    try {
        // No window.donateServices: the built-in local service, which is
        // stood in for here so that nothing reaches a fixed port.
        const builtIn = [];
        let s = await new Session(env).open({
            services: null,
            query,
            route: {
                pattern: /^https?:\/\/127\.0\.0\.1:9705\//,
                handler: (route) => {
                    const url = route.request().url();
                    builtIn.push(url);
                    if (url.indexOf('/webapi/user/profile') >= 0) {
                        return route.fulfill(json({ result: 'ok', data: { nickname: 'n', vip: { name: '注册用户', memberid: 10 } } }));
                    }
                    if (url.indexOf('/pay/aliqrcode') >= 0) {
                        return route.fulfill(json({ result: 'ok', data: { img: '', order_num: 'L1' } }));
                    }
                    if (url.indexOf('/pay/order_status') >= 0) {
                        return route.fulfill(json({ result: 'ok', data: { status: 'wait' } }));
                    }
                    return route.fulfill({ status: 204 });
                }
            }
        });
        await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
        await s.page.click('#give');
        await s.waitState(2);
        await s.page.waitForFunction(() => performance.getEntriesByType('resource')
            .some((e) => e.name.indexOf('/pay/order_status') >= 0));
        await s.page.click('#webPay');
        await s.waitState(3);
        await s.page.waitForTimeout(200);
        assert.deepStrictEqual(s.requests.filter((u) => new URL(u).host === foreign.host), [], 'requests to the query\'s host');
        assert.deepStrictEqual(foreign.hits, []);
        for (const path of ['/webapi/user/profile?', '/pay/aliqrcode?', '/pay/order_status?', '//zefrov6internet/infos.ads?']) {
            assert.ok(builtIn.some((u) => u.startsWith('http://127.0.0.1:9705' + path)), 'built-in ' + path);
        }
        assert.deepStrictEqual((await s.calls('openLink')).map((c) => c[1]), ['http://127.0.0.1:9705/pay/alipay?order_id=L1']);
        await s.close();

        // The host's own addresses win over the query.
        s = await new Session(env).open({ query });
        await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === '访客');
        await s.page.click('#give');
        await s.waitState(2);
        assert.strictEqual(s.count('127.0.0.1:' + env.runner.port + '/pay/aliqrcode'), 1);
        assert.ok(s.count('127.0.0.1:' + env.runner.port + '//zefrov6internet/infos.ads') >= 1);
        assert.deepStrictEqual(foreign.hits, []);
        await s.close();
    } finally {
        foreign.server.close();
    }
});

// --- accessibility ----------------------------------------------------------

// Rules that the page's fixed design breaks, by axe rule id, each with the
// only findings it may have.
//   color-contrast: the colours the design fixes fall short of 4.5:1 for
//   their text sizes: the headings' blue on the page and on the boxes, the
//   amount field's orange, the highlighted amounts' orange, the red of
//   "手机支付宝", and white on the green, orange, red-orange and grey
//   buttons (and their hover colours, where the pointer rests). Any other
//   pair of colours is a finding.
const KNOWN = {
    'color-contrast': new Set([
        '#4386e7 on #f8f7f7', '#4386e7 on #ffffff',
        '#f0530b on #ffffff',
        '#f16228 on #ffffff',
        '#ff0000 on #ffffff',
        '#ffffff on #5cb34d', '#ffffff on #6bc15a',
        '#ffffff on #ec832e', '#ffffff on #f0974f',
        '#ffffff on #ff4f2c', '#ffffff on #fd662b',
        '#ffffff on #cccccc'
    ])
};

function contrastPair(node) {
    const data = node.any.concat(node.all, node.none).map((c) => c.data).find((d) => d && d.fgColor);
    return data ? data.fgColor + ' on ' + data.bgColor : 'colours unknown';
}

// Every rule of axe-core at zero findings, except the known ones above.
async function checkAxe(s, what) {
    const result = await new AxeBuilder({ page: s.page }).analyze();
    const findings = [];
    for (const violation of result.violations) {
        for (const node of violation.nodes) {
            const known = KNOWN[violation.id];
            if (!known || !known.has(contrastPair(node))) {
                findings.push(violation.id + ' at ' + node.target.join(' ') +
                    (violation.id === 'color-contrast' ? ' (' + contrastPair(node) + ')' : ''));
            }
        }
    }
    assert.deepStrictEqual(findings, [], 'axe findings in ' + what);
    return result;
}

// A profile and a payment answer of the test's own, so that the gift does
// not depend on what earlier tests paid into the shared session. The order
// stays unpaid until pay() is called.
function giftRoutes(profileLevel, giftLevel, firstOrder) {
    const state = { paid: false };
    state.pay = () => {
        state.paid = true;
    };
    state.routes = [
        {
            pattern: '**/webapi/user/profile*',
            handler: (route) => route.fulfill(json({ result: 'ok', data: { nickname: 'n', vip: { name: '注册用户', memberid: profileLevel } } }))
        },
        {
            pattern: '**/pay/order_status*',
            handler: (route) => route.fulfill(json({ result: 'ok', data: state.paid
                ? { status: 'finish', memberid: giftLevel, month: 3 } : { status: 'wait' } }))
        },
        {
            pattern: '**/pay/aliqrcode*',
            handler: (route) => (firstOrder && firstOrder(route)) || route.continue()
        }
    ];
    return state;
}

// The heading of a state, or what else has the focus.
const FOCUSED = `(() => {
    const e = document.activeElement;
    return e === document.body ? 'body' : e.tagName.toLowerCase() + ' ' + e.textContent.replace(/\\u200b/g, '').trim();
})()`;

function focused(s) {
    return s.page.evaluate(FOCUSED);
}

// The focus moves once the new state has rendered, which may be a task
// after the click: wait for it, then say what has it if it never came.
async function expectFocus(s, want) {
    await s.page.waitForFunction(`${FOCUSED} === ${JSON.stringify(want)}`, null, { timeout: 5000 }).catch(() => {});
    assert.strictEqual(await focused(s), want);
}

test('accessibility: the language, live tip and error lines, the QR picture\'s text', async (env) => {
    const s = await new Session(env).open();
    assert.strictEqual(await s.page.getAttribute('html', 'lang'), 'zh-CN');
    assert.strictEqual(await s.page.getAttribute('#moneyTip', 'aria-live'), 'polite');
    assert.strictEqual(await s.page.getAttribute('#errorText', 'aria-live'), 'assertive');
    assert.strictEqual(await s.page.getAttribute('#qrImage', 'alt'), '支付宝扫码支付');
    // The grey buttons of a draw say that they do nothing.
    assert.strictEqual(await s.page.getAttribute('#give', 'aria-disabled'), null);
    await s.page.click('#changeMoney');
    assert.strictEqual(await s.page.getAttribute('#give', 'aria-disabled'), 'true');
    assert.strictEqual(await s.page.getAttribute('#changeMoney', 'aria-disabled'), 'true');
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.giveClass === 'btn_orange');
    assert.strictEqual(await s.page.getAttribute('#give', 'aria-disabled'), null);
    await s.close();
});

test('the focus goes to the heading of each new state', async (env) => {
    const gift = giftRoutes(10, 20);
    const s = await new Session(env).open({ route: gift.routes });
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
    // By the keyboard.
    await s.page.focus('#give');
    await s.page.keyboard.press('Enter');
    await s.waitState(2);
    await expectFocus(s, 'h2 扫码支付');
    await s.page.click('#back2');
    await expectFocus(s, 'h2 觉得Zefro不错，打赏支持一下~');
    // By the mouse, and by the payment that the polling finds.
    await s.page.click('#give');
    await s.waitState(2);
    await expectFocus(s, 'h2 扫码支付');
    await s.page.click('#webPay');
    assert.strictEqual(await s.vm('stateindex'), 3);
    await expectFocus(s, 'h2 网页支付');
    gift.pay();
    await s.waitState(5);
    await expectFocus(s, 'h2 您的认可是我们的动力!');
    // The headings take the focus without a ring.
    assert.strictEqual(await s.page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'none');
    await s.close();
});

test('axe-core on every state', async (env) => {
    let orders = 0;
    const gift = giftRoutes(10, 20, (route) => ++orders === 1 && route.abort('connectionrefused'));
    const s = await new Session(env).open({ route: gift.routes });
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
    await checkAxe(s, 'state 1');
    await s.page.click('#changeMoney');
    await checkAxe(s, 'state 1 drawing');
    await s.page.waitForFunction(() => avalon.vmodels.mainPannel.giveClass === 'btn_orange');
    await s.typeAmount('0.5');
    await checkAxe(s, 'state 1 with too little');
    await s.typeAmount('20');
    await s.page.click('#give');
    await s.page.waitForFunction((t) => document.getElementById('errorText').textContent === t, NETWORK);
    await checkAxe(s, 'state 1 with the network error');

    await s.page.click('#give');
    await s.waitState(2);
    await s.page.waitForFunction(() => document.getElementById('qrImage').naturalWidth === 184);
    const qr = await checkAxe(s, 'state 2');
    // The picture was looked at, with its text.
    assert.ok(qr.passes.some((r) => r.id === 'image-alt' && r.nodes.some((n) => n.target.join(' ') === '#qrImage')), 'image-alt on #qrImage');
    await s.page.click('#webPay');
    await s.waitState(3);
    await checkAxe(s, 'state 3');
    gift.pay();
    await s.waitState(5);
    assert.strictEqual(await s.page.isVisible('#giftUpgrade'), true);
    await checkAxe(s, 'state 5 with the member gift');
    await s.page.click('#giveButton');
    await checkAxe(s, 'state 5 with the back button');
    await s.close();

    const medalGift = giftRoutes(20, 20);
    medalGift.pay();
    const medal = await new Session(env).open({ route: medalGift.routes });
    await medal.page.waitForFunction(() => avalon.vmodels.mainPannel.userName === 'n');
    await medal.page.click('#give');
    await medal.waitState(5);
    assert.strictEqual(await medal.page.isVisible('#giftMedal'), true);
    await checkAxe(medal, 'state 5 with the medal');
    await medal.close();
});

// --- running ----------------------------------------------------------------

(async () => {
    const runner = await startRunner();
    const pageServer = await startPageServer();
    const browser = await chromium.launch({ executablePath: browserPath, args: ['--no-sandbox'] });
    const env = { runner, browser, pageBase: 'http://127.0.0.1:' + pageServer.address().port };
    let failed = 0;
    const chosen = tests.filter((t) => t.name.indexOf(only) >= 0);
    for (const t of chosen) {
        try {
            await t.body(env);
            console.log('PASS   : ' + t.name);
        } catch (e) {
            failed++;
            console.log('FAIL!  : ' + t.name + '\n' + (e && e.stack ? e.stack : e));
        }
        // A failed test leaves its page open; it must not go on polling
        // and paying into the shared session.
        for (const context of browser.contexts()) {
            await context.close();
        }
    }
    await browser.close();
    pageServer.close();
    runner.child.stdin.end();
    console.log('Totals: ' + (chosen.length - failed) + ' passed, ' + failed + ' failed');
    process.exit(failed ? 1 : 0);
})().catch((e) => {
    console.error(e);
    process.exit(2);
});

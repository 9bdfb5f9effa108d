// Failing fixtures for the drift checks: each takes docs/bridge.md and
// docs/external.d.ts (or the page kit) as they are, makes one change that
// a check must report, and expects that check to fail with its report.
// The unchanged files must pass, so a fixture fails for its own change.
//   - bridgereference --check: one fixture per report it can make about
//     the two files;
//   - typecheck.js: one per report about the declarations' types, the
//     samples and the bridge stand-in, run on a copy of the sources.
//
// node driftfixtures.js --source REPO --work DIR --bridgereference PROGRAM

'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

function option(name) {
    const at = process.argv.indexOf(name);
    if (at < 0 || at + 1 >= process.argv.length) {
        console.error('usage: node driftfixtures.js --source REPO --work DIR --bridgereference PROGRAM');
        process.exit(2);
    }
    return path.resolve(process.argv[at + 1]);
}

const source = option('--source');
const work = option('--work');
const bridgeReference = option('--bridgereference');

const failures = [];
let passed = 0;

function fail(message) {
    failures.push(message);
    console.error('FAIL ' + message);
}

// text.replace that insists the change applies.
function change(text, from, to) {
    const changed = text.replace(from, to);
    if (changed === text)
        throw new Error('the fixture no longer applies: ' + from);
    return changed;
}

const markdown = fs.readFileSync(path.join(source, 'docs', 'bridge.md'), 'utf8');
const declarations = fs.readFileSync(path.join(source, 'docs', 'external.d.ts'), 'utf8');

// ---- bridgereference --check ------------------------------------------

const referenceFixtures = [
    {
        name: 'a declaration the bridge does not have',
        dts: (t) => change(t, '    deleteLater(): void;\n', '    deleteLater(): void;\n    notOnTheBridge(url: string): void;\n'),
        reads: 'notOnTheBridge/1 is declared but the bridge has no such entry',
    },
    {
        name: 'an entry of the bridge not declared',
        dts: (t) => change(t, /\n\s*\/\*\* Shows the donate panel[^\n]*\n\s*donateMoney\(\): void;/, ''),
        reads: 'donateMoney() (0 arguments) is not declared in External',
    },
    {
        name: 'an overload not declared',
        dts: (t) => change(t, /\n\s*\/\*\* Sends a POST with extra request headers\. \*\/\n[^\n]*\n/, '\n'),
        reads: 'httpPost(QVariantMap params, QVariantMap header) (2 arguments) is not declared in External',
    },
    {
        name: 'a signal declared as a method',
        dts: (t) => change(t, 'readonly reloadView: Tellbox.Signal<[]>;', 'reloadView(): void;'),
        reads: 'reloadView() is a signal of the bridge, declared as a method',
    },
    {
        name: 'a method declared as a signal',
        dts: (t) => change(t, '    donateMoney(): void;', '    readonly donateMoney: Tellbox.Signal<[]>;'),
        reads: 'donateMoney() is a method of the bridge, declared as a signal',
    },
    {
        name: 'a writable property declared read-only',
        dts: (t) => change(t, '    objectName: string;', '    readonly objectName: string;'),
        reads: 'objectName is a property of the bridge, declared as a readonly',
    },
    {
        name: 'a signal that a page could replace',
        dts: (t) => change(t, 'readonly reloadUrl:', 'reloadUrl:'),
        reads: 'the signal reloadUrl is readonly',
    },
    {
        name: 'an entry declared twice',
        dts: (t) => change(t, '    donateMoney(): void;', '    donateMoney(): void;\n    donateMoney(): void;'),
        reads: 'donateMoney/0 is declared twice',
    },
    {
        name: 'an optional argument instead of overloads',
        dts: (t) => change(t, '    reload(url: Tellbox.WebUrl): void;', '    reload(url?: Tellbox.WebUrl): void;'),
        reads: 'declare overloads as the bridge has them',
    },
    {
        name: 'a rest argument instead of overloads',
        dts: (t) => change(t, '    toBase64(plainText: string): string;', '    toBase64(...plainText: string[]): string;'),
        reads: 'declare overloads as the bridge has them',
    },
    {
        name: 'a member the check cannot read',
        dts: (t) => change(t, '    deleteLater(): void;\n', '    deleteLater(): void;\n    [entry: string]: unknown;\n'),
        reads: 'cannot read the member',
    },
    {
        name: 'an escape hatch of any',
        dts: (t) => change(t, 'toBase64(plainText: string): string;', 'toBase64(plainText: any): string;'),
        reads: 'uses `any`',
    },
    {
        name: 'no interface External',
        dts: (t) => change(t, 'interface External {', 'interface Bridge {'),
        reads: 'no `interface External { ... }`',
    },
    {
        name: 'interface External declared twice',
        dts: (t) => t + '\ninterface External {\n    objectName: string;\n}\n',
        reads: 'declare `interface External` once',
    },
    {
        name: 'the declarations\' entry list out of step',
        dts: (t) => change(t, '//  14 slot      public    donateMoney()\n', ''),
        reads: 'external.d.ts: the entry list does not match the bridge',
    },
    {
        name: 'the declarations\' entry list missing',
        dts: (t) => change(t, /\/\/ bridge-entries:begin[^\n]*\n/, ''),
        reads: 'needs one generated block',
    },
    {
        name: 'the reference\'s entry table out of step',
        md: (t) => change(t, /\| 14 \| `donateMoney\(\)` [^\n]*\n/, ''),
        reads: 'bridge.md: the entry list does not match the bridge',
    },
    {
        name: 'the reference\'s entry table missing',
        md: (t) => change(t, '<!-- bridge-entries:end -->', ''),
        reads: 'needs one generated block',
    },
    {
        name: 'an entry without a heading',
        md: (t) => change(t, '#### `donateMoney()`', '#### Donating'),
        reads: 'bridge.md: no heading describes `donateMoney()`',
    },
    {
        name: 'a heading with the wrong number of arguments',
        md: (t) => change(t, '#### `uploadFile(url, callback)`', '#### `uploadFile(url)`'),
        reads: 'bridge.md: no heading describes `uploadFile(url, callback)`',
    },
];

function runReference(id, md, dts) {
    const dir = path.join(work, 'reference', id);
    fs.mkdirSync(dir, { recursive: true });
    const mdFile = path.join(dir, 'bridge.md');
    const dtsFile = path.join(dir, 'external.d.ts');
    fs.writeFileSync(mdFile, md);
    fs.writeFileSync(dtsFile, dts);
    return childProcess.spawnSync(bridgeReference, ['--check', mdFile, dtsFile], { encoding: 'utf8' });
}

function checkReference() {
    const control = runReference('unchanged', markdown, declarations);
    if (control.status !== 0) {
        fail('bridgereference --check fails on the files as they are:\n' + control.stderr);
        return;
    }
    referenceFixtures.forEach(function (fixture, n) {
        let md;
        let dts;
        try {
            md = fixture.md ? fixture.md(markdown) : markdown;
            dts = fixture.dts ? fixture.dts(declarations) : declarations;
        } catch (e) {
            fail(fixture.name + ': ' + e.message);
            return;
        }
        const run = runReference('fixture-' + (n + 1), md, dts);
        if (run.status === 0)
            fail('bridgereference --check passed ' + fixture.name);
        else if (run.stderr.indexOf(fixture.reads) < 0)
            fail('bridgereference --check on ' + fixture.name + ' should report "' + fixture.reads + '", it says:\n'
                 + run.stderr);
        else {
            ++passed;
            console.log('ok   fails on ' + fixture.name);
        }
    });
    const unreadable = childProcess.spawnSync(bridgeReference, ['--check', path.join(work, 'no-such.md'),
                                                                path.join(work, 'no-such.d.ts')], { encoding: 'utf8' });
    if (unreadable.status === 0 || unreadable.stderr.indexOf('cannot read') < 0)
        fail('bridgereference --check should report a file it cannot read: ' + unreadable.stderr);
    else {
        ++passed;
        console.log('ok   fails on a file it cannot read');
    }
}

// ---- typecheck.js -------------------------------------------------------

// A copy of what typecheck.js reads, with node_modules linked.
function sourceCopy(id) {
    const dir = path.join(work, 'typecheck', id);
    fs.rmSync(dir, { recursive: true, force: true });
    fs.mkdirSync(path.join(dir, 'tests'), { recursive: true });
    fs.cpSync(path.join(source, 'docs'), path.join(dir, 'docs'), { recursive: true });
    fs.cpSync(path.join(source, 'tests', 'docs'), path.join(dir, 'tests', 'docs'), { recursive: true });
    fs.mkdirSync(path.join(dir, 'host', 'services'), { recursive: true });
    fs.cpSync(path.join(source, 'host', 'services', 'pages'), path.join(dir, 'host', 'services', 'pages'),
              { recursive: true });
    fs.copyFileSync(path.join(source, 'package.json'), path.join(dir, 'package.json'));
    fs.symlinkSync(path.join(source, 'node_modules'), path.join(dir, 'node_modules'));
    return dir;
}

function editFile(dir, file, edit) {
    const name = path.join(dir, file);
    fs.writeFileSync(name, edit(fs.readFileSync(name, 'utf8')));
}

const typeFixtures = [
    {
        name: 'a declaration whose type the bridge does not convert to',
        file: 'docs/external.d.ts',
        edit: (t) => change(t, '    getDictNum(): string;', '    getDictNum(): number;'),
        reads: 'declared otherwise than the bridge has it: invokable getDictNum()',
    },
    {
        name: 'a wrong call the declarations accept',
        file: 'docs/external.d.ts',
        edit: (t) => change(t, '    type PreviewMode = "max" | (string & {});', '    type PreviewMode = unknown;'),
        reads: 'no error on line(s)',
    },
    {
        name: 'an error that reads otherwise than it should',
        file: 'docs/external.d.ts',
        edit: (t) => change(t, /Host\?: HostHeaderIsSetFromTheUrl;/, 'Host?: never;'),
        reads: 'the error should read "HostHeaderIsSetFromTheUrl"',
    },
    {
        name: 'an entry the sample does not use',
        file: 'tests/docs/sample-ok.ts',
        edit: (t) => change(t, '    bridge.getDictNum(),\n', ''),
        reads: 'sample-ok.ts does not use getDictNum',
    },
    {
        name: 'a reference example that does not type-check',
        file: 'docs/bridge.md',
        edit: (t) => change(t, "callback: 'onEcho',", "callback: onEcho,"),
        reads: 'docs/bridge.md example at line',
    },
    {
        name: 'a page kit example that does not type-check',
        file: 'docs/pagekit/README.md',
        edit: (t) => change(t, "tellbox.httpGet({ url: 'http://127.0.0.1:9701/echo?from=kit', timeout: 5000 })",
                            "tellbox.httpGet({ url: 'http://127.0.0.1:9701/echo?from=kit', timeout: 'soon' })"),
        reads: 'docs/pagekit/README.md example at line',
    },
    {
        name: 'a page kit type that lets a callback name through',
        file: 'docs/pagekit/tellbox.d.ts',
        edit: (t) => change(t, '        cookie?: Tellbox.CookieMap;\n    }', '        cookie?: Tellbox.CookieMap;\n        callback?: string;\n    }'),
        reads: 'pagekit-bad.ts, each wrong call expected',
    },
    {
        name: 'a demo page script that does not type-check',
        file: 'host/services/pages/client.js',
        edit: (t) => change(t, "demoSend('openUserPanel', [true]);", "window.external.openUserPanel();"),
        reads: "the demo pages' scripts",
    },
    {
        name: 'a stand-in without an entry of the bridge',
        file: 'docs/pagekit/external-mock.js',
        edit: (t) => change(t, "        donateMoney: function () { record('donateMoney', arguments); },\n", ''),
        reads: 'external-mock.js lacks entries of the bridge: donateMoney',
    },
    {
        name: 'a stand-in with an entry the bridge does not have',
        file: 'docs/pagekit/external-mock.js',
        edit: (t) => change(t, "        getDictNum: function () {", "        getDictNumber: function () { return ''; },\n        getDictNum: function () {"),
        reads: 'external-mock.js defines entries the bridge does not have: getDictNumber',
    },
];

function runTypecheck(dir) {
    return new Promise(function (resolve) {
        const run = childProcess.spawn(process.execPath,
                                       [path.join(dir, 'tests', 'docs', 'typecheck.js'), '--source', dir, '--work',
                                        path.join(dir, 'build'), '--bridgereference', bridgeReference]);
        let output = '';
        run.stdout.on('data', function (chunk) { output += chunk; });
        run.stderr.on('data', function (chunk) { output += chunk; });
        run.on('close', function (code) { resolve({ code: code, output: output }); });
    });
}

// One copy at a time: each run of typecheck.js starts a dozen compilers.
async function checkTypes() {
    const control = await runTypecheck(sourceCopy('unchanged'));
    const runs = [];
    for (let n = 0; n < typeFixtures.length; ++n) {
        const dir = sourceCopy('fixture-' + (n + 1));
        try {
            editFile(dir, typeFixtures[n].file, typeFixtures[n].edit);
        } catch (e) {
            runs.push({ code: -1, output: e.message });
            continue;
        }
        runs.push(await runTypecheck(dir));
    }
    if (control.code !== 0) {
        fail('typecheck.js fails on a copy of the sources as they are:\n' + control.output);
        return;
    }
    runs.forEach(function (run, n) {
        const fixture = typeFixtures[n];
        if (run.code === 0)
            fail('typecheck.js passed ' + fixture.name);
        else if (run.output.indexOf(fixture.reads) < 0)
            fail('typecheck.js on ' + fixture.name + ' should report "' + fixture.reads + '", it says:\n' + run.output);
        else {
            ++passed;
            console.log('ok   fails on ' + fixture.name);
        }
    });
}

async function main() {
    fs.rmSync(work, { recursive: true, force: true });
    fs.mkdirSync(work, { recursive: true });
    checkReference();
    await checkTypes();
}

main().then(function () {
    console.log(passed + ' passed, ' + failures.length + ' failed');
    process.exit(failures.length ? 1 : 0);
}, function (error) {
    console.error(error && error.stack ? error.stack : String(error));
    process.exit(1);
});

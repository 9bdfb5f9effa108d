// Runs `tsc --noEmit --strict` over docs/external.d.ts with the page
// scripts that use it, with the options of tests/docs/tsconfig.json:
//   - the sample that calls every entry, and a script written from the
//     bridge's meta-object that holds each entry to the types the bridge
//     converts to: no error;
//   - the sample of wrong calls: no error while each is marked with
//     @ts-expect-error, and with the marks taken out an error on each
//     marked line and nowhere else;
//   - each JavaScript example of docs/bridge.md, as a page would hold it:
//     no error;
//   - the page kit: tellbox.d.ts with the example page's script, the demo
//     services' page scripts and each JavaScript example of
//     docs/pagekit/README.md: no error; pagekit-bad.ts: no error while
//     each wrong call is marked with @ts-expect-error; and the
//     bridge stand-in external-mock.js defines exactly the entries of the
//     bridge.
//
// The options are those of the panes' engine: ES2015 and the DOM.
//
// node typecheck.js --source REPO --work DIR --bridgereference PROGRAM
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

function option(name) {
    const at = process.argv.indexOf(name);
    if (at < 0 || at + 1 >= process.argv.length) {
        console.error('usage: node typecheck.js --source REPO --work DIR --bridgereference PROGRAM');
        process.exit(2);
    }
    return path.resolve(process.argv[at + 1]);
}

const source = option('--source');
const work = option('--work');
const bridgeReference = option('--bridgereference');
const here = path.join(source, 'tests', 'docs');
const declarations = path.join(source, 'docs', 'external.d.ts');
const pageKit = path.join(source, 'docs', 'pagekit');
const kitDeclarations = path.join(pageKit, 'tellbox.d.ts');
const tsc = path.join(source, 'node_modules', 'typescript', 'bin', 'tsc');

const failures = [];

function fail(message) {
    failures.push(message);
    console.error('FAIL ' + message);
}

function pinnedVersion() {
    const manifest = JSON.parse(fs.readFileSync(path.join(source, 'package.json'), 'utf8'));
    return (manifest.devDependencies || {}).typescript;
}

function installedVersion() {
    try {
        return JSON.parse(fs.readFileSync(path.join(source, 'node_modules', 'typescript', 'package.json'), 'utf8')).version;
    } catch (e) {
        return null;
    }
}

// One program: the options of tests/docs/tsconfig.json, these files.
function compile(id, name, files) {
    const config = path.join(work, id + '.tsconfig.json');
    fs.writeFileSync(config, JSON.stringify({ extends: path.join(here, 'tsconfig.json'), files: files }, null, 2));
    return new Promise(function (resolve) {
        const run = childProcess.spawn(process.execPath, [tsc, '-p', config, '--noEmit', '--strict', '--pretty', 'false'],
                                       { cwd: work });
        let output = '';
        run.stdout.on('data', function (chunk) { output += chunk; });
        run.stderr.on('data', function (chunk) { output += chunk; });
        run.on('close', function (code) { resolve({ name: name, code: code, output: output }); });
    });
}

// file(line,col): error TSnnnn: ... for the given file.
function errorLines(output, file) {
    const lines = new Set();
    const pattern = /^(.*)\((\d+),\d+\): error TS\d+:/;
    for (const line of output.split('\n')) {
        const match = pattern.exec(line);
        if (match && path.resolve(work, match[1]) === file)
            lines.add(Number(match[2]));
    }
    return lines;
}

// What tsc says about one line of a file, continuation lines included.
function errorMessages(output, file, line) {
    const messages = [];
    const pattern = /^(.*)\((\d+),\d+\): error TS\d+: (.*)$/;
    let current = null;
    for (const text of output.split('\n')) {
        const match = pattern.exec(text);
        if (match) {
            current = path.resolve(work, match[1]) === file && Number(match[2]) === line ? messages.length : null;
            if (current !== null)
                messages.push(match[3]);
        } else if (current !== null && /^\s/.test(text)) {
            messages[current] += ' ' + text.trim();
        }
    }
    return messages;
}

// The meta-object's entry that a line of the written check belongs to.
function entryAt(lines, line) {
    for (let i = line - 1; i >= 0; --i) {
        if (lines[i].startsWith('// '))
            return lines[i].slice(3);
    }
    return '?';
}

function expectClean(result, entriesFile) {
    if (result.code === 0) {
        console.log('ok   ' + result.name);
        return;
    }
    let output = result.output;
    if (entriesFile) {
        const lines = fs.readFileSync(entriesFile, 'utf8').split('\n');
        const wrong = [...errorLines(result.output, entriesFile)].map(function (line) {
            return '  declared otherwise than the bridge has it: ' + entryAt(lines, line);
        });
        if (wrong.length)
            output += wrong.join('\n') + '\n';
    }
    fail(result.name + ': tsc found errors\n' + output);
}

// The fenced ```js blocks of the reference, with the line each starts on.
function examples(markdown) {
    const found = [];
    const lines = markdown.split('\n');
    for (let i = 0; i < lines.length; ++i) {
        if (lines[i].trim() !== '```js')
            continue;
        const start = i + 1;
        let end = start;
        while (end < lines.length && lines[end].trim() !== '```')
            ++end;
        found.push({ line: start + 1, text: lines.slice(start, end).join('\n') + '\n' });
        i = end;
    }
    return found;
}

// The entries the stand-in defines, when it runs in a page without a
// bridge: the same names as the bridge's meta-object, no more, no less.
function checkMock(entriesFile) {
    const vm = require('vm');
    const names = new Set();
    for (const line of fs.readFileSync(entriesFile, 'utf8').split('\n')) {
        const match = /^\/\/ (?:signal|slot|invokable|property) (\w+)/.exec(line);
        if (match)
            names.add(match[1]);
    }
    const page = {
        fetch: function () {},
        location: { search: '' },
        document: {},
        setTimeout: setTimeout,
        console: console,
    };
    page.window = page;
    try {
        vm.runInNewContext(fs.readFileSync(path.join(pageKit, 'external-mock.js'), 'utf8'), page,
                           { filename: 'external-mock.js' });
    } catch (e) {
        fail('external-mock.js does not run without a bridge: ' + e.message);
        return;
    }
    if (!page.external) {
        fail('external-mock.js defines no window.external where the bridge is missing');
        return;
    }
    const defined = new Set(Object.keys(page.external));
    const missing = [...names].filter(function (name) { return !defined.has(name); });
    const extra = [...defined].filter(function (name) { return !names.has(name); });
    if (missing.length)
        fail('external-mock.js lacks entries of the bridge: ' + missing.join(', '));
    if (extra.length)
        fail('external-mock.js defines entries the bridge does not have: ' + extra.join(', '));
    if (!missing.length && !extra.length)
        console.log('ok   external-mock.js defines the ' + names.size + ' entries of the bridge');
}

async function main() {
    const pinned = pinnedVersion();
    const installed = installedVersion();
    if (!installed) {
        fail('typescript is not installed in node_modules: run scripts/setup.sh (npm ci)');
        return;
    }
    if (installed !== pinned)
        fail('typescript ' + installed + ' is installed, package.json pins ' + pinned + ': run scripts/setup.sh');
    fs.mkdirSync(work, { recursive: true });

    const entries = path.join(work, 'entries-check.ts');
    const generated = childProcess.spawnSync(bridgeReference, ['--ts-check', entries], { encoding: 'utf8' });
    if (generated.status !== 0) {
        fail('bridgereference --ts-check: ' + generated.stderr);
        return;
    }

    // The sample is the page that uses every entry: the written check
    // names them all, one comment line each.
    const sampleOk = path.join(here, 'sample-ok.ts');
    const sampleText = fs.readFileSync(sampleOk, 'utf8');
    const unused = new Set();
    for (const line of fs.readFileSync(entries, 'utf8').split('\n')) {
        const match = /^\/\/ (?:signal|slot|invokable|property) (\w+)/.exec(line);
        if (match && !new RegExp('\\.' + match[1] + '\\b').test(sampleText))
            unused.add(match[1]);
    }
    if (unused.size)
        fail('sample-ok.ts does not use ' + [...unused].join(', '));

    const bad = path.join(here, 'sample-bad.ts');
    const badText = fs.readFileSync(bad, 'utf8').split('\n');
    const expected = new Set();
    // A mark may say what the error must read: [reads "TEXT"].
    const readings = new Map();
    const unmarked = badText.map(function (line, i) {
        if (!/^\s*\/\/ @ts-expect-error\b/.test(line))
            return line;
        expected.add(i + 2);
        const reads = /\[reads "([^"]+)"\]/.exec(line);
        if (reads)
            readings.set(i + 2, reads[1]);
        return '//';
    });
    const badUnmarked = path.join(work, 'sample-bad-unmarked.ts');
    fs.writeFileSync(badUnmarked, unmarked.join('\n'));
    if (expected.size === 0)
        fail('sample-bad.ts marks no wrong call');

    const reference = fs.readFileSync(path.join(source, 'docs', 'bridge.md'), 'utf8');
    const blocks = examples(reference);
    if (blocks.length === 0)
        fail('docs/bridge.md has no ```js example');

    const kitReadme = fs.readFileSync(path.join(pageKit, 'README.md'), 'utf8');
    const kitBlocks = examples(kitReadme);
    if (kitBlocks.length === 0)
        fail('docs/pagekit/README.md has no ```js example');
    checkMock(entries);

    const runs = [
        compile('sample-ok', 'declarations, sample-ok.ts and the entries of the meta-object',
                [declarations, sampleOk, entries]),
        compile('sample-bad', 'sample-bad.ts, each wrong call expected', [declarations, bad]),
        compile('sample-bad-unmarked', 'sample-bad.ts with the marks taken out', [declarations, badUnmarked]),
    ];
    blocks.forEach(function (block, n) {
        const file = path.join(work, 'example-' + (n + 1) + '.js');
        fs.writeFileSync(file, block.text);
        runs.push(compile('example-' + (n + 1), 'docs/bridge.md example at line ' + block.line, [declarations, file]));
    });
    const pages = path.join(source, 'host', 'services', 'pages');
    const kitRuns = [compile('pagekit-example', 'docs/pagekit/examples/example.js with tellbox.d.ts',
                             [declarations, kitDeclarations, path.join(pageKit, 'examples', 'example.js')]),
                     compile('pagekit-bad', 'tests/docs/pagekit-bad.ts, each wrong call expected',
                             [declarations, kitDeclarations, path.join(here, 'pagekit-bad.ts')]),
                     compile('demo-pages', 'the demo pages\' scripts (host/services/pages) with tellbox.d.ts',
                             [declarations, kitDeclarations].concat(['client.js', 'qanda.js', 'demo-theme.js'].map(
                                 function (name) { return path.join(pages, name); })))];
    kitBlocks.forEach(function (block, n) {
        const file = path.join(work, 'pagekit-example-' + (n + 1) + '.js');
        // The example names its types as a page beside tellbox.d.ts would;
        // here they are in the program already.
        fs.writeFileSync(file, block.text.replace(/^\/\/\/ <reference .*$/mg, ''));
        kitRuns.push(compile('pagekit-readme-' + (n + 1), 'docs/pagekit/README.md example at line ' + block.line,
                             [declarations, kitDeclarations, file]));
    });
    const kitResults = await Promise.all(kitRuns);
    kitResults.forEach(function (result) { expectClean(result); });
    const results = await Promise.all(runs);

    expectClean(results[0], entries);
    expectClean(results[1]);
    const unmarkedRun = results[2];
    const got = errorLines(unmarkedRun.output, badUnmarked);
    const missed = [...expected].filter(function (line) { return !got.has(line); });
    const stray = [...got].filter(function (line) { return !expected.has(line); });
    if (unmarkedRun.code === 0)
        fail(unmarkedRun.name + ': tsc accepted the wrong calls');
    else if (missed.length || stray.length)
        fail(unmarkedRun.name + ': no error on line(s) ' + (missed.join(', ') || '-') + ', unexpected error on line(s) ' +
             (stray.join(', ') || '-') + '\n' + unmarkedRun.output);
    else
        console.log('ok   ' + unmarkedRun.name + ': tsc refuses each of the ' + expected.size + ' wrong calls');
    for (const [line, text] of readings) {
        const said = errorMessages(unmarkedRun.output, badUnmarked, line);
        if (!said.some(function (message) { return message.indexOf(text) >= 0; }))
            fail('sample-bad.ts line ' + line + ': the error should read "' + text + '", tsc says: ' +
                 (said.join(' / ') || 'nothing'));
    }
    results.slice(3).forEach(expectClean);
}

main().then(function () {
    if (failures.length) {
        console.error(failures.length + ' check(s) failed');
        process.exit(1);
    }
    console.log('external.d.ts: all checks passed with typescript ' + installedVersion());
}, function (error) {
    console.error(error && error.stack ? error.stack : String(error));
    process.exit(1);
});

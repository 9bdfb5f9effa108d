/*
 * Builds a self-contained JavaScript expression that throws random calls at window.external and
 * evaluates to the number that threw. The C++ side only fills four markers: seed, call count, URLs
 * and method names. In the script one generator, started from the seed, picks method, argument
 * count and values in turn, so an extra draw anywhere shifts everything drawn after it. Callbacks
 * are created as page functions while the arguments are generated, and their counts stay in
 * window.__fuzzCounts for a test to read once the script has returned.
 */
#ifndef TESTS_SUPPORT_BRIDGEFUZZ_H
#define TESTS_SUPPORT_BRIDGEFUZZ_H

#include <QString>
#include <QStringList>

// A page script that calls the bridge `calls` times with random methods
// (all of them, or those in `only`),
// argument counts and values, from a seeded generator so that a run can be
// replayed. It evaluates to the number of calls that threw. Callbacks named
// "__cbN" count their invocations in window.__fuzzCounts; some of them also
// call the bridge again or try to replace the page from inside the answer.
// The other names name nothing, something that is not a function, or a
// built-in.
inline QString bridgeFuzzScript(quint32 seed, int calls, const QStringList &urls,
                                const QStringList &only = QStringList())
{
    static const char script[] = R"JS(
(function (seed, calls, urls, only) {
  var s = seed >>> 0;
  function rnd() {
    s = (s + 0x6D2B79F5) >>> 0;
    var t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  }
  function pick(a) { return a[Math.floor(rnd() * a.length)]; }
  var methods = [
    'screenGrab', 'selectFile', 'uploadFile', 'navigateOnNewWindow', 'reload', 'donateMoney',
    'getApplicationVersion', 'supportDonateMoney', 'userSessionId', 'userEncryptedSessionId',
    'getApplicationName', 'populateJavaScriptWindowObject', 'savePicture', 'getAuthFinished',
    'getUploadIDFinished', 'uploadPartFinished', 'uploadFinished', 'openLink', 'httpGet', 'httpPost',
    'getNimboUserInfoCookie', 'getThemeName', 'popLoginDialog', 'openUserPanel', 'getDictNum',
    'getUserGuid', 'getVersion', 'toBase64', 'previewLink', 'reloadView', 'reloadUrl', 'previewUrl',
    'deleteLater', 'destroyed', 'objectNameChanged'
  ];
  if (only.length)
    methods = only;
  var big = new Array(1024 * 1024 + 1).join('x');
  window.__fuzzCounts = {};
  window.__fuzzSeq = 0;
  window.notAFunction = 42;
  // Answers come in the order the network gives, so what a callback does
  // is drawn from its own sequence and the call sequence stays replayable.
  var s2 = (seed ^ 0x9E3779B9) >>> 0;
  function rnd2() {
    s2 = (Math.imul(s2, 1664525) + 1013904223) >>> 0;
    return s2 / 4294967296;
  }
  function pick2(a) { return a[Math.floor(rnd2() * a.length)]; }
  window.__fuzzDepth = 0;
  var inAnswer = [
    function () { location.reload(); },
    function () { location.href = pick2(urls); },
    function () { external.reload(); },
    function () { external.reload(pick2(urls)); },
    function () { external.previewLink('t', pick2(urls), 'max'); },
    function () { external.donateMoney(); },
    function () { external.httpGet({url: pick2(urls), callback: callbackName(), timeout: 50}); },
    function () { external.uploadFile(pick2(urls), callbackName()); },
    function () { external.selectFile(callbackName()); },
    function () { external.popLoginDialog(callbackName()); }
  ];
  function callbackName() {
    if (rnd() < 0.5) {
      var name = '__cb' + (++window.__fuzzSeq);
      var act = rnd() < 0.3 ? pick(inAnswer) : null;
      window.__fuzzCounts[name] = 0;
      window[name] = function () {
        window.__fuzzCounts[name]++;
        if (!act || window.__fuzzDepth > 2)
          return;
        ++window.__fuzzDepth;
        try { act(); } catch (e) {} finally { --window.__fuzzDepth; }
      };
      return name;
    }
    return pick(['notAFunction', 'a.b.c.nowhere', 'alert', 'eval', 'Object', 'Math.max', 'console.log',
                 'JSON.stringify', 'isNaN', '', 'constructor', 'window', '__fuzzCounts.x.y', '1+', ');(']);
  }
  function value(depth) {
    switch (Math.floor(rnd() * 21)) {
    case 0: return undefined;
    case 1: return null;
    case 2: return true;
    case 3: return false;
    case 4: return NaN;
    case 5: return Infinity;
    case 6: return -Infinity;
    case 7: return -0;
    case 8: return 9007199254740992;
    case 9: return Math.floor(rnd() * 1e6) - 5e5;
    case 10: return '';
    case 11: return rnd() < 0.01 ? big : 'short text';
    case 12: return '\ud800x\udfff';
    case 13: return 'a\u0000b';
    case 14: return '\'"\\</script><script>x=1</script>';
    case 15: return depth > 2 ? [] : [value(depth + 1), value(depth + 1)];
    case 16:
      return depth > 2 ? {} : {
        url: pick(urls), callback: callbackName(),
        timeout: pick([1, 50, '300', 0, -1, 'x', 2e9, NaN, 9007199254740992]),
        data: value(depth + 1), cookie: value(depth + 1)
      };
    case 17: return function () {};
    case 18: return callbackName();
    case 19: return pick(urls);
    default: var o = {}; o[callbackName()] = value(depth + 1); return o;
    }
  }
  var threw = 0;
  for (var i = 0; i < calls; ++i) {
    var m = pick(methods);
    var n = Math.floor(rnd() * 7);
    var args = [];
    for (var j = 0; j < n; ++j)
      args.push(value(0));
    try {
      window.external[m].apply(window.external, args);
    } catch (e) {
      ++threw;
    }
  }
  return threw;
})(%1, %2, %3, %4)
)JS";
    // Writes a list as a JavaScript array literal: the texts a and b become ['a','b'], and an
    // empty list becomes []. For only, that empty array has length 0, which makes the script keep
    // its full method list.
    const auto array = [](const QStringList &texts) -> QString {
        QStringList quoted;
        // The text goes in unescaped, so it must hold no apostrophe, backslash or line break;
        // these would change or end the literal.
        for (const QString &text : texts)
            quoted << QLatin1Char('\'') + text + QLatin1Char('\'');
        return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
    };
    // Both lists go in through one arg() call, which fills %3 and %4 in a single pass. With a call
    // for each, an escape such as %2F inside a URL would be read as marker %2 by the second call
    // and take the method list in place of %4.
    return QString::fromUtf8(script).arg(seed).arg(calls).arg(array(urls), array(only));
}

#endif

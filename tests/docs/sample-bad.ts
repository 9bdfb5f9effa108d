// Calls that docs/external.d.ts must refuse, one a line, each marked with
// the directive that expects an error on the next line. tsc passes this
// file only if every marked call is refused; the test also compiles it
// with the directives taken out and expects an error on exactly those
// lines.

const bridge = window.external;

function onAnswer(answer: Tellbox.HttpAnswer): void {
    document.title = answer.error_code;
}

// ---- Requests ----
// @ts-expect-error: the request needs a callback name
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", timeout: 5000 });
// @ts-expect-error: and a time-out
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer" });
// @ts-expect-error: the callback is a page function's name, not the function
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: onAnswer, timeout: 5000 });
// @ts-expect-error: a time-out is milliseconds, not words
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: "five seconds" });
// @ts-expect-error: a misspelt key is not silently ignored
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", calback: "onAnswer", timeout: 5000 });
// @ts-expect-error: a POST needs its "data", even when empty
bridge.httpPost({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 });
// @ts-expect-error: form fields are text, numbers or booleans, not objects
bridge.httpPost({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000, data: { a: { b: 1 } } });
// @ts-expect-error: the network layer sets Host [reads "HostHeaderIsSetFromTheUrl"]
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 }, { Host: "example.org" });
// @ts-expect-error: in any common spelling [reads "HostHeaderIsSetFromTheUrl"]
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 }, { host: "example.org" });
// @ts-expect-error: and frames the body [reads "BodyFramingHeaderIsSetByTheNetworkLayer"]
bridge.httpPost({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000, data: {} }, { "Content-Length": "0" });
// @ts-expect-error: a null field would go as empty text
bridge.httpPost({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000, data: { a: null } });
// @ts-expect-error: header values are text, not lists
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 }, { "X-List": ["a", "b"] });
// @ts-expect-error: headers go in the second argument, there is no third
bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 }, {}, {});
// @ts-expect-error: the call returns at once; the body comes later to the callback
const body: string = bridge.httpGet({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 });

// ---- Answers ----
function readAnswer(answer: Tellbox.HttpAnswer): void {
    // @ts-expect-error: an HTTP answer's error code is one of three
    if (answer.error_code === "INVALID_JSON") return;
    switch (answer.error_code) {
    case "SUCCESS":
    case "NETWORK_ERROR":
    case "NETWORK_TIMEOUT":
        break;
    // @ts-expect-error: the bridge's vocabulary, but never an HTTP answer's [reads "not comparable"]
    case "INVALID_JSON":
        break;
    }
    // @ts-expect-error: params.data is the body's text, parse it yourself
    const count: number = answer.params.data.length + answer.params.data.items;
    document.title = String(count);
}

// ---- Files, uploads, sign-in ----
// @ts-expect-error: the page function's name, not the function
bridge.screenGrab(function (name: string) { document.title = name; });
// @ts-expect-error: uploadFile needs the page function to answer
bridge.uploadFile("http://127.0.0.1:9703/zefro/0123456789abcdef0123456789abcdef.png");
// @ts-expect-error: a file announcement has three text arguments
const announce: Tellbox.FileAnnouncementFunction = function (name: string, size: number) { document.title = name + size; };
// @ts-expect-error: the sign-in notify function takes the outcome only
const signedIn: Tellbox.SignInResultFunction = function (ok: boolean, session: string) { document.title = session + ok; };
// @ts-expect-error: userStateChanged hears a boolean and the session
window.userStateChanged = function (state: string) { document.title = state; };

// ---- Links, pages, facts ----
// @ts-expect-error: openLink says whether to sign in
bridge.openLink("http://127.0.0.1:9701/article");
// @ts-expect-error: reload takes at most the new address
bridge.reload("http://127.0.0.1:9701/client", true);
// @ts-expect-error: previewLink needs title, url and mode
bridge.previewLink("http://127.0.0.1:9701/article");
// @ts-expect-error: the preview mode is text ("max" or any other)
bridge.previewLink("Title", "http://127.0.0.1:9701/article", 1);
// @ts-expect-error: openUserPanel says whether to animate
bridge.openUserPanel();
// @ts-expect-error: facts are strings
const version: number = bridge.getVersion();
// @ts-expect-error: supportDonateMoney answers a boolean
const offered: string = bridge.supportDonateMoney();
// @ts-expect-error: toBase64 takes text
bridge.toBase64(42);
// @ts-expect-error: the private slots are not reachable
bridge.onHttpAccessDone(null);
// @ts-expect-error: nor are the account service's
bridge.userInfoChange(1);
// @ts-expect-error: names are case-sensitive
bridge.httpget({ url: "http://127.0.0.1:9701/echo", callback: "onAnswer", timeout: 5000 });

// ---- Signals ----
// @ts-expect-error: signals are the bridge's; a page cannot replace them
bridge.reloadView = function () {};
// @ts-expect-error: reloadUrl's handler hears a string
bridge.reloadUrl.connect(function (url: number) { document.title = String(url); });

export { announce, signedIn, body, version, offered };

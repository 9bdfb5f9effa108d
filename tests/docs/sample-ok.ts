// A page script that calls every entry of window.external as the reference
// describes it; it must type-check against docs/external.d.ts with
// `tsc --noEmit --strict`. Not run: tsc only reads it.

function bridgeOf(): External | null {
    return typeof window.external !== "undefined" && typeof window.external.getApplicationName === "function"
        ? window.external
        : null;
}

// ---- Page functions the host calls ----

function sampleUserState(signedIn: boolean, session: string): void {
    document.title = signedIn ? "signed in (" + session.length + ")" : "signed out";
}
window.userStateChanged = sampleUserState;

const sampleFiles: { name: string; size: number; url: string }[] = [];

function sampleFileAnnounced(name: string, size: string, url: string): void {
    sampleFiles.push({ name: name, size: parseInt(size, 10), url: url });
}

function sampleUploaded(uploaded: boolean): void {
    document.body.className = uploaded ? "uploaded" : "upload-failed";
}

function sampleSignedIn(signedIn: boolean): void {
    document.body.className = signedIn ? "signed-in" : "signed-out";
}

const sampleAnswers = {
    echo: function (answer: Tellbox.HttpAnswer): void {
        if (answer.error_code === "SUCCESS") {
            const body: unknown = JSON.parse(answer.params.data);
            document.body.setAttribute("data-echo", String(body !== null));
        } else {
            document.body.setAttribute("data-error", answer.error_code);
        }
    },
};

// Page functions are typed where they are defined; the bridge takes names.
const checkedFunctions: [
    Tellbox.UserStateChangedFunction,
    Tellbox.FileAnnouncementFunction,
    Tellbox.UploadResultFunction,
    Tellbox.SignInResultFunction,
    Tellbox.HttpAnswerFunction,
] = [sampleUserState, sampleFileAnnounced, sampleUploaded, sampleSignedIn, sampleAnswers.echo];

// Every code an HTTP answer can carry, and no other.
function sampleAnswerText(answer: Tellbox.HttpAnswer): string {
    switch (answer.error_code) {
    case "SUCCESS":
        return answer.params.data;
    case "NETWORK_ERROR":
        return "failed";
    case "NETWORK_TIMEOUT":
        // The bridge stopped waiting; the server may have the request.
        return "timed out";
    }
}

function sampleRefused(returned: Tellbox.RequestReturn): boolean {
    return returned.error_code === "LOST_PARAM_NAME" || returned.error_code === "INVALID_PARAM_VALUE";
}

function sampleRun(bridge: External): void {
    const base = "http://127.0.0.1:9701";

    // Facts.
    const facts: string[] = [
        bridge.getApplicationName(),
        bridge.getApplicationVersion(),
        bridge.getThemeName(),
        bridge.getVersion(),
        bridge.getDictNum(),
        bridge.getUserGuid(),
        bridge.toBase64("Hello, 世界"),
        bridge.userSessionId(),
        bridge.userEncryptedSessionId(),
        bridge.getNimboUserInfoCookie(),
        bridge.objectName,
    ];
    const donate: boolean = bridge.supportDonateMoney();
    document.body.setAttribute("data-facts", facts.join("|") + String(donate) + checkedFunctions.length);
    document.body.classList.toggle("dark", /black$/.test(bridge.getThemeName()));
    document.body.setAttribute("data-answer-text", String(sampleAnswerText)); 

    // Requests.
    const get: Tellbox.GetRequest = {
        url: base + "/echo?from=sample",
        callback: "sampleAnswers.echo",
        timeout: 5000,
        cookie: { demo_visit: 1 },
    };
    if (sampleRefused(bridge.httpGet(get)))
        return;
    bridge.httpGet({ url: base + "/echo", callback: "sampleAnswers.echo", timeout: "2500" }, { "X-Demo-Page": "sample" });
    bridge.httpPost({
        url: base + "/echo",
        callback: "sampleAnswers.echo",
        timeout: 5000,
        data: { message: encodeURIComponent("a & b"), n: 2, urgent: false },
    });
    bridge.httpPost(
        { url: base + "/echo", callback: "sampleAnswers.echo", timeout: 5000, data: {} },
        { "Content-Type": "application/x-www-form-urlencoded; charset=utf-8", "X-Requested-With": "sample" },
    );

    // Files and uploads.
    bridge.screenGrab("sampleFileAnnounced");
    bridge.selectFile("sampleFileAnnounced");
    for (let i = 0; i < sampleFiles.length; ++i) {
        if (sampleFiles[i].url !== "illegalFile")
            bridge.uploadFile(sampleFiles[i].url, "sampleUploaded");
    }

    // Account.
    bridge.popLoginDialog("sampleSignedIn");
    bridge.openUserPanel(true);
    bridge.openUserPanel(false);

    // Links and previews.
    bridge.navigateOnNewWindow(base + "/article?title=Browser");
    bridge.openLink(base + "/article?title=Plain", false);
    bridge.openLink(base + "/article?title=Signed%20in", true);
    bridge.previewLink("A demo article", base + "/article?title=Preview", "");
    bridge.previewLink("A demo article", base + "/article?title=Preview", "max");
    // Any text is a mode; only "max" is special.
    bridge.previewLink("A demo article", base + "/article?title=Preview", "standard");
    const mode: Tellbox.PreviewMode = String(document.body.getAttribute("data-mode"));
    bridge.previewUrl("From a variable", base + "/article?title=Variable", mode);

    // The signals: called, they emit; connected, the page hears them.
    bridge.previewUrl.connect(function (title, url, mode) {
        document.body.setAttribute("data-preview", title + url + mode);
    });
    bridge.reloadUrl.connect(bridge, function (url) {
        document.body.setAttribute("data-reload", url);
    });
    const onReloadView = function (): void {
        document.body.setAttribute("data-reloading", "1");
    };
    bridge.reloadView.connect(onReloadView);
    bridge.reloadView.disconnect(onReloadView);
    bridge.previewUrl("Direct", base + "/article?title=Direct", "max");
    bridge.objectNameChanged.connect(function (name) {
        document.body.setAttribute("data-name", name);
    });
    bridge.objectName = "sample";
    bridge.objectNameChanged("sample");
    bridge.destroyed();
    bridge.destroyed(null);
    bridge.destroyed(bridge);

    // Reachable, of no use to a page (they do nothing here).
    bridge.deleteLater();
    bridge.populateJavaScriptWindowObject();
    bridge.getAuthFinished();
    bridge.getUploadIDFinished();
    bridge.uploadPartFinished();
    bridge.uploadFinished();
    bridge.savePicture(false);

    // This page: each of these replaces it.
    if (document.body.className === "reload-plain")
        bridge.reload();
    else if (document.body.className === "reload-signal")
        bridge.reloadView();
    else if (document.body.className === "reload-url")
        bridge.reload(base + "/client?reloaded=1");
    else if (document.body.className === "reload-url-signal")
        bridge.reloadUrl(base + "/client?reloaded=2");
    else if (document.body.className === "donate")
        bridge.donateMoney();
}

const sampleBridge = bridgeOf();
if (sampleBridge)
    sampleRun(sampleBridge);

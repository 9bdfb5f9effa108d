// Types of window.external in the tellbox panes: the script bridge that the
// feedback pane, the help Q&A pane, the donate panel and the link preview
// window give to the pages they trust. The reference is docs/bridge.md.
//
// A global declaration file: it merges into the DOM's own `External`
// interface, so `window.external.httpGet(...)` type-checks. Use it with
//     /// <reference path="external.d.ts" />
// at the top of a page script, or list it in the "files" of a tsconfig.json.
// Plain JavaScript pages get the same checks from `// @ts-check`.
//
// The DOM's types say window.external is always there; in the panes it is
// only there for trusted pages (undefined elsewhere, and outside the host):
// test `typeof window.external !== "undefined"` first. The DOM's own two
// members, AddSearchProvider and IsSearchProviderInstalled, are not on the
// bridge.
//
// The entry list below is written from the bridge's meta-object by
// bridgereference (tests/docs/); a test fails when it, or the declarations
// of `External`, no longer match the bridge.

// bridge-entries:begin (written by bridgereference from VxFeedbackJsApi's meta-object; do not edit)
//   0 signal    public    destroyed(QObject* arg1)  [QObject]
//   1 signal    public    destroyed()  [QObject]
//   2 signal    public    objectNameChanged(QString objectName)  [QObject]
//   3 slot      public    deleteLater()  [QObject]
//   5 signal    public    reloadView()
//   6 signal    public    reloadUrl(QString url)
//   7 signal    public    previewUrl(QString title, QString url, QString mode)
//   8 slot      public    screenGrab(QString callBack)
//   9 slot      public    selectFile(QString callBack)
//  10 slot      public    uploadFile(QString url, QString callback)
//  11 slot      public    navigateOnNewWindow(QString url)
//  12 slot      public    reload()
//  13 slot      public    reload(QString url)
//  14 slot      public    donateMoney()
//  15 slot      public    getApplicationVersion() -> QString
//  16 slot      public    supportDonateMoney() -> QVariant
//  17 slot      public    userSessionId() -> QVariant
//  18 slot      public    userEncryptedSessionId() -> QVariant
//  19 slot      public    getApplicationName() -> QVariant
//  20 slot      protected populateJavaScriptWindowObject()
//  21 slot      protected savePicture(bool result)
//  22 slot      protected getAuthFinished()
//  23 slot      protected getUploadIDFinished()
//  24 slot      protected uploadPartFinished()
//  25 slot      protected uploadFinished()
//  31 invokable public    openLink(QString url, bool login)
//  32 invokable public    httpGet(QVariantMap params) -> QVariantMap
//  33 invokable public    httpPost(QVariantMap params) -> QVariantMap
//  34 invokable public    httpGet(QVariantMap params, QVariantMap header) -> QVariantMap
//  35 invokable public    httpPost(QVariantMap params, QVariantMap header) -> QVariantMap
//  36 invokable public    getNimboUserInfoCookie() -> QString
//  37 invokable public    getThemeName() -> QString
//  38 invokable public    popLoginDialog(QString notifyFunc)
//  39 invokable public    openUserPanel(bool bWithAnimation)
//  40 invokable public    getDictNum() -> QString
//  41 invokable public    getUserGuid() -> QString
//  42 invokable public    getVersion() -> QString
//  43 invokable public    toBase64(QString plainText) -> QString
//  44 invokable public    previewLink(QString title, QString url, QString mode)
//  p0 property  public    objectName -> QString  [QObject]
// bridge-entries:end

declare namespace Tellbox {
    /**
     * The name of a page function, or a dotted path to one ("app.onAnswer").
     * The bridge writes it into a script as it is: define the function
     * before the call, in the page's global scope.
     */
    type PageFunctionName = string;

    /** An http: or https: address. Any other scheme is refused. */
    type WebUrl = string;

    /**
     * A map value: the bridge sends its text ("5", "true"). An object, an
     * array or null would be sent as empty text: the types refuse them.
     */
    type Text = string | number | boolean;

    /**
     * Milliseconds: a whole number from 1 to 600000 (ten minutes), or the
     * same as decimal digits in a text ("5000"). Fractions, booleans, NaN
     * and anything out of range are refused with "INVALID_PARAM_VALUE".
     */
    type Milliseconds = number | `${number}`;

    /**
     * "max" shows the preview window maximised; any other text ("",
     * "standard", ...) in its normal size. Only "max" is special.
     */
    type PreviewMode = "max" | (string & {});

    /**
     * Every error name of the bridge's vocabulary. Produced: "SUCCESS",
     * "NETWORK_ERROR" and "NETWORK_TIMEOUT" (HTTP answers, HttpAnswer), and
     * "LOST_PARAM_NAME" and "INVALID_PARAM_VALUE" (what httpGet and httpPost
     * return at once, RequestReturn). The other five are never produced.
     */
    type ErrorCode =
        | "SUCCESS"
        | "INVALID_JSON"
        | "EMPTY_FUNCTION"
        | "FUNCTION_NOT_EXSIT"
        | "PARAM_COUNT_UNMATCH"
        | "UNKNOW_ERROR"
        | "LOST_PARAM_NAME"
        | "INVALID_PARAM_VALUE"
        | "NETWORK_ERROR"
        | "NETWORK_TIMEOUT";

    /** The JSON envelope a callback receives: every params value is a string. */
    interface Envelope<P extends { [name: string]: string } = { [name: string]: string }> {
        error_code: ErrorCode;
        params: P | null;
    }

    /**
     * The answer to httpGet and httpPost: the body text under params.data
     * (empty after an error or a time-out), decoded as UTF-8 whatever
     * charset the reply names. Parse it yourself. Only these three names
     * reach an HTTP answer; "NETWORK_TIMEOUT" means the bridge stopped
     * waiting, not that the server did not get the request.
     */
    interface HttpAnswer extends Envelope<{ data: string }> {
        error_code: "SUCCESS" | "NETWORK_ERROR" | "NETWORK_TIMEOUT";
        params: { data: string };
    }

    /** What httpGet and httpPost return at once: {} when the request is under way. */
    interface RequestReturn {
        error_code?: "LOST_PARAM_NAME" | "INVALID_PARAM_VALUE";
    }

    /**
     * Cookies merged into the bridge's own cookie store for the request's
     * address. Names and values carry no CR, LF, NUL or ";". An empty value
     * sets nothing (and removes nothing).
     */
    interface CookieMap {
        [name: string]: Text;
    }

    /**
     * POST fields, sent as name=value&... sorted by name (UTF-16 code
     * units), not percent-encoded by the bridge: encode them with
     * encodeURIComponent.
     */
    interface FormFields {
        [name: string]: Text;
    }

    /**
     * What a header that a page may not set takes: nothing. The bridge
     * refuses Host (the URL names the server), Content-Length and
     * Transfer-Encoding (the network layer frames the body) in any case;
     * the types refuse the common spellings, with these names in the error.
     */
    interface HostHeaderIsSetFromTheUrl {
        readonly notSettableByPages: "Host";
    }
    interface BodyFramingHeaderIsSetByTheNetworkLayer {
        readonly notSettableByPages: "Content-Length" | "Transfer-Encoding";
    }

    /**
     * Request headers. Names are HTTP tokens, values carry no CR, LF or
     * NUL; a value is sent as its text.
     */
    type HeaderMap = { [name: string]: Text } & {
        Host?: HostHeaderIsSetFromTheUrl;
        host?: HostHeaderIsSetFromTheUrl;
        HOST?: HostHeaderIsSetFromTheUrl;
        "Content-Length"?: BodyFramingHeaderIsSetByTheNetworkLayer;
        "content-length"?: BodyFramingHeaderIsSetByTheNetworkLayer;
        "Transfer-Encoding"?: BodyFramingHeaderIsSetByTheNetworkLayer;
        "transfer-encoding"?: BodyFramingHeaderIsSetByTheNetworkLayer;
    };

    /** httpGet's request. Other keys are ignored. */
    interface GetRequest {
        url: WebUrl;
        callback: PageFunctionName;
        /** Whole milliseconds, 1 to 600000. */
        timeout: Milliseconds;
        cookie?: CookieMap;
    }

    /** httpPost's request: "data" is required, even when empty. */
    interface PostRequest extends GetRequest {
        data: FormFields;
    }

    /** The page function that httpGet and httpPost answer. */
    type HttpAnswerFunction = (answer: HttpAnswer) => void;

    /**
     * The page function that screenGrab and selectFile announce each file
     * to: its name, its size in bytes as decimal text, and the address to
     * hand to uploadFile, or "illegalFile" for a file of 10 MiB or more.
     */
    type FileAnnouncementFunction = (name: string, size: string, url: string) => void;

    /** The page function that uploadFile answers, once. */
    type UploadResultFunction = (uploaded: boolean) => void;

    /** The page function that popLoginDialog answers, once. */
    type SignInResultFunction = (signedIn: boolean) => void;

    /**
     * The page function the host calls by this fixed name whenever the
     * account changes: true and the session, or false and "".
     */
    type UserStateChangedFunction = (signedIn: boolean, session: string) => void;

    /**
     * A signal of the bridge. Calling it emits it, as the entries that wrap
     * it do; connect() lets the page hear it.
     */
    interface Signal<A extends unknown[]> {
        (...args: A): void;
        connect(handler: (...args: A) => void): void;
        connect(receiver: object, handler: ((...args: A) => void) | string): void;
        disconnect(handler: (...args: A) => void): void;
        disconnect(receiver: object, handler: ((...args: A) => void) | string): void;
    }
}

interface External {
    // ---- From QObject: reachable, of no use to a page ----

    /** The bridge's object name (empty). A page may set it; nothing reads it. */
    objectName: string;
    /** @deprecated Emits the bridge's destroyed signal; nothing listens, the bridge stays. */
    readonly destroyed: Tellbox.Signal<[object: object | null]> & Tellbox.Signal<[]>;
    /** @deprecated Emits the signal; nothing listens. */
    readonly objectNameChanged: Tellbox.Signal<[objectName: string]>;
    /** @deprecated Does nothing: the bridge lives as long as its view. */
    deleteLater(): void;

    // ---- Signals ----

    /** Reloads the pane's page, as reload() does. */
    readonly reloadView: Tellbox.Signal<[]>;
    /** Loads url as the feedback pane's page, as reload(url) does. */
    readonly reloadUrl: Tellbox.Signal<[url: Tellbox.WebUrl]>;
    /** Opens the link preview window, as previewLink does. */
    readonly previewUrl: Tellbox.Signal<[title: string, url: Tellbox.WebUrl, mode: Tellbox.PreviewMode]>;

    // ---- Screenshots, files, uploads ----

    /**
     * Runs the host's screen grab (in the panes, not the preview window). A picture taken is
     * announced to callBack before the call returns; a cancelled grab calls
     * nothing.
     */
    screenGrab(callBack: Tellbox.PageFunctionName): void;
    /** Opens the file dialog; each picked file is announced to callBack, once per file. */
    selectFile(callBack: Tellbox.PageFunctionName): void;
    /** Uploads an announced file (url as announced); callback hears true or false, once. */
    uploadFile(url: string, callback: Tellbox.PageFunctionName): void;

    // ---- Links, pages, previews ----

    /** Opens url in the desktop's browser (http and https only). */
    navigateOnNewWindow(url: Tellbox.WebUrl): void;
    /** Loads the pane's page again, behind the loading page. */
    reload(): void;
    /** Makes url the feedback pane's page and loads it (http and https only). */
    reload(url: Tellbox.WebUrl): void;
    /** Shows the donate panel in this view; reload() comes back. */
    donateMoney(): void;
    /** Opens url in the desktop's browser; login true: signed in to the user's account (http and https only). */
    openLink(url: Tellbox.WebUrl, login: boolean): void;
    /** Opens url in the link preview window (from a pane's page; http and https only). */
    previewLink(title: string, url: Tellbox.WebUrl, mode: Tellbox.PreviewMode): void;

    // ---- Facts about the host ----

    /** The host's version text; the same for the whole process. */
    getApplicationVersion(): string;
    /** Whether the product offers the donate panel. */
    supportDonateMoney(): boolean;
    /** "zefro", "prezo" or "tabu". */
    getApplicationName(): string;
    /**
     * The host theme: "2016black" (dark) or "2016white" (light); "" when
     * the host reports none. Dark: the name ends in "black".
     */
    getThemeName(): string;
    /** The host's dictionary number. */
    getDictNum(): string;
    /** The installation's user GUID. */
    getUserGuid(): string;
    /** The host's build version. */
    getVersion(): string;
    /** Standard Base64 of the text's UTF-8 bytes, with "=" padding. */
    toBase64(plainText: string): string;

    // ---- Account and sign-in ----

    /** The signed-in user's session id; "" when nobody is signed in. */
    userSessionId(): string;
    /** The signed-in user's encrypted session id; "" when nobody is signed in. */
    userEncryptedSessionId(): string;
    /** The signed-in user's cookie text ("zefro_sid=...; uid=..."); "" when nobody is signed in. */
    getNimboUserInfoCookie(): string;
    /** Asks the host to sign the user in; notifyFunc hears true or false, once. */
    popLoginDialog(notifyFunc: Tellbox.PageFunctionName): void;
    /** Opens the host's user panel (in the panes, not the preview window). */
    openUserPanel(bWithAnimation: boolean): void;

    // ---- HTTP requests ----

    /** Sends a GET; {} at once, the answer later to params.callback. */
    httpGet(params: Tellbox.GetRequest): Tellbox.RequestReturn;
    /** Sends a POST of params.data; {} at once, the answer later to params.callback. */
    httpPost(params: Tellbox.PostRequest): Tellbox.RequestReturn;
    /** Sends a GET with extra request headers. */
    httpGet(params: Tellbox.GetRequest, header: Tellbox.HeaderMap): Tellbox.RequestReturn;
    /** Sends a POST with extra request headers. */
    httpPost(params: Tellbox.PostRequest, header: Tellbox.HeaderMap): Tellbox.RequestReturn;

    // ---- The host's own: reachable, not for pages ----

    /** @deprecated The host's: adds the bridge to a trusted page again; nothing new for a page. */
    populateJavaScriptWindowObject(): void;
    /**
     * @deprecated The host's answer to a screen grab: false forgets the last
     * picture, true saves the clipboard's picture to the screenshot cache
     * and announces nothing. Use screenGrab.
     */
    savePicture(result: boolean): void;
    /** @deprecated An upload step's handler; does nothing when a page calls it. */
    getAuthFinished(): void;
    /** @deprecated An upload step's handler; does nothing when a page calls it. */
    getUploadIDFinished(): void;
    /** @deprecated An upload step's handler; does nothing when a page calls it. */
    uploadPartFinished(): void;
    /** @deprecated An upload step's handler; does nothing when a page calls it. */
    uploadFinished(): void;
}

interface Window {
    /** Called by the host, by this name, in every trusted page whenever the account changes (not at load). */
    userStateChanged?: Tellbox.UserStateChangedFunction;
}

/* The page's only way to the host's window.external, and where the host
 * says the services are. Every method goes through invoke(): outside the
 * host, or when the host lacks a method or throws, the answer is the empty
 * string. */
define("panelApi", ["observer", "util"], function (observer, util) {
    var callbackRoot = "_PanelApiCallback_";
    var callbackSeq = 0;
    var serviceDefaults = {
        hostmember: "127.0.0.1:9705",
        hoststats: "127.0.0.1:9705",
        memberscheme: "http"
    };

    window[callbackRoot] = window[callbackRoot] || {};

    // The bridge answers some calls through a page function named by path.
    function registerCallback(kind, handler) {
        var name = "_" + kind + "_" + (++callbackSeq);
        window[callbackRoot][name] = function () {
            delete window[callbackRoot][name];
            handler.apply(null, arguments);
        };
        return callbackRoot + "." + name;
    }

    function invoke(method, a, b, c, d, e) {
        try {
            var result = window.external[method](a, b, c, d, e);
            return result === undefined || result === null ? "" : result;
        } catch (err) {
            return "";
        }
    }

    // Whether the page runs in the host, which adds its script bridge as
    // window.external. Browsers have a window.external of their own, an
    // External without any of our methods; anything else is the bridge,
    // and so is one that cannot even be read.
    function inHost() {
        try {
            var external = window.external;
            if (!external) {
                return false;
            }
            return !(typeof window.External === "function" && external instanceof window.External);
        } catch (err) {
            return true;
        }
    }

    // Where the membership and statistics services are: the host's
    // window.donateServices, else the local demo service. Only a page
    // opened on its own in a browser takes them from its query: in the host
    // whoever gets this page shown could name a server there, which would
    // then be sent the user's session.
    function serviceSetting(name) {
        var fromHost = "";
        try {
            fromHost = window.donateServices ? String(window.donateServices[name] || "") : "";
        } catch (err) {
            fromHost = "";
        }
        if (fromHost) {
            return fromHost;
        }
        return (!inHost() && util.queryValue(window.location.search, name)) || serviceDefaults[name];
    }

    // The membership service's scheme: plain HTTP only where the setting
    // says so, as for the local demo service. Its pages get the user's
    // session.
    function memberScheme() {
        return serviceSetting("memberscheme") === "http" ? "http" : "https";
    }

    // Whether the host performs the page's data requests.
    function hasHttpBridge() {
        try {
            return !!window.external && "httpGet" in window.external;
        } catch (err) {
            return false;
        }
    }

    // The host tells every page when the user signs in or out.
    window.userStateChanged = function (logined, sessionId) {
        observer.trigger("userStateChanged", !!logined, sessionId || "");
    };

    var api = {
        invoke: invoke,
        hasHttpBridge: hasHttpBridge,
        serviceSetting: serviceSetting,
        memberScheme: memberScheme,
        // An address of the membership service; path begins with "/".
        memberUrl: function (path) {
            return memberScheme() + "://" + serviceSetting("hostmember") + path;
        },
        openUserPanel: function (withAnimation) {
            return invoke("openUserPanel", withAnimation);
        },
        openLink: function (url, login) {
            return invoke("openLink", url, login);
        },
        httpGet: function (request) {
            return invoke("httpGet", request);
        },
        httpPost: function (request) {
            return invoke("httpPost", request);
        },
        getNimboUserInfoCookie: function () {
            return invoke("getNimboUserInfoCookie");
        },
        // onDone(true) after a sign-in, onDone(false) when it was cancelled.
        popLoginDialog: function (onDone) {
            return invoke("popLoginDialog", registerCallback("popLoginDialog", function (ok) {
                onDone(ok === true || ok === "true");
            }));
        },
        getUserGuid: function () {
            return invoke("getUserGuid");
        },
        getVersion: function () {
            return invoke("getVersion");
        },
        getDictNum: function () {
            return invoke("getDictNum");
        },
        toBase64: function (text) {
            return invoke("toBase64", text);
        },
        navigateOnNewWindow: function (url) {
            return invoke("navigateOnNewWindow", url);
        },
        getClientInfo: function () {
            return invoke("getClientInfo");
        },
        checkNetwork: function () {
            return invoke("checkNetwork");
        },
        setCookieValue: function (name, value) {
            return invoke("setCookieValue", name, value);
        },
        getCookieValue: function (name) {
            return invoke("getCookieValue", name);
        },
        // The session of the signed-in user; empty when nobody is.
        sessionId: function () {
            return util.cookieValue(String(api.getNimboUserInfoCookie()), "zefro_sid");
        }
    };
    return api;
});

/* The page's data requests to the membership service. Inside the host the
 * bridge performs them and answers through a named page function with an
 * envelope; outside it jQuery asks the service itself. Each request is a
 * jQuery promise of the service's parsed JSON answer, rejected with an
 * error name. */
define("dataServices", ["jquery", "panelApi", "util"], function ($, api, util) {
    var callbackSeq = 0;
    var version = { v: "1.1.0" };

    var definitions = {
        dashang: {
            order: { method: "GET", path: "pay/aliqrcode" },
            select: { method: "GET", path: "pay/order_status" }
        },
        user: {
            query: { method: "GET", path: "webapi/user/profile", data: version },
            sign: { method: "POST", path: "sign", data: version },
            checkSign: { method: "GET", path: "sign/status", data: version },
            getAward: { method: "GET", path: "dashboard/gift_list", data: version },
            queryRewards: { method: "GET", path: "sign/my_sign_gift", data: version },
            queryTasks: { method: "GET", path: "dashboard/get_task_list", data: version },
            getPrivilegeList: { method: "GET", path: "dashboard/get_privilege_list", data: version },
            getMyoffersList: { method: "GET", path: "offer99/task/middle" }
        }
    };

    function baseUrl() {
        return api.memberUrl("/:_method_");
    }

    // Defaults, then the action, then the call's options; objects are
    // merged member by member, so the call's data adds to the action's.
    function buildRequest(action, options) {
        var request = $.extend(true, { timeout: 5000, data: {} },
            { url: baseUrl(), method: action.method, data: action.data || {} },
            options || {});
        request.url = request.url.replace(":_method_", action.path);
        request.method = String(request.method).toUpperCase();
        if (request.method === "GET") {
            if (request.cache === false) {
                request.data._t = util.now();
            }
            request.url = util.appendQuery(request.url, request.data);
        }
        return request;
    }

    function settle(deferred, envelope) {
        if (!envelope || envelope.error_code !== "SUCCESS") {
            deferred.reject(envelope && envelope.error_code ? envelope.error_code : "UNKNOW_ERROR");
            return;
        }
        var answer;
        try {
            answer = $.parseJSON(envelope.params && envelope.params.data);
        } catch (err) {
            deferred.reject("INVALID_JSON");
            return;
        }
        deferred.resolve(answer);
    }

    function sendThroughHost(request, deferred) {
        var callback = "fontCallback" + (++callbackSeq);
        window[callback] = function (envelope) {
            delete window[callback];
            settle(deferred, envelope);
        };
        request.callback = callback;
        request.cookie = { zefro_sid: api.sessionId() };
        var sent = request.method === "GET" ? api.httpGet(request) : api.httpPost(request);
        // The bridge refuses a request at once by answering its error.
        if (!sent || sent.error_code) {
            delete window[callback];
            deferred.reject(sent && sent.error_code ? sent.error_code : "UNKNOW_ERROR");
        }
    }

    function sendThroughBrowser(request, deferred) {
        // Never JSONP: jQuery would turn a URL holding "=?" (which a value
        // from the service, such as an order number, may bring along) into
        // a script load that runs whatever the server answers.
        $.ajax({
            url: request.url,
            type: request.method,
            data: request.method === "GET" ? undefined : request.data,
            dataType: "json",
            jsonp: false,
            timeout: request.timeout,
            cache: true
        }).then(function (answer) {
            deferred.resolve(answer);
        }, function (xhr, status) {
            deferred.reject(status === "timeout" ? "NETWORK_TIMEOUT" :
                status === "parsererror" ? "INVALID_JSON" : "NETWORK_ERROR");
        });
    }

    function send(service, actionName, options) {
        var deferred = $.Deferred();
        var action = definitions[service] && definitions[service][actionName];
        if (!action) {
            return deferred.reject("FUNCTION_NOT_EXSIT").promise();
        }
        var request = buildRequest(action, options);
        if (api.hasHttpBridge()) {
            sendThroughHost(request, deferred);
        } else {
            sendThroughBrowser(request, deferred);
        }
        return deferred.promise();
    }

    function serviceOf(name) {
        var service = {};
        $.each(definitions[name], function (actionName) {
            service[actionName] = function (options) {
                return send(name, actionName, options);
            };
        });
        return service;
    }

    return {
        dashang: serviceOf("dashang"),
        user: serviceOf("user"),
        buildRequest: function (service, actionName, options) {
            return buildRequest(definitions[service][actionName], options);
        },
        send: send
    };
});

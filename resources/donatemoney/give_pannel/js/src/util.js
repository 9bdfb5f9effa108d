/* Helpers without state: amounts, cookies, query strings. */
define("util", [], function () {
    function now() {
        return new Date().getTime();
    }

    // The value of the piece named exactly `name` in "a=1;b=2"; "" when
    // there is none.
    function cookieValue(text, name) {
        var pieces = String(text || "").split(";");
        for (var i = 0; i < pieces.length; i++) {
            var pair = pieces[i].split("=");
            if (pair[0] === name) {
                return pair.slice(1).join("=");
            }
        }
        return "";
    }

    // 3.0 to 25.0 in steps of 0.1.
    function randomAmount() {
        return (30 + Math.floor(Math.random() * 221)) / 10;
    }

    // Drops every decimal after the second, on the number's decimal text:
    // multiplying by 100 in binary would turn 4.1 into 409.99999999999994
    // and so 4.09.
    function cutToHundredths(value) {
        var text = String(value);
        var match = /^(-?\d+)(?:\.(\d*))?$/.exec(text);
        if (!match) {
            return Math.floor(value * 100) / 100;
        }
        var fraction = (match[2] || "").substring(0, 2);
        return Number(fraction ? match[1] + "." + fraction : match[1]);
    }

    // The amount in whole hundredths (an integer for a cut amount).
    function hundredths(value) {
        return Math.round(Number(value) * 100);
    }

    // key=value pairs, each followed by "&", unencoded, after "?" or after
    // the URL's own query.
    function appendQuery(url, data) {
        var query = "";
        for (var key in data) {
            if (Object.prototype.hasOwnProperty.call(data, key)) {
                query += key + "=" + data[key] + "&";
            }
        }
        if (!query) {
            return url;
        }
        if (url.indexOf("?") < 0) {
            return url + "?" + query;
        }
        var last = url.charAt(url.length - 1);
        return url + (last === "?" || last === "&" ? "" : "&") + query;
    }

    function queryValue(search, name) {
        var pairs = String(search || "").replace(/^\?/, "").split("&");
        for (var i = 0; i < pairs.length; i++) {
            var pair = pairs[i].split("=");
            if (pair[0] === name && pair.length > 1) {
                return decodeURIComponent(pair.slice(1).join("="));
            }
        }
        return "";
    }

    return {
        now: now,
        cookieValue: cookieValue,
        randomAmount: randomAmount,
        cutToHundredths: cutToHundredths,
        hundredths: hundredths,
        appendQuery: appendQuery,
        queryValue: queryValue
    };
});

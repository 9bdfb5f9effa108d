/* Usage records of the donate panel: a fixed head from the host's details,
 * then the event, Base64-coded by the host and fetched as an image from the
 * statistics service. */
define("collect", ["panelApi", "util"], function (api, util) {
    var head = null;
    var pending = [];

    function recordHead() {
        if (head === null) {
            var guid = String(api.getUserGuid()).replace(/[{}\-]/g, "");
            head = "dm=/zefro/client/app&action=donate&p0=" + guid +
                "&p1=" + api.getVersion() +
                "&p2=" + api.getDictNum() +
                "&p3=";
        }
        return head;
    }

    function recordText(event) {
        return recordHead() + "&p4=" + event + "&_t=" + util.now();
    }

    function imageUrl(event) {
        return "http://" + api.serviceSetting("hoststats") +
            "//zefrov6internet/infos.ads?v=D1S1E1&d=" + api.toBase64(recordText(event));
    }

    // Runs `fetch` once the page has loaded: an image still on its way
    // holds the page's load, which the host's pane waits for (and after
    // ten seconds it shows its error page instead of this one).
    function afterLoad(fetch) {
        if (document.readyState === "complete") {
            setTimeout(fetch, 0);
        } else {
            window.addEventListener("load", function () {
                setTimeout(fetch, 0);
            });
        }
    }

    // A record that cannot be fetched is simply lost.
    function send(event) {
        var url = imageUrl(event);
        afterLoad(function () {
            var image = new Image();
            pending.push(image);
            image.onload = image.onerror = function () {
                for (var i = 0; i < pending.length; i++) {
                    if (pending[i] === image) {
                        pending.splice(i, 1);
                    }
                }
            };
            image.src = url;
        });
        return url;
    }

    return {
        recordText: recordText,
        imageUrl: imageUrl,
        send: send
    };
});

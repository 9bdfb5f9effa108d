// The results page of the local help service. Plain ES5: the pane's web
// engine is an old one.

function qandaBridge() {
    var bridge = window.external;
    return bridge && typeof bridge.previewLink !== 'undefined' ? bridge : null;
}

// Opens a result in the pane's preview window; without the bridge a click
// does nothing.
function qandaPreview(link) {
    var bridge = qandaBridge();
    if (bridge) {
        try {
            bridge.previewLink(link.getAttribute('data-title'), link.getAttribute('data-url'),
                               link.getAttribute('data-mode'));
        } catch (e) {
            // The bridge refused the call; the page stays as it is.
        }
    }
    return false;
}

function qandaSearch() {
    var keyword = document.getElementById('keyword').value;
    var appName = document.body.getAttribute('data-appname') || '';
    // encodeURIComponent keeps "+" a plus sign, as the service reads it.
    window.location.href = '/search/task_pane?appname=' + encodeURIComponent(appName)
        + '&keyword=' + encodeURIComponent(keyword);
    return false;
}

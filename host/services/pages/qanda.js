// The results page of the local help service. It follows the host theme
// through /pagekit/tellbox.js (demo-theme.js, in the head); previewLink
// answers nothing, so it is called on the bridge itself. Type-checked
// like the feedback page's script.
// @ts-check

function qandaBridge() {
    var bridge = window.external;
    return typeof tellbox !== 'undefined' && tellbox.available() ? bridge : null;
}

// Opens a result in the pane's preview window; without the bridge a click
// does nothing.
/** @param {HTMLElement} link */
function qandaPreview(link) {
    var bridge = qandaBridge();
    if (bridge) {
        try {
            bridge.previewLink(link.getAttribute('data-title') || '', link.getAttribute('data-url') || '',
                               link.getAttribute('data-mode') || '');
        } catch (e) {
            // The bridge refused the call; the page stays as it is.
        }
    }
    return false;
}

function qandaSearch() {
    var keyword = /** @type {HTMLInputElement} */ (document.getElementById('keyword')).value;
    var appName = document.body.getAttribute('data-appname') || '';
    // encodeURIComponent keeps "+" a plus sign, as the service reads it.
    window.location.href = '/search/task_pane?appname=' + encodeURIComponent(appName)
        + '&keyword=' + encodeURIComponent(keyword);
    return false;
}

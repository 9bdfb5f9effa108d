/* Entry point of the donate panel; index.html calls it once the page is
 * parsed. */
function load() {
    document.oncontextmenu = function () {
        return false;
    };
    require(["panelApi", "dataServices", "main"], function () {
    });
}

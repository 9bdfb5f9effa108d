/* Entry point of the donate panel; index.html calls load() once the page
 * is parsed. The full application replaces this start-up. */
function load() {
    document.oncontextmenu = function () {
        return false;
    };
}

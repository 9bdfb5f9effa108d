/* Kept empty: the place for development-only start-up code. */
define("load-dev", [], function () {
});

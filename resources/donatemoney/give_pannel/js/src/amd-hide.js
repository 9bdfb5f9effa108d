/* Hides the module loader from the library that follows, which would
 * otherwise define itself as an anonymous module. Closed by
 * amd-name-avalon.js. */
(function (define) {

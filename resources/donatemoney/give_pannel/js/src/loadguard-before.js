/* Run before avalon. avalon redefines the value setter of inputs and text
 * areas; QtWebKit's engine then loses their getter (the field reads as
 * undefined), so the getters are kept here and put back by
 * loadguard-after.js. */
var avalonValueGetters = (function () {
    var kept = [];
    var protos = [window.HTMLInputElement, window.HTMLTextAreaElement];
    for (var i = 0; i < protos.length; i++) {
        var proto = protos[i] && protos[i].prototype;
        var descriptor = proto && Object.getOwnPropertyDescriptor && Object.getOwnPropertyDescriptor(proto, "value");
        if (descriptor && descriptor.get) {
            kept.push([proto, descriptor.get]);
        }
    }
    return kept;
})();

/* avalon's header would make it an anonymous module, which RequireJS
 * refuses inside a joined file: it is hidden from the loader while it runs
 * and named "avalon" afterwards. */
(function (define) {

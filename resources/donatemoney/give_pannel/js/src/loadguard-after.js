}).call(window);

(function (kept) {
    for (var i = 0; i < kept.length; i++) {
        var proto = kept[i][0];
        var descriptor = Object.getOwnPropertyDescriptor(proto, "value");
        if (descriptor && !descriptor.get) {
            Object.defineProperty(proto, "value", {
                get: kept[i][1],
                set: descriptor.set,
                configurable: true,
                enumerable: descriptor.enumerable
            });
        }
    }
})(avalonValueGetters);

define("avalon", [], function () {
    return window.avalon;
});

}).call(window);

define("avalon", [], function () {
    return window.avalon;
});

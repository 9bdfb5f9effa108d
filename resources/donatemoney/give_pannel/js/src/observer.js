/* A small publish and subscribe hub, so that the host's notifications reach
 * whichever module listens without the modules knowing each other. */
define("observer", [], function () {
    var topics = {};

    function on(topic, handler) {
        (topics[topic] = topics[topic] || []).push(handler);
    }

    function off(topic, handler) {
        var list = topics[topic] || [];
        for (var i = list.length - 1; i >= 0; i--) {
            if (list[i] === handler) {
                list.splice(i, 1);
            }
        }
    }

    function trigger(topic) {
        var args = Array.prototype.slice.call(arguments, 1);
        // A copy: a handler may unsubscribe while the topic is delivered.
        var list = (topics[topic] || []).slice();
        for (var i = 0; i < list.length; i++) {
            list[i].apply(null, args);
        }
    }

    return {
        on: on,
        off: off,
        trigger: trigger
    };
});

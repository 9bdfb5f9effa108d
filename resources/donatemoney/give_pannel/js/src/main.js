/* The donate panel's view model "mainPannel": the amount and its tip, the
 * order, the payment polling and the member gift. */
define("main", ["jquery", "avalon", "panelApi", "dataServices", "collect", "util", "observer"],
function ($, avalon, api, dataServices, collect, util, observer) {
    avalon.config({ debug: false });

    var texts = {
        tooLittle: "1块钱都不给我 (┬＿┬)~",
        crowded: "亲，土豪太多造成服务器拥堵，请稍后再试。",
        network: "无法连接到服务器，请检查网络设置。"
    };
    // Upper bounds in hundredths, inclusive; above the last one the last
    // tip of all.
    var tips = [
        [1000, "么么哒~"],
        [5000, "我们会用行动来回报~"],
        [10000, "您真是个大好人~"],
        [50000, "我都感动的说不出话了~"],
        [100000, "就喜欢你这么任性~"]
    ];
    var topTip = "土豪我们做朋友吧~";
    var levelIcons = { 10: "iconvip_0", 14: "iconvip_1", 20: "iconvip_2", 40: "iconvip_3" };
    var giftLevels = {
        14: ["iconvip_1", "青铜会员"],
        20: ["iconvip_2", "白银会员"],
        40: ["iconvip_3", "白金会员"]
    };
    var drawCount = 9;
    var drawInterval = 120;
    var firstPollDelay = 500;
    var pollInterval = 1500;

    var drawing = false;
    // The session whose profile the page shows or is loading; null when
    // none is.
    var profileSession = null;
    var pollTimer = null;
    // Bumped whenever the page leaves the payment states, so that answers
    // to an earlier order's polls are dropped.
    var pollRound = 0;

    function isPaying() {
        return vm.stateindex === 2 || vm.stateindex === 3;
    }

    function tipFor(amount) {
        var cents = util.hundredths(amount);
        for (var i = 0; i < tips.length; i++) {
            if (cents <= tips[i][0]) {
                return tips[i][1];
            }
        }
        return topTip;
    }

    // avalon compares with what it rendered last: a typed "0" cleared back
    // to an already empty amount would stay in the field.
    function syncField() {
        var field = document.getElementById("money");
        if (field && field.value !== String(vm.money)) {
            field.value = vm.money;
        }
    }

    function computeTip() {
        var text = $.trim(String(vm.money));
        var amount = text === "" ? NaN : Number(text);
        if (isNaN(amount) || amount < 1) {
            if (vm.money !== "") {
                vm.money = "";
            }
            vm.moneyTip = texts.tooLittle;
            syncField();
            return;
        }
        if (amount > 999999) {
            amount = 999999;
        }
        // The test in binary floating point, the cut in decimal.
        if (amount * 100 !== Math.floor(amount * 100)) {
            amount = util.cutToHundredths(amount);
        }
        if (String(vm.money) !== String(amount)) {
            vm.money = String(amount);
        }
        vm.moneyTip = tipFor(amount);
        syncField();
    }

    // The amount rules on what the field holds now. avalon writes a change
    // into the model only a few milliseconds after the change event, later
    // than the click of a quick press and release.
    function takeFieldAmount() {
        var field = document.getElementById("money");
        if (field && field.value !== String(vm.money)) {
            vm.money = field.value;
        }
        computeTip();
    }

    // Typing is shut out while an order is on its way.
    function lockField(locked) {
        var field = document.getElementById("money");
        if (field) {
            field.readOnly = locked;
        }
    }

    function drawAmount() {
        vm.money = String(util.randomAmount());
    }

    function changeMoney() {
        if (drawing || vm.isCreateOrder) {
            return;
        }
        drawing = true;
        vm.changeClass = "btn_change_gray";
        vm.giveClass = "btn_gray";
        vm.moneyTip = "";
        var left = drawCount;
        (function next() {
            drawAmount();
            vm.moneyTip = "";
            if (--left > 0) {
                setTimeout(next, drawInterval);
                return;
            }
            drawing = false;
            vm.changeClass = "btn_change";
            vm.giveClass = "btn_orange";
            computeTip();
        })();
    }

    function forgetProfile() {
        profileSession = null;
        vm.userName = "";
        vm.defaultMemberid = "10";
        vm.defaultClassName = "iconvip_0";
        vm.defaultName = "注册用户";
    }

    function loadProfile(session) {
        profileSession = session;
        dataServices.user.query({ cache: false }).then(function (answer) {
            // An answer for a session already left behind.
            if (session !== profileSession) {
                return;
            }
            var data = answer && answer.data;
            if (!data) {
                profileSession = null;
                return;
            }
            vm.userName = String(data.nickname || "");
            if (data.vip) {
                vm.defaultName = String(data.vip.name || vm.defaultName);
                if (levelIcons[data.vip.memberid]) {
                    vm.defaultMemberid = String(data.vip.memberid);
                    vm.defaultClassName = levelIcons[data.vip.memberid];
                }
            }
        }, function () {
            // Asked again when next needed.
            if (session === profileSession) {
                profileSession = null;
            }
        });
    }

    // The profile of whoever is signed in now: asked once per session, and
    // another account's name and level never stay.
    function ensureProfile() {
        var session = api.sessionId();
        if (session === profileSession) {
            return;
        }
        if (profileSession !== null) {
            forgetProfile();
        }
        if (session) {
            loadProfile(session);
        }
    }

    function schedulePoll(delay) {
        clearTimeout(pollTimer);
        var round = pollRound;
        pollTimer = setTimeout(function () {
            pollTimer = null;
            poll(round);
        }, delay);
    }

    function showGift(data) {
        var level = giftLevels[data.memberid];
        if (level) {
            vm.newClassName = level[0];
            vm.newName = level[1];
            vm.newMemberid = String(data.memberid);
        }
        vm.serviceDate = data.month === undefined ? "" : String(data.month);
        // A level the page does not know was never given.
        vm.upgraded = !!level && Number(vm.newMemberid) > Number(vm.defaultMemberid);
        vm.stateindex = 5;
    }

    function poll(round) {
        if (round !== pollRound || !isPaying()) {
            return;
        }
        dataServices.dashang.select({ data: { order_id: vm.order_num }, cache: false }).then(function (answer) {
            if (round !== pollRound || !isPaying()) {
                return;
            }
            if (answer && answer.result === "ok" && answer.data && answer.data.status === "finish") {
                showGift(answer.data);
                return;
            }
            schedulePoll(pollInterval);
        });
        // A failed request ends the polling.
    }

    function stopPolling() {
        pollRound++;
        clearTimeout(pollTimer);
        pollTimer = null;
    }

    function order() {
        // What the payment states show is what was sent.
        var amount = String(vm.money);
        collect.send("clickdonate");
        ensureProfile();
        vm.isCreateOrder = "1";
        lockField(true);
        vm.errorText = "";
        dataServices.dashang.order({
            data: { type: 200001, count: amount, csource: "donate" },
            cache: false
        }).then(function (answer) {
            var data = answer && answer.result === "ok" && answer.data;
            var number = data && data.order_num ? String(data.order_num) : "";
            // Without a number there is nothing to pay or poll.
            if (!number) {
                vm.errorText = texts.crowded;
                return;
            }
            vm.orderImgSrc = qrImageUrl(data.img);
            vm.order_num = number;
            vm.orderMoney = amount;
            stopPolling();
            vm.stateindex = 2;
            schedulePoll(firstPollDelay);
        }, function () {
            vm.errorText = texts.network;
        }).always(function () {
            vm.isCreateOrder = "";
            lockField(false);
        });
    }

    function give(afterSignIn) {
        if (drawing || vm.giveClass === "btn_gray" || vm.isCreateOrder) {
            return;
        }
        takeFieldAmount();
        if (vm.money === "") {
            return;
        }
        if (!api.sessionId()) {
            // One sign-in per click: a host that signs in without a session
            // leaves the page where it is.
            if (afterSignIn === true) {
                return;
            }
            api.popLoginDialog(function (ok) {
                if (ok) {
                    ensureProfile();
                    give(true);
                }
            });
            return;
        }
        order();
    }

    // The QR picture comes over the membership service's scheme, also when
    // the order answer names it with plain http.
    function qrImageUrl(img) {
        var url = String(img || "");
        return api.memberScheme() === "https" ? url.replace(/^http:/i, "https:") : url;
    }

    // The host adds the user's session to this address.
    function webPay() {
        vm.stateindex = 3;
        api.openLink(api.memberUrl("/pay/alipay?order_id=" + encodeURIComponent(vm.order_num)), true);
    }

    function back() {
        stopPolling();
        vm.errorText = "";
        drawAmount();
        vm.stateindex = 1;
    }

    function giveButton() {
        if (vm.subGiveTitle === "领取") {
            api.openUserPanel(true);
            vm.subGiveClass = "btn_back";
            vm.subGiveTitle = "返回";
        } else if (vm.subGiveTitle === "返回") {
            window.location.reload();
        }
    }

    function init() {
        collect.send("show");
        drawAmount();
        computeTip();
        ensureProfile();
    }

    var vm = avalon.define({
        $id: "mainPannel",
        stateindex: 1,
        money: "",
        moneyTip: "",
        orderImgSrc: "",
        order_num: "",
        orderMoney: "",
        userName: "",
        serviceDate: "",
        isCreateOrder: "",
        defaultMemberid: "10",
        defaultClassName: "iconvip_0",
        defaultName: "注册用户",
        newMemberid: "20",
        newClassName: "iconvip_1",
        newName: "青铜会员",
        isNotFirstBuyAndLogin: true,
        subGiveClass: "btn_green",
        subGiveTitle: "领取",
        changeClass: "btn_change",
        giveClass: "btn_orange",
        errorText: "",
        upgraded: true,
        changeMoney: changeMoney,
        computeTip: computeTip,
        give: function () {
            give(false);
        },
        webPay: webPay,
        back: back,
        giveButton: giveButton,
        historyBack: function () {
            window.history.back();
        },
        init: init
    });

    // When a state shows, the focus goes to its heading: the element
    // clicked to get there is hidden with its state, and the focus would
    // fall to the page itself. Some headings are for screen readers only,
    // one pixel in size; one that the state does not show has none.
    function focusState(state) {
        var headings = document.querySelectorAll(".state" + state + " h2");
        for (var i = 0; i < headings.length; i++) {
            if (headings[i].offsetWidth > 0 && headings[i].offsetHeight > 0) {
                headings[i].focus();
                return true;
            }
        }
        return false;
    }

    vm.$watch("stateindex", function (state) {
        if (!focusState(state)) {
            // Not rendered yet.
            setTimeout(function () {
                if (vm.stateindex === state) {
                    focusState(state);
                }
            }, 0);
        }
    });

    // The draw shows its amounts without tips until its last one.
    vm.$watch("money", function () {
        if (!drawing) {
            computeTip();
        }
    });

    // A sign-out or another session: the profile of the one now signed in.
    observer.on("userStateChanged", function (logined) {
        if (logined) {
            ensureProfile();
        } else {
            forgetProfile();
        }
    });

    avalon.ready(function () {
        // avalon binds the page by itself when the model existed before the
        // document was ready.
        if (!vm.$render) {
            avalon.scan(document.body);
        }
        vm.init();
    });

    return vm;
});

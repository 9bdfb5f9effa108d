// Calls that docs/pagekit/tellbox.d.ts must refuse, each marked with the
// directive that expects an error on the next line: tsc passes this file
// only if every marked call is refused.

const kitBase = "http://127.0.0.1:9701";

// @ts-expect-error: the layer names the callback; a page never does
tellbox.httpGet({ url: kitBase + "/echo", callback: "onAnswer" });
// @ts-expect-error: a null field would go as empty text
tellbox.httpPost({ url: kitBase + "/echo", data: { a: null } });
// @ts-expect-error: the network layer sets Host
tellbox.httpGet({ url: kitBase + "/echo" }, { Host: "example.org" });
// @ts-expect-error: a time-out is milliseconds
tellbox.httpGet({ url: kitBase + "/echo", timeout: "soon" });
// @ts-expect-error: selectFile takes no callback name
tellbox.selectFile("onFile");
// @ts-expect-error: uploadFile takes an announced file or its address
tellbox.uploadFile(5);
tellbox.httpGet({ url: kitBase + "/echo" }).then((answer) => {
    // @ts-expect-error: a resolved answer is a success; failures reject
    if (answer.error_code === "NETWORK_ERROR") return;
    // @ts-expect-error: the body is text, parse it yourself
    const n: number = answer.params.data;
    document.title = String(n);
});
tellbox.screenGrab().then((picture) => {
    // @ts-expect-error: null when cancelled
    document.title = picture.name;
});

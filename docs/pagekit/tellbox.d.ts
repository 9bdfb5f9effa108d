// Types of tellbox.js, the promise layer over window.external. Needs the
// bridge's own types beside it:
//     /// <reference path="../external.d.ts" />
//     /// <reference path="tellbox.d.ts" />
// and a lib with Promise (ES2015 or later), since the layer returns them.
/// <reference path="../external.d.ts" />

declare namespace TellboxKit {
    /** httpGet's request, without the callback (the layer names it). */
    interface GetRequest {
        url: Tellbox.WebUrl;
        /** Milliseconds, at least 1; 30000 when left out. */
        timeout?: Tellbox.Milliseconds;
        cookie?: Tellbox.CookieMap;
    }

    /** httpPost's request: the form fields go sorted by name, not encoded. */
    interface PostRequest extends GetRequest {
        /** {} when left out. */
        data?: Tellbox.FormFields;
    }

    /** What an HTTP promise resolves with: the body under params.data. */
    interface SuccessAnswer extends Tellbox.HttpAnswer {
        error_code: "SUCCESS";
    }

    /**
     * Why a promise of the layer was rejected:
     * - "NO_BRIDGE": window.external is not there (outside the panes, or an untrusted page);
     * - "LOST_PARAM_NAME", "INVALID_PARAM_VALUE": refused at once, nothing was sent;
     * - "NETWORK_ERROR": the reply failed (also HTTP 400 and above);
     * - "NETWORK_TIMEOUT": the time-out passed first; the server may still have
     *   received the request, so only resend what is safe to repeat;
     * - "CALL_FAILED": the engine refused the call's arguments.
     */
    type ErrorCode =
        | "NO_BRIDGE"
        | "LOST_PARAM_NAME"
        | "INVALID_PARAM_VALUE"
        | "NETWORK_ERROR"
        | "NETWORK_TIMEOUT"
        | "CALL_FAILED";

    interface Error extends globalThis.Error {
        name: "TellboxError";
        code: ErrorCode;
    }

    /** A file announced by selectFile or screenGrab. */
    interface File {
        /** The name without its folder. */
        name: string;
        /** Its size in bytes. */
        size: number;
        /** The address for uploadFile, or "illegalFile" (10 MiB or more). */
        url: string;
        /** false for a file of 10 MiB or more, which cannot be uploaded. */
        uploadable: boolean;
    }

    /** Hears every account change (not the state at start: ask isSignedIn()). */
    type UserStateListener = (signedIn: boolean, session: string) => void;

    interface Api {
        /** Whether window.external is there. */
        available(): boolean;
        /** A GET; resolves with the answer on SUCCESS, rejects with an Error otherwise. */
        httpGet(request: GetRequest, headers?: Tellbox.HeaderMap): Promise<SuccessAnswer>;
        /** A POST of request.data; as httpGet. */
        httpPost(request: PostRequest, headers?: Tellbox.HeaderMap): Promise<SuccessAnswer>;
        /**
         * Opens the file dialog; resolves with the files announced. A dialog
         * closed without a choice announces nothing: that selection resolves
         * with [] when the next selectFile() begins.
         */
        selectFile(): Promise<File[]>;
        /**
         * Runs the host's screen grab; resolves with the picture. A cancelled
         * grab (or a view without the grab) announces nothing: that grab
         * resolves with null when the next screenGrab() begins.
         */
        screenGrab(): Promise<File | null>;
        /** Uploads an announced file (or its url); resolves true or false. */
        uploadFile(file: File | string): Promise<boolean>;
        /** Asks the host to sign the user in; resolves with the outcome. */
        signIn(): Promise<boolean>;
        /** Whether someone is signed in now. */
        isSignedIn(): boolean;
        /** Calls listener on each account change; returns the function that stops it. */
        onUserStateChanged(listener: UserStateListener): () => void;
        /** The host theme's name: "2016black", "2016white", or "" without a bridge or theme. */
        themeName(): string;
        /** true in the dark theme ("2016black"). */
        isDarkTheme(): boolean;
    }
}

declare const tellbox: TellboxKit.Api;

// The AWS SDK's multipart upload of one file to the demo storage, in one
// long-running process, so that only the upload call is timed. Each line
// "upload" on standard input uploads the file once with the client kept
// from before and answers with the call's time in milliseconds on standard
// output; "fresh" does the same with a new client (so new connections) that
// is kept from then on. Either may name another key and file: "upload KEY
// FILE". An error ends the process.
// Arguments: endpoint, bucket, key, file.
import { S3Client } from "@aws-sdk/client-s3";
import { Upload } from "@aws-sdk/lib-storage";
import { createReadStream } from "node:fs";
import { performance } from "node:perf_hooks";
import { createInterface } from "node:readline";

const [endpoint, bucket, key, file] = process.argv.slice(2);

const makeClient = () => new S3Client({
  endpoint,
  region: "us-east-1",
  forcePathStyle: true,
  // The demo storage checks no signature; the SDK needs one to sign with.
  credentials: { accessKeyId: "demo", secretAccessKey: "demo" },
  // Otherwise as the SDK ships: it sends each part's CRC32 in a header
  // (x-amz-checksum-crc32, no chunked body), which the demo storage ignores,
  // and signs a SHA-256 of each body. The benchmark checks that the stored
  // object is the file.
});
let client = makeClient();

async function uploadOnce(objectKey, path) {
  const start = performance.now();
  const upload = new Upload({
    client,
    params: { Bucket: bucket, Key: objectKey, Body: createReadStream(path) },
    partSize: 5 * 1024 * 1024,
    queueSize: 1,
  });
  await upload.done();
  return performance.now() - start;
}

const lines = createInterface({ input: process.stdin });
for await (const line of lines) {
  const [command, objectKey = key, path = file] = line.trim().split(/\s+/);
  if (command !== "upload" && command !== "fresh") continue;
  try {
    if (command === "fresh") {
      // The old client's idle connections go with it.
      client.destroy();
      client = makeClient();
    }
    const ms = await uploadOnce(objectKey, path);
    process.stdout.write(`${ms.toFixed(3)}\n`);
  } catch (error) {
    process.stderr.write(`sdkupload: ${error && error.message ? error.message : error}\n`);
    process.exit(1);
  }
}

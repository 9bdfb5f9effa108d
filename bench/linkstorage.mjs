// The demo object storage for the delayed-link benchmark
// (scripts/bench-link.sh): the pinned s3rver of node_modules, as
// ObjectStorageDemo runs it (bucket "zefro"), on ADDRESS and a free port,
// counting the TCP connections it accepts. Prints "port N" once it listens;
// each line "count" on standard input is answered with the number of
// connections accepted so far; ends when standard input closes.
//   node linkstorage.mjs SOURCE_DIR ADDRESS DATA_DIR
import { mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { createInterface } from "node:readline";

const [sourceDir, address, dataDir] = process.argv.slice(2);
const require = createRequire(join(sourceDir, "package.json"));
const S3rver = require("s3rver");

mkdirSync(join(dataDir, "zefro"), { recursive: true });
let connections = 0;
const server = new S3rver({ hostname: address, port: 0, silent: true, directory: dataDir }).run((error, host, port) => {
  if (error) {
    process.stderr.write(`linkstorage: ${error.message || error}\n`);
    process.exit(1);
  }
  process.stdout.write(`port ${port}\n`);
});
server.on("connection", () => {
  connections += 1;
});

const lines = createInterface({ input: process.stdin });
lines.on("line", (line) => {
  if (line.trim() === "count") process.stdout.write(`${connections}\n`);
});
lines.on("close", () => process.exit(0));

#!/usr/bin/env python3
"""The measuring half of the delayed-link upload benchmark.

scripts/bench-link.sh makes the namespaces, the link and the switch, builds
the programs and runs this; it removes what it made when this ends. Here:
the demo signer and the storage in the server namespace, the link's delay
(wirefilter, restarted for each round-trip time), the upload chain's client
and the AWS SDK's in the client namespace, the uploads, their checks and the
figures.

Each cell (who uploads, which file, first or second upload) is timed in
--runs rounds at each delay, after one round that is not counted; within a
round the chain and the SDK take turns, in alternating order. A first upload
runs on a new bridge (a new network access object) or a new SDK client, the
second on the same one. Before each upload its stored object is removed and
after it the stored object must equal the file.

Connections: the TCP connections the server namespace accepted during the
upload (the namespace's TcpPassiveOpens), of which the storage counted its
own; the rest went to the signer. The client namespace's retransmitted TCP
segments show whether the link itself lost anything.
"""

import argparse
import hashlib
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import time

CLIENT_ADDRESS = "10.203.17.1"
SERVER_ADDRESS = "10.203.17.2"
BUCKET = "zefro"
PART_FILE_SIZE = int(9.9 * 1024 * 1024)
SMALL_FILE_SIZE = 200 * 1024
ANSWER_TIMEOUT_S = 240

FILES = [("2part", "9.9 MiB", PART_FILE_SIZE), ("200k", "200 KiB", SMALL_FILE_SIZE)]
SIDES = [("chain", "our chain"), ("sdk", "AWS SDK")]
WHICH = ["first", "second"]


class BenchError(Exception):
    pass


def log(text):
    print(f"bench-link: {text}", file=sys.stderr, flush=True)


class LineProcess:
    """A child that answers lines on its standard output."""

    def __init__(self, name, argv, env=None):
        self.name = name
        self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env,
                                        bufsize=0)
        self.buffer = b""

    @property
    def pid(self):
        return self.process.pid

    def send(self, line):
        try:
            self.process.stdin.write(line.encode() + b"\n")
        except BrokenPipeError:
            raise BenchError(f"{self.name} has ended")

    def read_line(self, timeout=ANSWER_TIMEOUT_S):
        deadline = time.monotonic() + timeout
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BenchError(f"{self.name} did not answer in {timeout} s")
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    raise BenchError(f"{self.name} ended (exit status {self.process.wait()})")
                self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return line.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
            except OSError:
                pass
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.terminate()
                try:
                    self.process.wait(5)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()


def netns(namespace, *argv):
    return ["ip", "netns", "exec", namespace, *argv]


def tcp_counter(pid, name):
    """A TCP counter of the network namespace of pid, such as PassiveOpens
    (the connections accepted so far)."""
    with open(f"/proc/{pid}/net/snmp") as snmp:
        rows = [line.split() for line in snmp if line.startswith("Tcp:")]
    return int(rows[1][rows[0].index(name)])


def md5_of(path):
    digest = hashlib.md5()
    with open(path, "rb") as data:
        for block in iter(lambda: data.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def write_file(path, size):
    with open(path, "wb") as out:
        left = size
        while left:
            block = os.urandom(min(left, 1 << 20))
            out.write(block)
            left -= len(block)


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


class Bench:
    def __init__(self, args):
        self.args = args
        self.children = []
        self.wirefilter = None
        self.storage_dir = os.path.join(args.work, "storage")
        self.files = {}
        # (side, file, which, rtt label) -> list of (ms, connections, storage connections)
        self.samples = {}
        self.pings = {}
        # rtt label -> (segments sent, segments retransmitted) by the client
        # namespace: the link should lose next to nothing.
        self.segments = {}

    def start(self, name, argv, env=None):
        child = LineProcess(name, argv, env)
        self.children.append(child)
        return child

    def stop(self, child):
        child.stop()
        if child in self.children:
            self.children.remove(child)

    def stop_all(self):
        self.stop_wirefilter()
        for child in reversed(self.children):
            child.stop()
        self.children = []

    # The link.

    def start_wirefilter(self, delay_ms):
        env = dict(os.environ, LD_PRELOAD=self.args.dgram_shim)
        log_file = open(os.path.join(self.args.work, f"wirefilter-{delay_ms}.log"), "wb")
        # Its standard input stays open (it ends when that closes); no
        # console of its own.
        self.wirefilter = subprocess.Popen(
            netns(self.args.link_ns, "wirefilter", "-v", f"{self.args.switch}:tap://{self.args.tap}",
                  "-d", str(delay_ms)),
            stdin=subprocess.PIPE, stdout=log_file, stderr=subprocess.STDOUT, env=env)
        log_file.close()

    def stop_wirefilter(self):
        if self.wirefilter and self.wirefilter.poll() is None:
            self.wirefilter.terminate()
            try:
                self.wirefilter.wait(5)
            except subprocess.TimeoutExpired:
                self.wirefilter.kill()
                self.wirefilter.wait()
        self.wirefilter = None

    def ping(self, count):
        result = subprocess.run(netns(self.args.client_ns, "ping", "-n", "-c", str(count), "-i", "0.2", "-W", "2",
                                      SERVER_ADDRESS), capture_output=True, text=True)
        return [float(t) for t in re.findall(r"time=([0-9.]+) ms", result.stdout)]

    def wait_for_link(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.ping(1):
                return
            if self.wirefilter.poll() is not None:
                raise BenchError("wirefilter ended; see its log in the work directory")
        raise BenchError("no answer over the link")

    def measure_rtt(self):
        # The first answer may wait for address resolution.
        times = self.ping(21)[1:]
        if len(times) < 15:
            raise BenchError(f"the link lost pings: {len(times)} of 20 answered")
        return times

    # The servers.

    def start_servers(self):
        os.makedirs(self.storage_dir)
        self.storage = self.start("storage", netns(self.args.server_ns, "node", "--no-warnings",
                                                   os.path.join(self.args.source, "bench", "linkstorage.mjs"),
                                                   self.args.source, SERVER_ADDRESS, self.storage_dir))
        storage_port = self.expect_port(self.storage)
        # A sanitizer build's runtime would refuse to start behind the shim.
        asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        env = dict(os.environ, LD_PRELOAD=self.args.bind_shim, LINKBENCH_BIND_ADDRESS=SERVER_ADDRESS,
                   ASAN_OPTIONS=asan)
        self.signer = self.start("signer", netns(self.args.server_ns,
                                                 os.path.join(self.args.tools, "linksignerrunner")), env)
        signer_port = self.expect_port(self.signer)
        self.signer_url = f"http://{SERVER_ADDRESS}:{signer_port}"
        self.storage_host = f"{SERVER_ADDRESS}:{storage_port}"
        self.storage_url = f"http://{self.storage_host}/{BUCKET}/"
        log(f"signer {self.signer_url}, storage {self.storage_url}")

    @staticmethod
    def expect_port(child):
        line = child.read_line(30)
        if not line.startswith("port "):
            raise BenchError(f"{child.name} said {line!r}")
        return int(line.split()[1])

    def connections(self):
        self.storage.send("count")
        return tcp_counter(self.storage.pid, "PassiveOpens"), int(self.storage.read_line(10))

    def stored_path(self, key):
        return os.path.join(self.storage_dir, BUCKET, key)

    # The clients.

    def start_clients(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        chain = self.start("chain client", netns(self.args.client_ns, os.path.join(self.args.tools, "linkuploadclient"),
                                                 self.signer_url, self.storage_url, self.storage_host,
                                                 str(self.args.think_ms)), env)
        if chain.read_line(60) != "ready":
            raise BenchError("the chain client did not start")
        sdk = self.start("SDK client", netns(self.args.client_ns, "node", "--no-warnings",
                                             os.path.join(self.args.source, "bench", "sdkupload.mjs"),
                                             f"http://{self.storage_host}", BUCKET, "sdk-2part.bin",
                                             self.files["2part"]))
        return chain, sdk

    def upload(self, side, client, file_name, which):
        path = self.files[file_name]
        key = self.keys[(side, file_name)]
        shutil.rmtree(self.stored_path(key), ignore_errors=True)
        opens_before, storage_before = self.connections()
        if side == "chain":
            client.send(f"{'fresh' if which == 'first' else 'again'} {path}")
            answer = client.read_line()
            parts = answer.split()
            if len(parts) != 3 or parts[0] != "ok":
                raise BenchError(f"our chain's upload of {file_name} failed: {answer}")
            ms = float(parts[1])
            if parts[2] != key:
                raise BenchError(f"our chain stored {parts[2]}, not {key}")
        else:
            client.send(f"{'fresh' if which == 'first' else 'upload'} {key} {path}")
            answer = client.read_line()
            try:
                ms = float(answer)
            except ValueError:
                raise BenchError(f"the SDK's upload of {file_name} failed: {answer}")
        opens_after, storage_after = self.connections()
        self.check_stored(key, file_name)
        return ms, opens_after - opens_before, storage_after - storage_before

    def check_stored(self, key, file_name):
        stored = os.path.join(self.stored_path(key), ".dummys3_content")
        # The storage may answer the completion before its file is flushed.
        deadline = time.monotonic() + 5
        while True:
            if os.path.exists(stored) and md5_of(stored) == self.digests[file_name]:
                return
            if time.monotonic() > deadline:
                raise BenchError(f"the stored object {key} is not the file {file_name}")
            time.sleep(0.05)

    # The whole run.

    def run(self):
        started = time.monotonic()
        for name, _, size in FILES:
            path = os.path.join(self.args.work, f"upload-{name}.bin")
            write_file(path, size)
            self.files[name] = path
        self.digests = {name: md5_of(path) for name, path in self.files.items()}
        self.keys = {}
        for name, _, _ in FILES:
            self.keys[("chain", name)] = self.digests[name] + ".bin"
            self.keys[("sdk", name)] = f"sdk-{name}.bin"
        self.start_servers()

        for delay in self.args.delays:
            label = f"rtt{2 * delay}"
            self.start_wirefilter(delay)
            self.wait_for_link()
            pings = self.measure_rtt()
            log(f"delay {delay} ms each way: ping median {statistics.median(pings):.1f} ms")
            chain, sdk = self.start_clients()
            clients = {"chain": chain, "sdk": sdk}
            sent = tcp_counter(chain.pid, "OutSegs")
            resent = tcp_counter(chain.pid, "RetransSegs")
            for file_name, _, _ in FILES:
                for round_number in range(self.args.runs + 1):
                    order = ["chain", "sdk"] if round_number % 2 == 0 else ["sdk", "chain"]
                    for side in order:
                        for which in WHICH:
                            sample = self.upload(side, clients[side], file_name, which)
                            if round_number > 0:
                                self.samples.setdefault((side, file_name, which, label), []).append(sample)
                log(f"{label} {file_name}: {self.args.runs} rounds done")
            self.segments[label] = (tcp_counter(chain.pid, "OutSegs") - sent,
                                    tcp_counter(chain.pid, "RetransSegs") - resent)
            if self.segments[label][1] > self.segments[label][0] / 1000:
                log(f"warning: the link lost segments at {label}: {self.segments[label][1]} of "
                    f"{self.segments[label][0]} were sent again; these times are not a clean link's")
            self.stop(chain)
            self.stop(sdk)
            pings += self.measure_rtt()
            self.pings[label] = pings
            self.stop_wirefilter()
        self.elapsed = time.monotonic() - started

    # The figures.

    def report(self):
        labels = [f"rtt{2 * d}" for d in self.args.delays]
        rtt = {label: statistics.median(self.pings[label]) for label in labels}
        lines = []
        table = []

        def figure(name, value, unit):
            text = str(value) if isinstance(value, int) else f"{value:.{3 if abs(value) < 10 else 1}f}"
            lines.append(f"{name}: {text} {unit}")

        for label in labels:
            figure(f"link_{label}_ping_ms", rtt[label], "ms")
            sent, resent = self.segments[label]
            figure(f"link_{label}_client_segments", sent, "segments")
            figure(f"link_{label}_client_retransmitted", resent, "segments")
        medians = {}
        for side, side_text in SIDES:
            for file_name, file_text, _ in FILES:
                for which in WHICH:
                    cell = f"{side}_{file_name}_{which}"
                    row = [f"{side_text}, {file_text}, {which}"]
                    for label in labels:
                        samples = self.samples[(side, file_name, which, label)]
                        times = [s[0] for s in samples]
                        median = statistics.median(times)
                        q1, q3 = quartiles(times)
                        conns = statistics.median([s[1] for s in samples])
                        storage = statistics.median([s[2] for s in samples])
                        medians[(side, file_name, which, label)] = median
                        figure(f"link_{cell}_{label}_ms", median, "ms")
                        figure(f"link_{cell}_{label}_iqr_ms", q3 - q1, "ms")
                        figure(f"link_{cell}_{label}_connections", conns, "connections")
                        row.append(f"{median:7.0f} [{q1:.0f}-{q3:.0f}]")
                        row.append(f"{conns:g} ({conns - storage:g}+{storage:g})")
                    if len(labels) >= 2:
                        low, high = labels[0], labels[-1]
                        trips = (medians[(side, file_name, which, high)] - medians[(side, file_name, which, low)]) \
                            / (rtt[high] - rtt[low])
                        figure(f"link_{cell}_round_trips", trips, "rtt")
                        row.append(f"{trips:.1f}")
                    table.append(row)

        goals = []
        for label in labels:
            for which in WHICH:
                ratio = medians[("chain", "2part", which, label)] / medians[("sdk", "2part", which, label)]
                figure(f"link_goal_2part_{which}_{label}_chain_vs_sdk", ratio, "x")
                goals.append(f"9.9 MiB {which} upload at {label[3:]} ms, our chain / SDK: {ratio:.2f} x")
        if len(labels) >= 2:
            for side, side_text in SIDES:
                trips = (medians[(side, "200k", "second", labels[-1])] - medians[(side, "200k", "second", labels[0])]) \
                    / (rtt[labels[-1]] - rtt[labels[0]])
                figure(f"link_goal_200k_second_{side}_round_trips", trips, "rtt")
                goals.append(f"200 KiB second upload, {side_text}: {trips:.1f} round trips")
        figure("link_run_s", self.elapsed, "s")

        out = sys.stdout
        out.write("\n".join(lines) + "\n\n")
        header = ["cell"]
        for label in labels:
            header += [f"{label[3:]} ms: median [IQR] ms", "conns (signer+storage)"]
        if len(labels) >= 2:
            header.append("round trips")
        widths = [max(len(str(r[i])) for r in table + [header]) for i in range(len(header))]
        pings = ", ".join(f"{label[3:]} ms link: ping {rtt[label]:.1f} ms" for label in labels)
        out.write(f"Delayed-link upload, {self.args.runs} runs a cell, think {self.args.think_ms} ms; {pings}\n")
        resent = ", ".join(f"{label[3:]} ms: {self.segments[label][1]} of {self.segments[label][0]}" for label in labels)
        out.write(f"Client's TCP segments retransmitted: {resent}\n")
        for row in [header] + table:
            out.write("  ".join(str(c).ljust(w) for c, w in zip(row, widths)).rstrip() + "\n")
        out.write("\n" + "\n".join(goals) + "\n")
        out.write(f"Run time {self.elapsed:.0f} s\n")
        out.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source", required=True, help="the tree with bench/ and node_modules/")
    parser.add_argument("--tools", required=True, help="where linkuploadclient and linksignerrunner are")
    parser.add_argument("--dgram-shim", required=True)
    parser.add_argument("--bind-shim", required=True)
    parser.add_argument("--client-ns", required=True)
    parser.add_argument("--server-ns", required=True)
    parser.add_argument("--link-ns", required=True)
    parser.add_argument("--switch", required=True, help="vde_switch's socket directory")
    parser.add_argument("--tap", required=True, help="the tap wirefilter opens on the server's side")
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--delays", default="10,30", help="one-way delays in ms, comma-separated")
    parser.add_argument("--think-ms", type=int, default=0,
                        help="pause of our chain's client between picking the file and uploading it")
    args = parser.parse_args()
    args.delays = [int(d) for d in args.delays.split(",")]
    if args.runs < 1:
        parser.error("--runs must be at least 1")

    # The calling script stops this with SIGTERM when it is interrupted.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    bench = Bench(args)
    try:
        bench.run()
    except BenchError as error:
        log(str(error))
        return 1
    finally:
        bench.stop_all()
    bench.report()
    return 0


if __name__ == "__main__":
    sys.exit(main())

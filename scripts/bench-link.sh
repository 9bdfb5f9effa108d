#!/usr/bin/env bash
# The upload benchmark over a link with a real round-trip time: our upload
# chain (the bridge of the build given, default build/) against the AWS
# SDK's multipart Upload, to the demo signer and s3rver on the other side of
# a delayed link, at 20 and 60 ms. Prints "NAME: VALUE UNIT" lines and a
# table (bench/linkbench.py says what is measured).
#
#   scripts/bench-link.sh [BUILD_DIR] [--runs N] [--delays MS,MS] [--think-ms MS]
#
# Needs root: it makes three network namespaces (client, server and the
# link between them: two bridges, two taps, vde_switch as a hub and
# wirefilter for the delay, each way). Everything it starts or makes is
# removed again when it ends, fails or is interrupted. Installs vde2 and
# iputils-ping when they are missing. Not part of the tests or of CI.
set -euo pipefail

# All in one function, read whole before it runs: the file may change (a
# checkout, an edit) while a run is under way.
main() {
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

  if [ "$(id -u)" -ne 0 ]; then
    echo "bench-link: needs root (network namespaces, tap devices, a per-namespace sysctl); nothing was measured" >&2
    exit 1
  fi
  if [ "${1:-}" = "--check-root" ]; then
    exit 0
  fi

  build="build"
  if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build="$1"
    shift
  fi
  build="$(cd "$build" 2>/dev/null && pwd)" || { echo "bench-link: no build directory ${build}" >&2; exit 1; }
  if [ ! -f "$build/CMakeCache.txt" ] || [ ! -f "$build/lib/libvcore.so" ]; then
    echo "bench-link: $build is not a finished build of the project (make build)" >&2
    exit 1
  fi

  # Tools of the link, only for this benchmark.
  need=()
  command -v vde_switch >/dev/null 2>&1 && command -v wirefilter >/dev/null 2>&1 || need+=(vde2)
  command -v ping >/dev/null 2>&1 || need+=(iputils-ping)
  if [ ${#need[@]} -gt 0 ]; then
    echo "bench-link: installing ${need[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${need[@]}" >&2; then
      apt-get -o DPkg::Lock::Timeout=300 update >&2
      apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${need[@]}" >&2
    fi
  fi
  if [ ! -f "$root/node_modules/s3rver/package.json" ] || [ ! -f "$root/node_modules/@aws-sdk/lib-storage/package.json" ]; then
    bash "$root/scripts/setup.sh" >&2
  fi

  # The client and the signer, built against the libraries of the build given
  # (which may come from another tree), with the two preloaded shims.
  tools="${LINKBENCH_TOOLS_DIR:-$build/linkbench}"
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  mkdir -p "$tools"
  # Runs at the same time share the directory: one builds at a time.
  flock "$tools/.lock" bash -c 'cmake -S "$1" -B "$2" -DTELLBOX_BUILD_DIR="$3" "${@:5}" >/dev/null && cmake --build "$2" -j "$4" >/dev/null' \
    bash "$root/bench/linkbench" "$tools" "$build" "${JOBS:-8}" "${launcher[@]}"

  suffix="$$"
  client_ns="tlb-client-$suffix"
  server_ns="tlb-server-$suffix"
  link_ns="tlb-link-$suffix"
  work=""
  driver=""

  # Every process in our namespaces is one this script started.
  stop_namespace_processes() {
    local ns pids left
    for signal in TERM KILL; do
      left=""
      for ns in "$client_ns" "$server_ns" "$link_ns"; do
        pids="$(ip netns pids "$ns" 2>/dev/null || true)"
        if [ -n "$pids" ]; then
          kill -s "$signal" $pids 2>/dev/null || true
          left+=" $pids"
        fi
      done
      [ -z "$left" ] && return 0
      for _ in $(seq 50); do
        local alive=0
        for pid in $left; do
          kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ "$alive" -eq 0 ] && break
        sleep 0.1
      done
    done
  }

  cleanup() {
    local status=$?
    trap - EXIT INT TERM
    if [ -n "$driver" ] && kill -0 "$driver" 2>/dev/null; then
      kill -TERM "$driver" 2>/dev/null || true
      for _ in $(seq 100); do
        kill -0 "$driver" 2>/dev/null || break
        sleep 0.1
      done
      kill -KILL "$driver" 2>/dev/null || true
      wait "$driver" 2>/dev/null || true
    fi
    stop_namespace_processes
    # The veths, bridges and taps live only in these namespaces and go with
    # them.
    for ns in "$client_ns" "$server_ns" "$link_ns"; do
      ip netns del "$ns" 2>/dev/null || true
    done
    [ -n "$work" ] && rm -rf "$work"
    exit "$status"
  }
  trap cleanup EXIT
  trap 'echo "bench-link: failed: $BASH_COMMAND" >&2' ERR
  trap 'exit 130' INT
  trap 'exit 143' TERM

  work="$(mktemp -d /tmp/tellbox-linkbench.XXXXXX)"

  # client (10.203.17.1) - veth - [bridge bc - tap ta] = vde_switch hub =
  # wirefilter = [tap tb - bridge bs] - veth - server (10.203.17.2)
  for ns in "$client_ns" "$server_ns" "$link_ns"; do
    ip netns add "$ns"
    ip -n "$ns" link set lo up
  done
  ip -n "$link_ns" link add bs type bridge
  ip -n "$link_ns" link add bc type bridge
  ip -n "$link_ns" link add vs type veth peer name eth0 netns "$server_ns"
  ip -n "$link_ns" link add vc type veth peer name eth0 netns "$client_ns"
  ip -n "$link_ns" tuntap add ta mode tap
  ip -n "$link_ns" tuntap add tb mode tap
  # Long queues on the taps, and room for bursts in the unix datagram sockets
  # between the switch and the filter (with the shim): otherwise the link
  # drops segments that the benchmark would time as retransmissions.
  ip -n "$link_ns" link set ta txqueuelen 10000
  ip -n "$link_ns" link set tb txqueuelen 10000
  ip netns exec "$link_ns" sysctl -q -w net.unix.max_dgram_qlen=4096
  ip -n "$link_ns" link set vs master bs
  ip -n "$link_ns" link set tb master bs
  ip -n "$link_ns" link set vc master bc
  ip -n "$link_ns" link set ta master bc
  for dev in bs bc vs vc ta tb; do
    ip -n "$link_ns" link set "$dev" up
  done
  ip -n "$server_ns" addr add 10.203.17.2/24 dev eth0
  ip -n "$server_ns" link set eth0 up
  ip -n "$client_ns" addr add 10.203.17.1/24 dev eth0
  ip -n "$client_ns" link set eth0 up

  if ! ip netns exec "$link_ns" env LD_PRELOAD="$tools/dgrambuffers.so" \
    vde_switch --daemon --hub --tap ta --sock "$work/switch" --pidfile "$work/switch.pid" \
    </dev/null >"$work/switch.log" 2>&1; then
    echo "bench-link: vde_switch did not start:" >&2
    cat "$work/switch.log" >&2
    exit 1
  fi

  # In the background, so that an interruption reaches the trap at once.
  python3 "$root/bench/linkbench.py" \
    --source "$root" --tools "$tools" \
    --dgram-shim "$tools/dgrambuffers.so" --bind-shim "$tools/loopbackbind.so" \
    --client-ns "$client_ns" --server-ns "$server_ns" --link-ns "$link_ns" \
    --switch "$work/switch" --tap tb --work "$work" "$@" &
  driver=$!
  status=0
  wait "$driver" || status=$?
  driver=""
  exit "$status"
}
main "$@"; exit

#!/usr/bin/env bash
# Runs every benchmark; each prints "NAME: VALUE UNIT" lines.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  case "$(basename "$b")" in
    bench_addonload_hostloaded|bench_addonload_qtonly) continue ;;
  esac
  "$b"
done

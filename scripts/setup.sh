#!/usr/bin/env bash
# Installs the Debian packages and the npm packages the build and the tests
# need; only what is missing. Quick when everything is present. Safe to run
# any number of times.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  build-essential cmake pkg-config
  qtbase5-dev libqt5webkit5-dev qttools5-dev qttools5-dev-tools
  qtbase5-private-dev
  libqt5x11extras5-dev libxcb1-dev
  libjsoncpp-dev
  xvfb xauth fonts-wqy-microhei
  python3
  chromium
  curl
)
# The page libraries and the browser driver come from npm; Node may already
# be on the machine without Debian's package.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  apt_opts=(-o DPkg::Lock::Timeout=300 -y --no-install-recommends)
  if ! $SUDO apt-get "${apt_opts[@]}" install "${missing[@]}"; then
    $SUDO apt-get -o DPkg::Lock::Timeout=300 update
    $SUDO apt-get "${apt_opts[@]}" install "${missing[@]}"
  fi
fi

# npm keeps its own record of what it installed; when that is older than the
# lock file (or missing), install exactly what the lock file names. The
# browser driver must not fetch a browser: the tests use Debian's.
stamp="$root/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$root/package-lock.json" -nt "$stamp" ]; then
  echo "setup: installing npm packages"
  (cd "$root" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; only what is missing.
# Quick when everything is present. Safe to run any number of times.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qtbase5-dev libqt5webkit5-dev qttools5-dev qttools5-dev-tools
  libjsoncpp-dev
  xvfb xauth fonts-wqy-microhei
  python3
  nodejs curl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=300 -y --no-install-recommends)

apt_install() {
  echo "setup: installing $*"
  if ! $SUDO apt-get "${apt_opts[@]}" install "$@"; then
    $SUDO apt-get -o DPkg::Lock::Timeout=300 update
    $SUDO apt-get "${apt_opts[@]}" install "$@"
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  apt_install "${missing[@]}"
fi
# Some builds of nodejs carry npm, Debian's does not.
if ! command -v npm >/dev/null 2>&1; then
  apt_install npm
fi

# The npm packages of package.json (the demo object storage), into
# node_modules/ beside it. Skipped when they are there already.
root=$(cd "$(dirname "$0")/.." && pwd)
if command -v npm >/dev/null 2>&1; then
  if [ ! -x "$root/node_modules/.bin/s3rver" ] || [ "$root/package-lock.json" -nt "$root/node_modules/.package-lock.json" ]; then
    echo "setup: installing npm packages"
    (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
  fi
else
  echo "setup: npm not found; the demo object storage is not available" >&2
fi

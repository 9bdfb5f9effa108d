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
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-o DPkg::Lock::Timeout=300 -y --no-install-recommends)
if ! $SUDO apt-get "${apt_opts[@]}" install "${missing[@]}"; then
  $SUDO apt-get -o DPkg::Lock::Timeout=300 update
  $SUDO apt-get "${apt_opts[@]}" install "${missing[@]}"
fi

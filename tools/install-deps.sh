#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Coastique
# need, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache mold pkg-config git
  libglm-dev libfmt-dev libspdlog-dev nlohmann-json3-dev
  libsqlite3-dev libssl-dev openssl
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libfreetype-dev libstb-dev
  librecast-dev
  libcpp-httplib-dev libpq-dev postgresql libnotify-dev libvorbis-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  xdotool python3-matplotlib
  fonts-noto-cjk fonts-dejavu-core
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

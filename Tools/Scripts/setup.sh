#!/usr/bin/env bash
# Installs every Debian package the client, its tools and its tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config binutils python3
  clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri
  libenet-dev libcurl4-openssl-dev libmariadb-dev mariadb-server mariadb-client
  liblzo2-dev libjsoncpp-dev libfreeimage-dev libfreetype-dev libfontconfig-dev
  libharfbuzz-dev libfribidi-dev
  libsodium-dev fonts-liberation2 fonts-dejavu-core fonts-thai-tlwg fonts-noto-cjk
  locales iproute2 libunwind-dev zlib1g-dev xdg-utils
  xvfb xfonts-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

# A decimal-comma locale, so tests can prove numbers in files ignore the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

#!/usr/bin/env bash
# Installs the Debian packages the hub needs to build and test, only those that are missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format
  clang-14 libclang-rt-14-dev  # the fuzz targets' tree (fuzz/)
  lld  # the linker every tree takes where it is installed (half the processor time of ld's)
  # The pixel game's picture tool (tools/paint_gen) renders its pictures from this font.
  libfreetype-dev fonts-noto-color-emoji
  # The quantiser benchmark's comparison (bench/paint); nothing builds or tests against it, and the
  # benchmark leaves its columns out without it.
  pngquant
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the game needs to build, run and test.
# Only packages that are missing are installed; sudo is used when not root.
# With --fuzz it adds clang and its sanitizer runtime, which only the fuzz preset needs.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format
  libsdl2-dev libx11-dev libepoxy-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev libsndfile1-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk fonts-dejavu-core
  libyaml-cpp-dev libglm-dev libstb-dev libtinygltf-dev nlohmann-json3-dev
  libmeshoptimizer-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth sox
)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

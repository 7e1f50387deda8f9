#!/usr/bin/env bash
# Installs the Debian packages the build needs; skips what is already there.
set -euo pipefail
packages=(cmake g++ protobuf-compiler libprotoc-dev libprotobuf-dev nlohmann-json3-dev libboost-dev libssl-dev
          libcurl4-openssl-dev zlib1g-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
          fonts-wqy-microhei xvfb libgtest-dev libgmock-dev
          libbenchmark-dev ninja-build clang-format ccache python3 python3-pil librsvg2-bin
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

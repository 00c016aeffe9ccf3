#!/usr/bin/env bash
# Installs the Debian packages Helvor needs to build, run and test; only the missing ones.
set -euo pipefail
packages=(build-essential cmake g++ qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation
          libgtest-dev googletest libbenchmark-dev python3 python3-ezdxf xvfb xauth openbox xdotool x11-utils
          desktop-file-utils shared-mime-info dpkg-dev
          poppler-utils cups printer-driver-cups-pdf
          qt6-translations-l10n clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages Helvor needs, only the missing ones:
#   tools/install-deps.sh            what building and running the program needs (tools/run.sh)
#   tools/install-deps.sh --test     that, and what the tests, the benchmarks and fuzzing need
#   tools/install-deps.sh --package  that, and what making and checking the .deb needs
set -euo pipefail
# Building and running: the compiler, CMake, Qt 6 with its own translations (standard
# buttons and file dialogs in the chosen language), the drawing's font, and xdg-open for
# the help pages and the manual; the GeoNames gazetteer of the town search and the
# time-zone rules of the system (date/tz on tzdata).
packages=(build-essential cmake g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev fonts-liberation
          qt6-translations-l10n xdg-utils libgeonames-dev libhowardhinnant-date-dev tzdata)
case "${1:-}" in
  "") ;;
  --test)
    # Unit tests and benchmarks; the DXF audit (ezdxf); windows on a real X display; the
    # installation and package tests (desktop files, MIME types, package tools, lintian);
    # PDF checks and the CUPS print queue; clang for the fuzz targets.
    packages+=(libgtest-dev googletest libbenchmark-dev python3 python3-ezdxf xvfb xauth openbox xdotool x11-utils
               desktop-file-utils shared-mime-info dpkg-dev lintian poppler-utils cups printer-driver-cups-pdf
               clang libclang-rt-14-dev) ;;
  --package)
    packages+=(dpkg-dev lintian) ;;
  *)
    echo "usage: tools/install-deps.sh [--test | --package]" >&2
    exit 2 ;;
esac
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
